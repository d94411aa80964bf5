#include "shell/text_binding.h"

#include "engine/node.h"

void LocalizedText::refresh() {
  if (Label* label = node().get<Label>()) label->text = std::string(texts::get(key));
}

void LocalizedText::onActivated() {
  refresh();
  texts::addListener(Callback<Language>(*this, &LocalizedText::OnChangeLanguage));
}

void LocalizedText::onDeactivated() {
  texts::removeListener(Callback<Language>(*this, &LocalizedText::OnChangeLanguage));
}

void LocalizedText::OnChangeLanguage(Language /*language*/) { refresh(); }

LocalizedText& bindText(Label& label, TextKey key) {
  Node& node = label.node();
  LocalizedText* binding = node.get<LocalizedText>();
  if (binding == nullptr) binding = &node.add<LocalizedText>();
  binding->key = key;
  binding->refresh();
  return *binding;
}
