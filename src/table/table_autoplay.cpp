#include "table/table_autoplay.h"

#include <algorithm>

#include "ads/ad_screens.h"
#include "base/log.h"
#include "bot/bot_choice.h"
#include "engine/engine.h"
#include "rules/tl_game.h"
#include "rules/tl_utils.h"
#include "table/button_reach.h"
#include "table/card.h"
#include "table/card_in_hand.h"
#include "table/tl_controller.h"

namespace {

TLGame* currentGame() {
  TLController* controller = TLController::Find();
  return controller ? controller->getGame() : nullptr;
}

Button* buttonOf(Card* card) {
  return card && card->imgCard ? card->imgCard->node().get<Button>() : nullptr;
}

}  // namespace

std::vector<int> TableAutoplay::choosePlay(const TLGame& game, const TLPlayer& seat) {
  for (const std::vector<int>& candidate : TLUtils::prepareQuickChoice(game.currentCard, seat.hand))
    if (game.acceptsPlay(seat, candidate)) return candidate;
  if (game.currentCard.empty() && !seat.hand.empty()) {
    std::vector<int> hand = seat.hand;
    TLUtils::sortCard(hand);
    return {hand.front()};
  }
  return {};
}

void TableAutoplay::onFirstFrame() {
  if (TLController* controller = TLController::Find())
    controller->afterMatch.add(*this, &TableAutoplay::onMatchOver);
  start(dealWhenReady());
}

Sequence TableAutoplay::dealWhenReady() {
  // The table is set up in the controller's first frame; an advert may cover it afterwards.
  for (;;) {
    if (AdScreen* advert = scene().findActive<AdScreen>()) {
      if (advert->canClose()) advert->close();
    } else if (currentGame() != nullptr && btDeal && canClick(*btDeal)) {
      break;
    }
    co_await nextFrame();
  }
  // A match saved by an earlier run is played on, not dealt over.
  if (TLController* controller = TLController::Find(); controller && controller->hasSavedMatch()) {
    controller->OnResumeGame();
    if (currentGame()->isPlaying) co_return;
  }
  clickIfUsable(btDeal.get());
}

void TableAutoplay::onFrame(float /*dt*/) {
  TLGame* game = currentGame();
  const TLPlayer* one = game ? game->userSeat() : nullptr;
  const bool myTurn = one != nullptr && game->isPlaying && game->waitForPlayer == one && btPlay &&
                      btPlay->node().activeInHierarchy();
  if (myTurn && !turnSeen_) {
    turnSeen_ = true;
    start(playTurn());
  }
  if (!myTurn) turnSeen_ = false;
}

Sequence TableAutoplay::playTurn() {
  TLController* controller = TLController::Find();
  if (controller == nullptr) co_return;
  co_await wait(controller->random().range(TLController::kBotThinkMin, TLController::kBotThinkMax));
  TLGame* game = currentGame();
  TLPlayer* one = game ? game->userSeat() : nullptr;
  // The user's hand, as the table's builder gave it to the controller.
  const Ref<CardInHand> held = controller->hand;
  if (one == nullptr || !held || game->waitForPlayer != one) co_return;
  // A screen over the table (the start screen, a dialog) holds the turn until it goes: a
  // player cannot reach the cards under it either.
  while (!reachable(*held)) {
    co_await nextFrame();
    if (!held || game->waitForPlayer != one || !game->isPlaying) co_return;
  }
  CardInHand* hand = held.get();

  const std::vector<int> play = choosePlay(*game, *one);
  for (int id : hand->selectedIds()) {
    if (std::find(play.begin(), play.end(), id) == play.end())
      clickIfUsable(buttonOf(hand->viewOf(id)));
  }
  for (int id : play) {
    Card* card = hand->viewOf(id);
    if (card != nullptr && !card->isSelect) clickIfUsable(buttonOf(card));
  }
  // Play is set at the end of the frame in which the selection changed; a player then takes a
  // moment to look before pressing it.
  co_await wait(kLookSeconds);
  while (held && !reachable(*held)) {
    if (game->waitForPlayer != one) co_return;
    co_await nextFrame();
  }
  if (!held || game->waitForPlayer != one) co_return;
  if (play.empty()) {
    clickIfUsable(btPass.get());
  } else if (!clickIfUsable(btPlay.get())) {
    logging::error("Autoplay: Play stayed disabled for {}the match accepts",
                   TLUtils::showCard(play));
    clickIfUsable(btPass.get());
  }
}

bool TableAutoplay::reachable(CardInHand& hand) const {
  if (btPass && canClick(*btPass)) return true;
  for (Card* card : hand.handViews()) {
    if (Button* button = buttonOf(card); button && canClick(*button)) return true;
  }
  return false;
}

void TableAutoplay::onMatchOver() {
  ++played_;
  if (matches > 0 && played_ >= matches) {
    logging::info("Autoplay: {} matches played, quitting", played_);
    engine().quit();
    return;
  }
  start(dealWhenReady());
}
