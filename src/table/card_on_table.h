#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/behaviour.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/sequence.h"

class Card;
class TLController;
struct TableSignals;

// One accepted play on the table: its card views, laid 90 units apart from the group's origin.
//
// The group's layout rectangle spans the slots of its cards (90 per card after the first), so a
// template anchored by its right edge puts the middle of the play, not its first card, where
// the group is placed: a long run stays centred on the table.
class CardGroup : public Behaviour {
 public:
  static constexpr float kSlot = 90;

  std::vector<std::pair<int, Ref<Card>>> cards;  // by card id, in the order added
  NodeRef grid;                                  // not used by any operation

  // Adds the card under its id, unless the id is in the group already.
  void OnAddCard(Card& card);
  // The local position of the next slot: (90 x cards in the group, 0, 0).
  Vec3 getPosition() const;
  bool holds(int cardId) const;
};

// The played groups in the table's centre: the newest at the centre, the one before it raised
// out of the way, a finished round's groups cleared a second after the next round begins. The
// table's builder hands it to the seats and the hand that lay plays on it, and subscribes it to
// the controller's table signals (listenTo).
class CardOnTable : public Behaviour {
 public:
  static constexpr float kRaise = 70;
  static constexpr float kRoundClearSeconds = 1;

  Prefab cardGroup;
  std::vector<Ref<CardGroup>>
      groups;  // every group since the last clear (destroyed ones read null)
  NodeRef panelGroup;
  Ref<CardGroup> groupCurrent;
  Ref<TLController> controller;  // the card pictures of a restored play

  // Subscribes it to the table's clearing, accepted plays, new rounds and end display.
  void listenTo(TableSignals& table);

  // A new group for a play, or null when the template cannot be built.
  CardGroup* CreateGroup();
  // A play of a restored match, laid at the centre as it lies once its flight is over: a new
  // group of `cards` made from `card` views (the hand's own when `fromHand`, the user's play),
  // or null when none can be built.
  CardGroup* OnRestoreGroup(const std::vector<int>& cards, const Prefab& card, bool fromHand);
  // A play was accepted: the newest group moves up by 70, once.
  void OnEndTurn();
  void OnNewRound();
  void OnClear();

 private:
  Sequence removeRoundLater();
  void removeRoundGroups();

  std::vector<Ref<CardGroup>> roundGroups;
  bool isNewRound = false;
};
