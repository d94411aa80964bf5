/*
 * Takes a card view from the hand to the table: bound to an id, raised and lowered by clicks, then
 * flown into a group. A card is selectable only while both callbacks are set, so clearing them
 * ends selection. Raising and sliding shift the picture and its shadow, not the card's node, which
 * keeps its layout place.
 */
#include "table/card.h"

#include "engine/button.h"
#include "engine/tweens.h"
#include "table/card_on_table.h"

void Card::OnParseData(int id, SpriteId face, OnChoseCard callbackChose,
                       OnUnChoseCard callbackUnChose) {
  cardId = id;
  onChoseCard = std::move(callbackChose);
  onUnChoseCard = std::move(callbackUnChose);
  if (face != 0 && imgCard) imgCard->sprite = face;
}

void Card::OnClickCard() {
  if (!onChoseCard || !onUnChoseCard) return;
  const bool wasSelected = isSelect;
  isSelect = !isSelect;
  raisePicture(wasSelected ? -kSelectRaise : kSelectRaise);
  // A card without an id still moves, but reports nothing.
  if (cardId == -1) return;
  if (wasSelected) {
    onUnChoseCard(*this);
  } else {
    onChoseCard(*this);
  }
}

void Card::OnSlideOverCard() {
  if (!isSelect) OnClickCard();
}

void Card::OnCombat(CardGroup& group) {
  Node& card = node();
  card.setParent(&group.node(), false);
  card.localScale = {0, 0, 0};
  card.localEuler = {0, 0, 180};
  // Read before OnAddCard, which advances the next slot: a third card lands at x = 180, not 270.
  card.localPosition = group.getPosition();
  group.OnAddCard(*this);
  tweens().scale(card, 1.0f, kLandSeconds);
  tweens().rotate(card, {0, 0, 0}, kLandSeconds);
}

void Card::OnLeaveHand() {
  onChoseCard = {};
  onUnChoseCard = {};
  isSelect = false;
  // No longer a control: it takes no press and shows no press, but keeps its full colour.
  if (Button* button = imgCard ? imgCard->node().get<Button>() : nullptr) {
    button->clearOnClick();
    button->setOnSlideOver({});
    button->disabledTint = button->normalTint;
    button->setInteractable(false);
  }
}

void Card::OnSlide(float offset) {
  for (Node* picture : {imgCard ? &imgCard->node() : nullptr, imgShadow.get()}) {
    // Applies just the change since the last call, so calls don't add up: 40 then 10 moves the
    // picture by -30.
    if (picture != nullptr) picture->localPosition.x += offset - slide_;
  }
  slide_ = offset;
}

void Card::OnRestoreLeftHand() {
  raisePicture(kSelectRaise);
  OnLeaveHand();
}

void Card::raisePicture(float by) {
  for (Node* picture : {imgCard ? &imgCard->node() : nullptr, imgShadow.get()}) {
    if (picture == nullptr) continue;
    Vec3& at = picture->localPosition;
    at = {at.x, at.y + by, 0};
  }
}
