#pragma once

#include <vector>

#include "engine/draw_list.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/toggle.h"
#include "shell/base_dialog.h"

// "GUI/Setting": sound effects and music on or off, the table's background and the language.
// Opened without data from the start screen and from the table; built once, then shown again.
//
// The switches show "on" for a sound that plays: the sound manager's flags are mute flags, so
// OnClickSound(1) and OnClickMusic(1) silence, 0 lets play, anything else changes nothing. Each
// opening sets the switches from the flags as they are, and lights the background in use.
class SettingDialog : public BaseDialog {
 public:
  std::vector<SpriteId> bgs;  // the backgrounds offered, in order
  Ref<Toggle> soundToggle;
  Ref<Toggle> musicToggle;
  std::vector<NodeRef> bgMarks;  // shown on the background in use, one per entry of `bgs`
  // One button a language, in the order of kLanguages: the one spoken in `litLanguage`.
  std::vector<Ref<Image>> languageButtons;
  SpriteId litLanguage = 0;
  SpriteId plainLanguage = 0;

  void OnShow(DialogData shown) override;
  void OnClickSound(int value);
  void OnClickMusic(int value);
  // The game speaks kLanguages[value] from now on, every screen at once; a value outside the
  // list changes nothing.
  void OnClickLanguage(int value);
  void OnClickThemes(int value);

  // What the switches call: on means the sound plays.
  void OnSoundSwitched(bool on);
  void OnMusicSwitched(bool on);

 private:
  void markBackground(SpriteId shown);
  void markLanguage();
};
