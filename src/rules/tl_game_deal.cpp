// Starting a match: shuffle, deal, the first player, and taking the record out of a match.
#include <exception>
#include <stdexcept>

#include "base/log.h"
#include "base/random.h"
#include "rules/card_id.h"
#include "rules/deck_draw.h"
#include "rules/tl_game.h"
#include "rules/tl_utils.h"

void TLGame::startGame() {
  try {
    logging::info("STARTGAME:");
    if (players.empty()) throw std::runtime_error("No seat at the table");
    if (isLastFirstBlood) firstBlood = true;
    currentCard.clear();
    history_.clear();
    roundStart_ = 0;
    // A stake left by the last play of the previous match never carries into this one.
    pigKillInfo.endTrace();
    initCardDeck();
    setCardNormal();
    freeRanks.clear();
    for (std::size_t i = 0; i < players.size(); ++i) {
      freeRanks.push_back(static_cast<int>(i) + 1);
      TL_LOG_INFO("Bo bai cua {} la : {}", players[i]->name, TLUtils::showCard(players[i]->hand));
    }
    processDrawCard();
    if (events_) events_->OnRecordSettled();
  } catch (const std::exception& failure) {
    logging::error("{}", failure.what());
    logging::error("Start Game Fail");
  }
}

void TLGame::initCardDeck() { cards::shuffleDeck(random(), cards); }

void TLGame::setCardNormal() {
  minCard = 100;
  countBig = 4;
  paidHandPenalty_.clear();
  for (std::size_t i = 0; i < players.size(); ++i) {
    TLPlayer* player = seat(i);
    player->point = 0;
    if (!player->isCardTest) player->hand.clear();
    player->rank = -1;
    player->isBanneds = false;
    player->isDead = false;
  }
  // Each draw takes the index-th card still in the deck; what is left keeps its order.
  std::size_t left = cards.size();
  cards::Undrawn positions(left);
  for (int pass = 0; pass < cards::kHandSize; ++pass) {
    for (std::size_t i = 0; i < players.size() && left > 0; ++i) {
      TLPlayer* player = seat(i);
      if (player->isCardTest) continue;
      const int index = random().range(0, static_cast<int>(left));
      const int card = cards[positions.take(static_cast<std::size_t>(index))];
      --left;
      if (card < minCard && card != cards::kThreeOfSpades) minCard = card;
      player->hand.push_back(card);
    }
  }
  positions.keepUndrawn(cards);
  if (isLastFirstBlood) minCard = cards::kThreeOfSpades;
  for (std::size_t i = 0; i < players.size(); ++i) TLUtils::sortCard(seat(i)->hand);
}

void TLGame::setCardTest() {
  if (players.empty()) return;
  TLPlayer* first = seat(0);
  first->hand.clear();
  first->isCardTest = true;
  const std::vector<int> preset = createCardArrayFromString(
      {"2♠", "2♣", "2♦", "2♥", "5♠", "6♠", "6♣", "7♣", "8♥", "9♥", "J♠", "10♥", "K♥"});
  for (int card : preset) {
    first->hand.push_back(card);
    removeFromList(cards, card);
  }
}

VNPlayer* TLGame::findFirstPlayer() const {
  if (players.empty()) return nullptr;
  if (isLastFirstBlood) {
    for (const auto& player : players) {
      for (int card : player->hand) {
        if (card == cards::kThreeOfSpades) return player.get();
      }
    }
    return players.front().get();
  }
  VNPlayer* best = firstSeatedOf(ranks);
  return best ? best : players.front().get();
}

void TLGame::countDownForPlayer(TLPlayer* player) {
  if (lastTurn != nullptr && events_) events_->OnEndTurn(lastTurn);
  lastTurn = player;
  if (events_) events_->OnTurn(player, forceDuel);
}

void TLGame::startPlay() {
  waitForPlayer = static_cast<TLPlayer*>(findFirstPlayer());
  lastRank.clear();
  minCardPlayer = nullptr;
  // The record is in play before the first turn is announced, so a listener that answers the
  // turn at once finds a consistent match.
  isThreeWin = false;
  isPlaying = true;
  forceDuel = true;
  countDownForPlayer(waitForPlayer);
}

void TLGame::leavePlay() {
  waitForPlayer = nullptr;
  currentCard.clear();
  lastStandPlayer = nullptr;
  minCardPlayer = nullptr;
  isPlaying = false;
  forceDuel = true;
  freeRanks.clear();
}

void TLGame::onReplayGame() {
  if (events_) events_->OnEndGame();
  leavePlay();
}
