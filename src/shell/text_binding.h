#pragma once

#include "engine/behaviour.h"
#include "engine/label.h"
#include "shell/texts.h"

// Keeps the label on its node in the current language: it writes the text of `key` when it
// becomes active and at every change of language while it is active, so a hidden screen
// catches up when it is shown again.
class LocalizedText : public Behaviour {
 public:
  TextKey key = TextKey::Ok;

  // Writes the text of `key` in the current language into the label.
  void refresh();

 protected:
  void onActivated() override;
  void onDeactivated() override;

 private:
  void OnChangeLanguage(Language language);
};

// Shows the text of `key` in `label` now and after every change of language. Binding a label
// again changes its key.
LocalizedText& bindText(Label& label, TextKey key);
