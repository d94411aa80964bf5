/*
 * Lays each play out as a group of card views and removes groups by round or all at once.
 * CreateGroup records a group as the current one, which the next accepted play raises, and in both
 * the round's list and the full list. A new round just sets a flag and starts a wait: the old
 * groups go when the next group is created or the wait ends, whichever comes first.
 */
#include "table/card_on_table.h"

#include <algorithm>

#include "engine/tweens.h"
#include "table/card.h"
#include "table/table_signals.h"
#include "table/tl_controller.h"

void CardGroup::OnAddCard(Card& card) {
  if (holds(card.cardId)) return;
  cards.emplace_back(card.cardId, Ref<Card>(card));
  // The first card adds no width: three cards give 2 x 90 = 180.
  node().rect.size.x = kSlot * static_cast<float>(cards.size() - 1);
}

Vec3 CardGroup::getPosition() const { return {kSlot * static_cast<float>(cards.size()), 0, 0}; }

bool CardGroup::holds(int cardId) const {
  return std::any_of(cards.begin(), cards.end(),
                     [cardId](const auto& entry) { return entry.first == cardId; });
}

void CardOnTable::listenTo(TableSignals& table) {
  table.cleared.add(*this, &CardOnTable::OnClear);
  table.playAccepted.add(*this, &CardOnTable::OnEndTurn);
  table.roundBegun.add(*this, &CardOnTable::OnNewRound);
  table.endShown.add(*this, &CardOnTable::OnClear);
}

CardGroup* CardOnTable::CreateGroup() {
  // Has to come before the new group joins roundGroups, or the removal would take the fresh play
  // too.
  if (isNewRound) removeRoundGroups();
  if (!panelGroup) return nullptr;
  CardGroup* group = prefabs().build<CardGroup>(cardGroup, panelGroup.get());
  if (group == nullptr) return nullptr;
  group->node().localScale = {1, 1, 1};
  group->node().localPosition = {0, 0, 0};
  groups.emplace_back(group);
  groupCurrent = Ref<CardGroup>(group);
  roundGroups.emplace_back(group);
  return group;
}

CardGroup* CardOnTable::OnRestoreGroup(const std::vector<int>& cardIds, const Prefab& card,
                                       bool fromHand) {
  CardGroup* group = CreateGroup();
  if (group == nullptr) return nullptr;
  for (int id : cardIds) {
    Card* view = prefabs().build<Card>(card, group->node());
    if (view == nullptr) continue;
    view->OnParseData(id, controller ? controller->getSpriteById(id) : 0);
    view->node().localScale = {1, 1, 1};
    view->node().localEuler = {0, 0, 0};
    // Slots count the cards added so far, so a view that could not be built leaves no gap.
    view->node().localPosition = group->getPosition();
    if (fromHand) view->OnRestoreLeftHand();
    group->OnAddCard(*view);
  }
  return group;
}

void CardOnTable::OnEndTurn() {
  // Raises whichever group is current, so the previous play moves only if this runs before
  // CreateGroup replaces it.
  CardGroup* current = groupCurrent.get();
  if (current == nullptr) return;
  Node& group = current->node();
  // A group still gliding in from its seat ends the glide at the centre first, so the glide
  // cannot carry it back down over the new play.
  if (tweens().runningFor(group) > 0) {
    tweens().kill(group);
    group.localPosition = {0, 0, 0};
  }
  group.localPosition = {group.localPosition.x, group.localPosition.y + kRaise, 0};
}

void CardOnTable::OnNewRound() {
  isNewRound = true;
  start(removeRoundLater());
}

Sequence CardOnTable::removeRoundLater() {
  co_await wait(kRoundClearSeconds);
  // A play made during the wait has removed the round already.
  if (isNewRound) removeRoundGroups();
}

void CardOnTable::removeRoundGroups() {
  for (const Ref<CardGroup>& group : roundGroups) {
    if (group) group->node().destroy();
  }
  // Tells a removeRoundLater still waiting that the round is already gone.
  isNewRound = false;
  roundGroups.clear();
}

void CardOnTable::OnClear() {
  // Groups removed with their round are still listed here, hence the null check.
  for (const Ref<CardGroup>& group : groups) {
    if (group) group->node().destroy();
  }
  groups.clear();
  roundGroups.clear();
  groupCurrent = {};
}
