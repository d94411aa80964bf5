#pragma once

#include <stack>
#include <string>

#include "engine/behaviour.h"
#include "engine/label.h"
#include "engine/node.h"

// The toast strip at the top of the screen: a text slides in (0.2 s), stays a second, slides out
// (0.2 s). Texts that arrive meanwhile wait on a stack and come out last in, first out: A, B, C
// asked for together show as A, C, B. Built once from "GUI/Notification" by the GameManager:
//
//   GameManager::Instance()->ShowNotification(texts::get(TextKey::ShellConfirmed));
//
// Only `panel` moves, along its local y: from its resting place at kHiddenY (out of sight above
// the top edge) to 0 and back. The object itself stays active.
class Notification : public Behaviour {
 public:
  static constexpr float kSlideSeconds = 0.2f;
  static constexpr float kHoldSeconds = 1.0f;
  static constexpr float kHiddenY = 150;

  NodeRef panel;
  Ref<Label> txtContent;
  bool isComplete = true;  // no text on screen
  std::string content;
  std::stack<std::string> contents;

  // Shows `text` now, or keeps it for later while another is on screen.
  void ShowNotification(std::string text);
  // The slide-in.
  void OnShow();
  // The slide-out, after the hold.
  void OnHide();
  // Ends one text and starts the last one kept, if any.
  void OnComplete();
  bool isGetComplete() const { return isComplete; }

 protected:
  void onCreated() override;
};
