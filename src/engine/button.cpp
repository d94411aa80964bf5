/*
 * Keeps a button's state and click handlers; each change of state or target ends in `refreshTint`,
 * which writes the matching tint to the image.
 */
#include "engine/button.h"

void Button::setInteractable(bool interactable) {
  interactable_ = interactable;
  // Ends a press in progress, so enabling the button again does not show it as pressed.
  if (!interactable) pressed_ = false;
  refreshTint();
}

void Button::setTargetImage(Image* image) {
  target_ = Ref<Image>(image);
  refreshTint();
}

void Button::addOnClick(Handler handler) { handlers_.push_back(std::move(handler)); }

void Button::replaceOnClick(Handler handler) {
  handlers_.clear();
  handlers_.push_back(std::move(handler));
}

void Button::clearOnClick() { handlers_.clear(); }

void Button::click() {
  // A handler may replace the handlers (a message box re-shown from its own callback).
  const std::vector<Handler> handlers = handlers_;
  for (const Handler& handler : handlers) handler();
  // Done after the calls, as a handler may itself end the life that another one watches.
  std::erase_if(handlers_, [](const Handler& handler) { return !handler; });
}

void Button::setPressed(bool pressed) {
  pressed_ = pressed && interactable_;
  refreshTint();
}

void Button::refreshTint() {
  Image* image = target_ ? target_.get() : node().get<Image>();
  if (image == nullptr) return;
  image->tint = !interactable_ ? disabledTint : pressed_ ? pressedTint : normalTint;
}
