// The user's seat: the hub's overrides for the hand, the controls and the strong-hand star.
#include "rules/hand_split.h"
#include "rules/tl_game.h"
#include "shell/sound_keys.h"
#include "shell/sound_manager.h"
#include "table/base_hub.h"
#include "table/card_in_hand.h"
#include "table/card_on_table.h"
#include "table/tl_controller.h"

namespace {

void show(const NodeRef& node, bool isShow) {
  if (node) node->setActive(isShow);
}

void playSound(std::string_view key) {
  if (SoundManager* sound = SoundManager::Instance()) sound->OnPlaySound(key);
}

}  // namespace

void BaseMainHub::OnCompleteDealtCard(Node& obj) {
  const TLPlayer* one = seat_;
  // Never past the hand: a flight left over from a cleared table reveals nothing.
  if (one != nullptr && indexCard >= 0 && indexCard < static_cast<int>(one->hand.size())) {
    if (hand) hand->OnAddCard(one->hand[indexCard], one->hand);
    ++indexCard;
    playSound(SoundKey::DEAL);
  }
  obj.destroy();
}

void BaseMainHub::OnJoinTable(TLPlayer* player) {
  BaseHub::OnJoinTable(player);
  seat_ = player;
  show(panelControl, false);
  if (btRePlay) btRePlay->setInteractable(false);
}

void BaseMainHub::OnStart(TLPlayer* player) {
  // The previous match's place is not carried into this one.
  BaseHub::OnStart(player);
  seat_ = player;
  indexCard = 0;
  show(panelControl, false);
  if (btRePlay) btRePlay->setInteractable(false);
}

void BaseMainHub::OnTurn(TLPlayer* player, bool isNewRound) {
  show(panelPass, !isNewRound);
  show(panelStar, false);
  playSound(SoundKey::TURN);
  show(panelControl, true);
  if (hand) hand->start(hand->OnWaitingCheckCardValid());
  show(panelLight, true);
  if (btRePlay) btRePlay->setInteractable(true);
  if (player != nullptr) showStrongHandStar(*player);
}

void BaseMainHub::showStrongHandStar(const TLPlayer& one) {
  // Leaving the 2s aside, a four of a kind or a run of three or more pairs earns the star.
  const std::vector<int> withoutPigs = TLUtils::removePig(one.hand);
  const std::vector<int> withoutFourKinds = TLUtils::removeFourKind(withoutPigs);
  if (withoutFourKinds.size() < withoutPigs.size()) show(panelStar, true);
  if (TLUtils::removeDoubleFlush(withoutFourKinds).size() < withoutFourKinds.size()) {
    show(panelStar, true);
  }
}

void BaseMainHub::OnEndTurn(TLPlayer* /*player*/) {
  show(panelControl, false);
  show(panelLight, false);
  if (btRePlay) btRePlay->setInteractable(false);
}

void BaseMainHub::OnCombat(TLPlayer* /*p*/, const std::vector<int>& cards) {
  if (hand) hand->OnCombatSuccess(cards);
}

void BaseMainHub::OnWin(int rank) {
  BaseHub::OnWin(rank);
  show(panelControl, false);
}

void BaseMainHub::OnClear() {
  BaseHub::OnClear();
  show(panelControl, false);
}

void BaseMainHub::OnRestore(TLPlayer* player) {
  // The user's cards are the hand itself: the seat shows no count of them.
  if (player == nullptr) return;
  seat_ = player;
  restoreMarks(*player);
  show(panelControl, false);
  if (btRePlay) btRePlay->setInteractable(false);
  for (int id : player->hand) {
    if (hand) hand->OnAddCard(id, player->hand);
  }
  indexCard = static_cast<int>(player->hand.size());
}

void BaseMainHub::OnRestorePlay(const std::vector<int>& cards) {
  if (!hand) {
    BaseHub::OnRestorePlay(cards);
    return;
  }
  if (tableCards) tableCards->OnRestoreGroup(cards, hand->card, true);
}

void BaseMainHub::OnClickRePlay() {
  if (controller) controller->OnStartGame();
}
