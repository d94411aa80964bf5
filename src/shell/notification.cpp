/*
 * Shows one text at a time, driven by tween completions: the slide-in ends in OnHide, which starts
 * the delayed slide-out, which ends in OnComplete, which takes up a waiting text. `isComplete`
 * decides whether a new text is shown or stacked. One round takes 0.2 + 1 + 0.2 = 1.4 s.
 */
#include "shell/notification.h"

#include "base/log.h"
#include "engine/callback.h"
#include "engine/tweens.h"

void Notification::onCreated() {
  if (!panel || !txtContent) {
    logging::error("The notification \"{}\" lacks its panel or its text", node().name);
  }
}

void Notification::ShowNotification(std::string text) {
  if (!isComplete) {
    contents.push(std::move(text));
    return;
  }
  content = std::move(text);
  if (txtContent) txtContent->text = content;
  OnShow();
}

void Notification::OnShow() {
  if (!panel) {
    // Nothing can slide, so nothing would ever end the text: waiting ones would pile up.
    logging::error("The notification \"{}\" has no panel; \"{}\" is not shown", node().name,
                   content);
    return;
  }
  isComplete = false;
  tweens().moveLocalY(*panel, 0, kSlideSeconds,
                      {.onComplete = Callback<>(*this, &Notification::OnHide)});
}

void Notification::OnHide() {
  if (!panel) return;
  tweens().moveLocalY(
      *panel, kHiddenY, kSlideSeconds,
      {.delay = kHoldSeconds, .onComplete = Callback<>(*this, &Notification::OnComplete)});
}

void Notification::OnComplete() {
  // Set before ShowNotification is called, which would otherwise push the text back on the stack
  // with no tween left to take it out.
  isComplete = true;
  if (contents.empty()) return;
  std::string next = std::move(contents.top());
  contents.pop();
  ShowNotification(std::move(next));
}
