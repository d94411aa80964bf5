/*
 * Ties labels and pictures to the language spoken now. A bind function finds or makes the binding
 * component on the widget's own node, stores what to show and refreshes it at once. From then on
 * FollowsLanguage drives it: activation refreshes and starts listening, a change of language
 * refreshes again, and deactivation stops the listening. The refresh methods pull the text or path
 * from texts, which reads the current language from SpokenLanguage.
 */
#include "shell/text_binding.h"

#include "engine/engine.h"
#include "engine/node.h"
#include "engine/resources.h"

namespace {

// The binding of type T on the node of `component`, made if there is none.
template <class T>
T& bindingOf(Component& component) {
  // Looking for a binding first keeps one per node and type: binding a label a second time changes
  // the component it already has, where a second component would write to the same label.
  Node& node = component.node();
  T* binding = node.get<T>();
  return binding != nullptr ? *binding : node.add<T>();
}

}  // namespace

void FollowsLanguage::onActivated() {
  // While inactive the binding hears no changes, so it must read the language anew here. If
  // English was chosen while a screen was hidden, this call is what replaces its Vietnamese text.
  // Listening works only if a SpokenLanguage exists by now: without one, addListener registers
  // nothing and returns false.
  refresh();
  texts::addListener(Callback<Language>(*this, &FollowsLanguage::OnChangeLanguage));
}

void FollowsLanguage::onDeactivated() {
  // The listener is found by value, so this must name the same object and method as the one added
  // in onActivated.
  texts::removeListener(Callback<Language>(*this, &FollowsLanguage::OnChangeLanguage));
}

// The argument can be ignored because setLanguage stores the new language before it notifies, and
// refresh reads it from there.
void FollowsLanguage::OnChangeLanguage(Language /*language*/) { refresh(); }

void LocalizedText::refresh() {
  // The label is looked up at each refresh, and a node without one is left alone.
  Label* label = node().get<Label>();
  if (label == nullptr) return;
  // A set compose wins over key. It runs again at each refresh, so a text made by texts::formatted
  // is filled in from the table of the language spoken at that moment.
  label->text = compose ? compose() : std::string(texts::get(key));
}

LocalizedText& bindText(Label& label, TextKey key) {
  LocalizedText& binding = bindingOf<LocalizedText>(label);
  binding.key = key;
  // Without this, a label first bound to a composed text would go on showing it, since refresh
  // prefers compose to key.
  binding.compose = nullptr;
  // An existing binding on an active node gets no new activation from being bound again, so the
  // new text has to be written here.
  binding.refresh();
  return binding;
}

LocalizedText& bindText(Label& label, std::function<std::string()> compose) {
  LocalizedText& binding = bindingOf<LocalizedText>(label);
  // The key stays as it was and goes unread while compose is set. An empty function makes refresh
  // fall back to that key, which is Ok on a new binding.
  binding.compose = std::move(compose);
  binding.refresh();
  return binding;
}

void LocalizedPicture::refresh() {
  Image* image = node().get<Image>();
  if (image == nullptr || path.empty()) return;  // not bound yet
  // For the path "GUI/Seat/Passed" this asks for "GUI/Seat/Passed" in Vietnamese and
  // "GUI/Seat/Passed.en" in English.
  image->sprite = engine().sprites().get(texts::localizedPath(path, texts::current()));
}

LocalizedPicture& bindPicture(Image& image, std::string path) {
  LocalizedPicture& binding = bindingOf<LocalizedPicture>(image);
  // An empty path leaves the image's sprite as it is, because refresh returns before touching it.
  binding.path = std::move(path);
  binding.refresh();
  return binding;
}
