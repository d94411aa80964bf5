#pragma once

#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/image.h"
#include "engine/label.h"
#include "shell/texts.h"

// Keeps the label on its node in the current language: it writes its text when it becomes
// active and at every change of language while it is active, so a hidden screen catches up
// when it is shown again. The text is the one of `key`, or what `compose` makes of the table
// (a text with its placeholders filled in) when one is set.
//
//   bindText(label, TextKey::StartNewGame);
//   bindText(caption, [] { return texts::format(TextKey::StartNewGameFee, "1M"); });
class LocalizedText : public Behaviour {
 public:
  TextKey key = TextKey::Ok;
  std::function<std::string()> compose;

  // Writes the text in the current language into the label.
  void refresh();

 protected:
  void onActivated() override;
  void onDeactivated() override;

 private:
  void OnChangeLanguage(Language language);
};

// Shows the text of `key` in `label` now and after every change of language. Binding a label
// again replaces what it was bound to.
LocalizedText& bindText(Label& label, TextKey key);
// The same with a text made from the table each time.
LocalizedText& bindText(Label& label, std::function<std::string()> compose);

// Keeps the picture on its node, one that carries words, in the current language: the sprite
// painted for it at texts::localizedPath(path, language), written like LocalizedText's text.
class LocalizedPicture : public Behaviour {
 public:
  std::string path;

  void refresh();

 protected:
  void onActivated() override;
  void onDeactivated() override;

 private:
  void OnChangeLanguage(Language language);
};

LocalizedPicture& bindPicture(Image& image, std::string path);
