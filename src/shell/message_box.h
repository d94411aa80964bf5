#pragma once

#include <cstdint>
#include <string>

#include "engine/behaviour.h"
#include "engine/button.h"
#include "engine/callback.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/tweens.h"
#include "shell/message_type.h"

// The one message box: a title, a text and either an OK button or a question with "Không"
// (btnLeft, dismisses) and "Có" (btnRight, confirms). It is built once from "GUI/MessageBox"
// by the GameManager, which requesters go through:
//
//   GameManager::Instance()->ShowMessageBox(texts::get(TextKey::NoticeTitle),
//                                           texts::get(TextKey::BackToHomeQuestion),
//                                           MESSAGETYPE::YES_NO,
//                                           Callback<>(*this, &TLScene::OnBackSuccess));
//
// Showing pops `panel` in from nothing over 0.3 s; a button shrinks it away over 0.3 s and then
// deactivates the box. Each showing replaces the buttons' handlers and the confirming action.
// - OK: btnOk starts the shrink, then calls the action.
// - YES_NO: btnLeft starts the shrink and calls nothing; btnRight, only when an action was
//   given, calls it and then starts the shrink (unless the action showed the box again).
// The first click disables the buttons, so a second one during the shrink does nothing. A
// request during the shrink ends it: the box pops in again and stays.
// The action is a binding like any other: one whose object is gone is skipped with a warning.
// Keys: while the box is up it takes every key, so nothing it covers hears one; Escape is
// btnLeft (or btnOk), Enter the confirming button.
class MessageBox : public Behaviour {
 public:
  using CallbackOk = Callback<>;

  static constexpr float kPopSeconds = 0.3f;

  Ref<Label> txtTitle;
  Ref<Label> txtContent;
  Ref<Button> btnOk;
  Ref<Button> btnLeft;
  Ref<Button> btnRight;
  // What pops in and shrinks: the box's panel, so the dim behind it stays whole. The box's own
  // node when none is set.
  NodeRef panel;
  std::string title;
  std::string content;
  MESSAGETYPE type = MESSAGETYPE::OK;
  CallbackOk callback;

  void ShowMessageBox(std::string content, MESSAGETYPE type, CallbackOk callback);
  void ShowMessageBox(std::string title, std::string content, MESSAGETYPE type,
                      CallbackOk callback);
  // Shrinks the box away, then hides it.
  void CloseMessageBox();
  // The pop-in.
  void OnShow();
  // Deactivates the box at once.
  void OnHide();
  // Sets up the buttons for the current type and action.
  void Init();
  // Tween hooks kept for the box's designers; nothing calls them.
  void onStart();
  void onComplete();

  // Whether the box is shrinking away after a click.
  bool closing() const { return shrink_.running(); }

  // Its buttons' handlers (Init binds them again for each showing, and drops the confirming
  // one's when a question has no action).
  void OnClickOk();
  void OnClickLeft();
  void OnClickRight();

 protected:
  void onCreated() override;
  void onKey(KeyEvent& event) override;

 private:
  void setButtonsInteractable(bool interactable);
  bool runCallback(const CallbackOk& action);
  Node& box();

  TweenHandle shrink_;
  bool hasCallback_ = false;    // an action was given, even if its object is gone since
  std::uint64_t showings_ = 0;  // to tell whether an action showed the box again
};
