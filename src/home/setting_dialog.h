#pragma once

#include <vector>

#include "engine/draw_list.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/toggle.h"
#include "profile/game_settings.h"
#include "shell/base_dialog.h"

// "GUI/Setting": sound effects and music on or off, the language and the table's background
// (the first page), the difficulty, the hand's order, the animation speed and the four-colour
// deck (the second). Opened without data from the start screen and from the table; built once,
// then shown again.
//
// Every choice is kept (UserSettings) as it is made. Each opening shows the choices as they
// stand: the switches from the sound manager's flags, the background in use lit, and the
// table's choices from the kept settings.
//
// The switches show "on" for a sound that plays: the sound manager's flags are mute flags, so
// OnClickSound(1) and OnClickMusic(1) silence, 0 lets play, anything else changes nothing. The
// other choices take the value of their setting's kind (0 "Thường" and 1 "Khó" for the
// difficulty); a value outside it changes nothing.
class SettingDialog : public BaseDialog {
 public:
  // A choice between values shown as a row of buttons, the one in use in the lit picture.
  struct ChoiceRow {
    std::vector<Ref<Image>> options;  // index = value
    SpriteId plain = 0;
    SpriteId lit = 0;

    void show(int value) const;
    int shown() const;  // the value lit, or -1
  };

  std::vector<SpriteId> bgs;  // the backgrounds offered, in order
  Ref<Toggle> soundToggle;
  Ref<Toggle> musicToggle;
  std::vector<NodeRef> bgMarks;  // shown on the background in use, one per entry of `bgs`

  ChoiceRow languageChoice;
  ChoiceRow difficultyChoice;
  ChoiceRow handOrderChoice;
  ChoiceRow speedChoice;
  Ref<Toggle> fourColourToggle;
  std::vector<NodeRef> deckPreviews;  // a sample of each deck: the classic one, then four colours

  // Pages: the node that holds each one's controls, and their tabs.
  std::vector<NodeRef> pages;
  ChoiceRow pageTabs;

  void OnShow(DialogData shown) override;
  void OnClickSound(int value);
  void OnClickMusic(int value);
  // The game speaks kLanguages[value] from now on (0 Vietnamese, 1 English), every screen at
  // once, and keeps it; a value outside the list changes nothing.
  void OnClickLanguage(int value);
  void OnClickThemes(int value);
  void OnClickDifficulty(int value);
  void OnClickHandOrder(int value);
  void OnClickSpeed(int value);
  void OnClickPage(int page);

  // What the switches call: on means the sound plays, or the four-colour deck is used.
  void OnSoundSwitched(bool on);
  void OnMusicSwitched(bool on);
  void OnFourColourSwitched(bool on);

  int shownPage() const { return page_; }

 private:
  void markBackground(SpriteId shown);
  void markTableChoices(const GameSettings& settings);
  void showPage(int page);

  int page_ = 0;
};
