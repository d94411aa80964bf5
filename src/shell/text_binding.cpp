#include "shell/text_binding.h"

#include "engine/engine.h"
#include "engine/node.h"
#include "engine/resources.h"

namespace {

LocalizedText& bindingOf(Label& label) {
  Node& node = label.node();
  LocalizedText* binding = node.get<LocalizedText>();
  if (binding == nullptr) binding = &node.add<LocalizedText>();
  return *binding;
}

}  // namespace

void LocalizedText::refresh() {
  Label* label = node().get<Label>();
  if (label == nullptr) return;
  label->text = compose ? compose() : std::string(texts::get(key));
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
  LocalizedText& binding = bindingOf(label);
  binding.key = key;
  binding.compose = nullptr;
  binding.refresh();
  return binding;
}

LocalizedText& bindText(Label& label, std::function<std::string()> compose) {
  LocalizedText& binding = bindingOf(label);
  binding.compose = std::move(compose);
  binding.refresh();
  return binding;
}

void LocalizedPicture::refresh() {
  Image* image = node().get<Image>();
  if (image == nullptr || path.empty()) return;  // not bound yet
  image->sprite = engine().sprites().get(texts::localizedPath(path, texts::current()));
}

void LocalizedPicture::onActivated() {
  refresh();
  texts::addListener(Callback<Language>(*this, &LocalizedPicture::OnChangeLanguage));
}

void LocalizedPicture::onDeactivated() {
  texts::removeListener(Callback<Language>(*this, &LocalizedPicture::OnChangeLanguage));
}

void LocalizedPicture::OnChangeLanguage(Language /*language*/) { refresh(); }

LocalizedPicture& bindPicture(Image& image, std::string path) {
  Node& node = image.node();
  LocalizedPicture* binding = node.get<LocalizedPicture>();
  if (binding == nullptr) binding = &node.add<LocalizedPicture>();
  binding->path = std::move(path);
  binding->refresh();
  return *binding;
}
