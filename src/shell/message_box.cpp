#include "shell/message_box.h"

#include "base/log.h"

namespace {

// Presses a button as a click would: only while it is shown and can be pressed.
void press(const Ref<Button>& button) {
  if (button && button->node().activeInHierarchy() && button->interactable()) button->click();
}

void showButton(const Ref<Button>& button, bool shown) {
  if (!button) return;
  button->node().setActive(shown);
  button->setInteractable(true);
}

}  // namespace

void MessageBox::onCreated() {
  if (!txtTitle || !txtContent || !btnOk || !btnLeft || !btnRight) {
    logging::error("The message box \"{}\" lacks a label or a button; it shows what it has",
                   node().name);
  }
}

void MessageBox::ShowMessageBox(std::string text, MESSAGETYPE kind, CallbackOk action) {
  ShowMessageBox(std::string(), std::move(text), kind, std::move(action));
}

void MessageBox::ShowMessageBox(std::string heading, std::string text, MESSAGETYPE kind,
                                CallbackOk action) {
  ++showings_;
  OnShow();
  title = std::move(heading);
  content = std::move(text);
  type = kind;
  if (txtTitle) txtTitle->text = title;
  if (txtContent) txtContent->text = content;
  // An empty callback equals a default one; one whose object has gone does not.
  hasCallback_ = !(action == CallbackOk());
  callback = std::move(action);
  Init();
}

void MessageBox::OnShow() {
  Node& shown = box();
  shown.localPosition = {0, 0, shown.localPosition.z};
  shown.localScale = {0, 0, 1};
  // Replaces a running shrink, which then never hides the box.
  tweens().scale(shown, 1, kPopSeconds);
}

void MessageBox::CloseMessageBox() {
  shrink_ =
      tweens().scale(box(), 0, kPopSeconds, {.onComplete = Callback<>(*this, &MessageBox::OnHide)});
}

void MessageBox::OnHide() { node().setActive(false); }

void MessageBox::Init() {
  const bool question = type == MESSAGETYPE::YES_NO;
  showButton(btnOk, !question);
  showButton(btnLeft, question);
  showButton(btnRight, question);
  if (!question) {
    if (btnOk) btnOk->replaceOnClick(Callback<>(*this, &MessageBox::OnClickOk));
    return;
  }
  if (btnLeft) btnLeft->replaceOnClick(Callback<>(*this, &MessageBox::OnClickLeft));
  if (!btnRight) return;
  if (hasCallback_) {
    btnRight->replaceOnClick(Callback<>(*this, &MessageBox::OnClickRight));
  } else {
    btnRight->clearOnClick();  // a question without an action is only dismissed
  }
}

void MessageBox::onStart() { logging::warning("On Start Tween"); }

void MessageBox::onComplete() { logging::warning("On complete Tween"); }

void MessageBox::OnClickOk() {
  setButtonsInteractable(false);
  const CallbackOk action = callback;  // the action may show the box again
  CloseMessageBox();
  if (hasCallback_) runCallback(action);
}

void MessageBox::OnClickLeft() {
  setButtonsInteractable(false);
  CloseMessageBox();
}

void MessageBox::OnClickRight() {
  setButtonsInteractable(false);
  const CallbackOk action = callback;
  const std::uint64_t before = showings_;
  runCallback(action);
  // An action that asked for another box keeps it up: shrinking now would lose that request.
  if (showings_ == before) CloseMessageBox();
}

bool MessageBox::runCallback(const CallbackOk& action) {
  if (action()) return true;
  logging::warning(
      "The message box \"{}\"'s action belongs to a screen object that is gone; it is skipped",
      content);
  return false;
}

void MessageBox::setButtonsInteractable(bool interactable) {
  for (const Ref<Button>* button : {&btnOk, &btnLeft, &btnRight}) {
    if (*button) (*button)->setInteractable(interactable);
  }
}

void MessageBox::onKey(KeyEvent& event) {
  // Modal: what the box covers never hears a key while it is up.
  event.handled = true;
  const bool question = type == MESSAGETYPE::YES_NO;
  if (event.key == Key::Escape) press(question ? btnLeft : btnOk);
  if (event.key == Key::Enter) press(question ? btnRight : btnOk);
}

Node& MessageBox::box() { return panel ? *panel : node(); }
