#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/button.h"
#include "engine/node.h"

class Card;
class CardInHand;

// The table's keys: Left and Right move a cursor over the hand, Space flips the card under it,
// Up selects and Down deselects it, Enter plays, P or Backspace passes, H hints, S sorts the
// hand, D deals between matches, Escape asks to go back (a dialog over the table hears its keys
// first). Each key presses its button only when a click could (button_reach.h).
class TableKeys : public Behaviour {
 public:
  Ref<Button> btPlay;
  Ref<Button> btPass;
  Ref<Button> btDeal;
  Ref<Button> btBack;
  Ref<Button> btHint;
  Ref<Button> btSort;
  NodeRef cursor;  // drawn over the card under the cursor; shown once the cursor keys are used
  Ref<CardInHand> hand;

  int cursorIndex() const { return cursorIndex_; }
  // The card under the cursor, or null while the cursor is hidden or the hand empty.
  Card* cursorCard() const;

 protected:
  void onKey(KeyEvent& event) override;
  void onFrame(float dt) override;

 private:
  std::vector<Card*> handViews() const;
  void moveCursor(int step);
  void pressCard(bool select, bool deselect);
  void placeCursor();

  int cursorIndex_ = 0;
  bool cursorShown_ = false;
};
