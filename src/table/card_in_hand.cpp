#include "table/card_in_hand.h"

#include <algorithm>
#include <cstdint>

#include "base/log.h"
#include "base/prefs.h"
#include "engine/engine.h"
#include "engine/row_layout.h"
#include "engine/tweens.h"
#include "rules/tl_game.h"
#include "shell/sound_keys.h"
#include "shell/sound_manager.h"
#include "table/card.h"
#include "table/card_on_table.h"
#include "table/hand_order.h"
#include "table/table_signals.h"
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

void CardInHand::listenTo(TableSignals& table) {
  table.cleared.add(*this, &CardInHand::OnClear);
  table.playPressed.add(*this, &CardInHand::Combat);
}

void CardInHand::OnAddCard(int id) { OnAddCard(id, {}); }

void CardInHand::OnAddCard(int id, const std::vector<int>& wholeHand) {
  if (find(cards, id) != cards.end() || !panelCard) return;
  Card* view = prefabs().build<Card>(card, panelCard.get());
  if (view == nullptr) return;
  view->OnParseData(id, controller ? controller->getSpriteById(id) : 0,
                    Card::OnChoseCard(*this, &CardInHand::OnChoseCard),
                    Card::OnUnChoseCard(*this, &CardInHand::OnUnChoseCard));
  cards.emplace_back(id, Ref<Card>(view));
  // The deal reveals the hand in rank order; grouped, each card goes where the groups of the
  // whole hand put it.
  if (order_ == HandOrder::ByCombination) applyOrder(arrangeHand(wholeHand, order_));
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
  const TLGame* game = controller ? controller->getGame() : nullptr;
  const TLPlayer* user = game ? game->userSeat() : nullptr;
  // The match's own acceptance, the first play's 3 of spades included: Play never invites a
  // play the match would refuse.
  const bool valid = user != nullptr && game->acceptsPlay(*user, list);
  if (btPlay) btPlay->setInteractable(valid);
}

void CardInHand::Combat(TLGame& game) {
  const std::vector<int> list = selectedIds();
  logging::info("Card Chose = {}", list.size());
  TLPlayer* user = game.userSeat();
  std::vector<std::uint8_t> bytes;
  for (int id : list) bytes.push_back(static_cast<std::uint8_t>(id));
  // A play that ends the match writes the high score, the statistics and the match: together.
  const PrefsBatch batch(engine().prefs());
  if (user != nullptr) game.logicMakeMove(user->name, bytes, false, false);
}

void CardInHand::OnCombatSuccess(const std::vector<int>& cardCombat) {
  CardGroup* group = tableCards ? tableCards->CreateGroup() : nullptr;
  if (group == nullptr) return;
  Node& groupNode = group->node();
  for (int id : cardCombat) {
    auto held = find(cards, id);
    if (held == cards.end()) continue;
    groupNode.setWorldPosition(node().worldPosition());
    if (Card* view = held->second.get()) {
      // It leaves from its place, not from where a re-sort is taking it.
      std::erase_if(glides_, [view](const Glide& glide) {
        if (glide.card.get() != view) return false;
        glide.tween.stop();
        return true;
      });
      view->OnSlide(0);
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
  glides_.clear();  // their tweens end with the destroyed views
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

void CardInHand::arrange(HandOrder order) {
  order_ = order;
  if (cards.empty()) return;
  // Where each card shows now, a glide under way included.
  std::vector<std::pair<Card*, float>> shownAt;
  for (Card* view : handViews()) {
    shownAt.emplace_back(view, view->node().localPosition.x + view->slideOffset());
  }
  std::vector<int> ids;
  for (const auto& entry : cards) ids.push_back(entry.first);
  applyOrder(arrangeHand(ids, order_));
  if (RowLayout* row = panelCard ? panelCard->get<RowLayout>() : nullptr) row->apply();

  // A new order takes over from a glide still under way, from where the cards show now.
  for (const Glide& glide : glides_) glide.tween.stop();
  glides_.clear();
  for (const auto& [view, x] : shownAt) {
    const float offset = x - view->node().localPosition.x;
    view->OnSlide(offset);
    if (offset == 0) continue;
    // The glide is the card's own: it ends with its node, a card played mid-glide included.
    const Ref<Card> card(*view);
    glides_.push_back(
        {card,
         tweens().play(view->node(), Motion::progress(kSortSeconds, [card, offset](float done) {
                         if (card) card->OnSlide(offset * (1 - done));
                       }))});
  }
}

bool CardInHand::gliding() const {
  return std::any_of(glides_.begin(), glides_.end(),
                     [](const Glide& glide) { return glide.tween.running(); });
}

void CardInHand::applyOrder(const std::vector<int>& ids) {
  auto rankOf = [&ids](int id) {
    const auto found = std::find(ids.begin(), ids.end(), id);
    return found == ids.end() ? ids.size() : static_cast<std::size_t>(found - ids.begin());
  };
  std::stable_sort(cards.begin(), cards.end(),
                   [&](const auto& a, const auto& b) { return rankOf(a.first) < rankOf(b.first); });
  for (const auto& entry : cards) {
    if (Card* view = entry.second.get()) view->node().moveToLastSibling();
  }
}
