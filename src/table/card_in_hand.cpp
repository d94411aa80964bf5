#include "table/card_in_hand.h"

#include <algorithm>
#include <cstdint>

#include "base/log.h"
#include "engine/tweens.h"
#include "rules/tl_game.h"
#include "shell/sound_keys.h"
#include "shell/sound_manager.h"
#include "table/card.h"
#include "table/card_on_table.h"
#include "table/tl_controller.h"

namespace {

CardInHand::Views::iterator find(CardInHand::Views& views, int id) {
  return std::find_if(views.begin(), views.end(),
                      [id](const auto& entry) { return entry.first == id; });
}

void playSound(std::string_view key) {
  if (SoundManager* sound = SoundManager::Instance()) sound->OnPlaySound(key);
}

}  // namespace

void CardInHand::OnAddCard(int id) {
  if (find(cards, id) != cards.end() || !panelCard) return;
  Card* view = prefabs().build<Card>(card, panelCard.get());
  if (view == nullptr) return;
  view->OnParseData(id, Card::OnChoseCard(*this, &CardInHand::OnChoseCard),
                    Card::OnUnChoseCard(*this, &CardInHand::OnUnChoseCard));
  cards.emplace_back(id, Ref<Card>(view));
}

void CardInHand::OnChoseCard(Card& card) {
  if (find(choses, card.cardId) != choses.end()) return;
  playSound(SoundKey::SELLECT);
  choses.emplace_back(card.cardId, Ref<Card>(card));
  start(OnWaitingCheckCardValid());
}

void CardInHand::OnUnChoseCard(Card& card) {
  auto chosen = find(choses, card.cardId);
  if (chosen == choses.end()) return;
  playSound(SoundKey::SELLECT);
  choses.erase(chosen);
  start(OnWaitingCheckCardValid());
}

Sequence CardInHand::OnWaitingCheckCardValid() {
  co_await endOfFrame();
  const std::vector<int> list = selectedIds();
  TLController* controller = TLController::Find();
  const TLGame* game = controller ? controller->getGame() : nullptr;
  const TLPlayer* user = game ? game->getTLPlayer("One") : nullptr;
  // The match's own acceptance, the first play's 3 of spades included: Play never invites a
  // play the match would refuse.
  const bool valid = user != nullptr && game->acceptsPlay(*user, list);
  if (btPlay) btPlay->setInteractable(valid);
}

void CardInHand::Combat(TLGame& game) {
  const std::vector<int> list = selectedIds();
  logging::info("Card Chose = {}", list.size());
  TLPlayer* user = game.getTLPlayer("One");
  std::vector<std::uint8_t> bytes;
  for (int id : list) bytes.push_back(static_cast<std::uint8_t>(id));
  if (user != nullptr) game.logicMakeMove(user->name, bytes, false, false);
}

void CardInHand::OnCombatSuccess(const std::vector<int>& cardCombat) {
  CardOnTable* table = CardOnTable::Instance();
  CardGroup* group = table ? table->CreateGroup() : nullptr;
  if (group == nullptr) return;
  Node& groupNode = group->node();
  for (int id : cardCombat) {
    auto held = find(cards, id);
    if (held == cards.end()) continue;
    groupNode.setWorldPosition(node().worldPosition());
    if (Card* view = held->second.get()) {
      view->OnLeaveHand();
      view->OnCombat(*group);
    }
    tweens().moveLocal(groupNode, {0, 0, 0}, kGlideSeconds);
    cards.erase(held);
  }
  choses.clear();
}

void CardInHand::OnClear() {
  for (const auto& [id, view] : cards) {
    if (view) view->node().destroy();
  }
  choses.clear();
  cards.clear();
}

std::vector<int> CardInHand::selectedIds() const {
  std::vector<int> ids;
  for (const auto& entry : choses) ids.push_back(entry.first);
  return ids;
}

Card* CardInHand::viewOf(int id) const {
  for (const auto& [held, view] : cards) {
    if (held == id) return view.get();
  }
  return nullptr;
}

std::vector<Card*> CardInHand::handViews() const {
  std::vector<Card*> views;
  for (const auto& entry : cards) {
    if (Card* view = entry.second.get()) views.push_back(view);
  }
  return views;
}
