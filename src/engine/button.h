#pragma once

#include <vector>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/image.h"
#include "engine/node.h"

// A clickable area: its node's layout rectangle. A press and a release on the same button click
// it when it is active and interactable; the target image shows its state by a tint.
//
// Buttons with a slide handler make a row that a press can sweep: once the press moves from one
// of them onto another, each one it reaches gets its slide handler (the first one too), and the
// release clicks none. A hand of cards is such a row.
class Button : public Component {
 public:
  using Handler = Callback<>;

  Colour normalTint = Colour::white();
  Colour pressedTint = Colour::rgb(200, 200, 200);
  Colour disabledTint = Colour::rgb(200, 200, 200, 128);

  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable);

  // The image whose tint follows the state (usually the button's own image).
  void setTargetImage(Image* image);
  Image* targetImage() const { return target_.get(); }

  // Click handlers, called in the order added; one whose target is gone is skipped.
  void addOnClick(Handler handler);
  void replaceOnClick(Handler handler);  // drops every earlier handler
  void clearOnClick();
  std::size_t onClickCount() const { return handlers_.size(); }

  // Calls the handlers (as a click does, without checking the state).
  void click();

  void setOnSlideOver(Handler handler) { slideOver_ = std::move(handler); }
  bool slides() const { return static_cast<bool>(slideOver_); }
  void slideOver() const {
    if (slideOver_) slideOver_();
  }

  bool pressed() const { return pressed_; }
  void setPressed(bool pressed);

 private:
  void refreshTint();

  bool interactable_ = true;
  bool pressed_ = false;
  Ref<Image> target_;
  std::vector<Handler> handlers_;
  Handler slideOver_;
};
