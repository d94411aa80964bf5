#pragma once

#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/image.h"
#include "engine/label.h"
#include "shell/texts.h"

// What shows something in the current language: it calls refresh() when it becomes active and
// at every change of language while it is active, so a hidden screen catches up when it is
// shown again.
class FollowsLanguage : public Behaviour {
 public:
  virtual void refresh() = 0;

 protected:
  void onActivated() override;
  void onDeactivated() override;

 private:
  void OnChangeLanguage(Language language);
};

// Keeps the label on its node in the current language: the text of `key`, or what `compose`
// makes of the table (a text with its placeholders filled in) when one is set.
//
//   bindText(label, TextKey::StartNewGame);
//   bindText(caption, texts::formatted(TextKey::StartNewGameFee, "1M"));
class LocalizedText : public FollowsLanguage {
 public:
  TextKey key = TextKey::Ok;
  std::function<std::string()> compose;

  // Writes the text in the current language into the label.
  void refresh() override;
};

// Shows the text of `key` in `label` now and after every change of language. Binding a label
// again replaces what it was bound to.
LocalizedText& bindText(Label& label, TextKey key);
// The same with a text made from the table each time.
LocalizedText& bindText(Label& label, std::function<std::string()> compose);

// Keeps the picture on its node, one that carries words, in the current language: the sprite
// painted for it at texts::localizedPath(path, language).
class LocalizedPicture : public FollowsLanguage {
 public:
  std::string path;

  void refresh() override;
};

LocalizedPicture& bindPicture(Image& image, std::string path);
