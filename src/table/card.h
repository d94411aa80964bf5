#pragma once

#include "engine/behaviour.h"
#include "engine/callback.h"
#include "engine/draw_list.h"
#include "engine/image.h"
#include "engine/node.h"

class CardGroup;

// The view of one card: in the hand (with selection callbacks), on the table and in a seat's
// leftovers (without them). The card's node holds its place; its picture `imgCard`, a child
// that carries the card's button, is what a selection raises.
class Card : public Behaviour {
 public:
  // Called with the card when it becomes selected or deselected.
  using OnChoseCard = Callback<Card&>;
  using OnUnChoseCard = Callback<Card&>;

  static constexpr float kSelectRaise = 30;

  Ref<Image> imgCard;
  NodeRef imgShadow;  // the picture's shadow, raised and lowered with it; may be unset
  bool isSelect = false;
  int cardId = -1;
  OnChoseCard onChoseCard;
  OnUnChoseCard onUnChoseCard;

  // Stores the id and the callbacks, and shows `face` (the card's picture, which whoever makes
  // the view takes from the controller; 0: none) when there is one.
  void OnParseData(int cardId, SpriteId face, OnChoseCard callbackChose = {},
                   OnUnChoseCard callbackUnChose = {});
  // Bound to the card's button: raises or lowers the picture and tells the hand.
  void OnClickCard();
  // A press sweeping across the hand reached this card: it is raised (a raised card stays).
  void OnSlideOverCard();
  // Lands the card in a table group: its next slot, growing from nothing and turning upright.
  void OnCombat(CardGroup& group);
  // The card has left the hand: it can no longer be selected (its picture stays where it is).
  void OnLeaveHand();
  // Shows the picture and its shadow `offset` units to the right of the card's place, which a
  // layout may hold: a card gliding to a new place in the hand starts where it was.
  void OnSlide(float offset);
  float slideOffset() const { return slide_; }
  // A card of the user's play in a restored match, as the play leaves it: its picture raised by
  // the selection that played it, no longer a control.
  void OnRestoreLeftHand();

  static constexpr float kLandSeconds = 0.5f;

 private:
  float slide_ = 0;
  void raisePicture(float by);
};
