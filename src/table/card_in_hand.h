#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/behaviour.h"
#include "engine/button.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/sequence.h"
#include "engine/tweens.h"
#include "profile/game_settings.h"

class Card;
class CardOnTable;
class TLController;
class TLGame;
struct TableSignals;

// The user's hand on screen: a view per card, tapped to select or deselect, and the Play button
// enabled at the end of every frame in which the selection changed exactly when the match would
// take the selection as the user's play.
//
// The hand is laid out in the player's order (hand_order.h): by rank, as the match deals it, or
// grouped by combinations, each dealt card taking its place in the groups of the whole hand.
// A new order re-sorts the hand, every card gliding to its place; the selection stays.
//
// The table's builder hands it what it works with (the controller, for the match and the card
// pictures; the table's cards) and hands it to those that feed it (the user's seat, the hint,
// the keys, the settings); it hears the controller's table signals (listenTo).
class CardInHand : public Behaviour {
 public:
  static constexpr float kGlideSeconds = 0.5f;
  static constexpr float kSortSeconds = 0.25f;

  using Views = std::vector<std::pair<int, Ref<Card>>>;  // by card id, in the order added

  Ref<Button> btPlay;
  Ref<TLController> controller;
  Ref<CardOnTable> tableCards;  // where an accepted play is laid
  Prefab card;
  NodeRef panelCard;  // its layout places the views side by side in the order added
  Views cards;
  Views choses;  // the selected views, a subset of `cards`

  // Subscribes the hand to the table's clearing and to the Play press.
  void listenTo(TableSignals& table);

  // A dealt card: one view per id, with this hand's selection callbacks.
  void OnAddCard(int id);
  // The same, for a card of `wholeHand` (the deal the card comes from): grouped, each card
  // takes its place in the groups of the whole hand.
  void OnAddCard(int id, const std::vector<int>& wholeHand);
  void OnChoseCard(Card& card);
  void OnUnChoseCard(Card& card);
  // At the end of this frame, Play is enabled exactly when the selection would be accepted.
  Sequence OnWaitingCheckCardValid();
  // Submits the selection as the user's move.
  void Combat(TLGame& game);
  // The match took the user's play: its views fly from the hand into a new table group.
  void OnCombatSuccess(const std::vector<int>& cardCombat);
  void OnClear();

  // The ids of the selection, in the order selected.
  std::vector<int> selectedIds() const;
  Card* viewOf(int id) const;
  // The views still in the hand, in hand order (for the keyboard's cursor).
  std::vector<Card*> handViews() const;

  // Lays the hand out in `order`, the cards gliding there.
  void arrange(HandOrder order);
  HandOrder order() const { return order_; }
  bool gliding() const;

 private:
  // Puts the views (and their nodes, which the row lays out in sibling order) in the order of
  // `ids`; views whose id it lacks keep their order after the others.
  void applyOrder(const std::vector<int>& ids);

  HandOrder order_ = HandOrder::ByRank;
  struct Glide {
    Ref<Card> card;
    TweenHandle tween;
  };
  std::vector<Glide> glides_;
};
