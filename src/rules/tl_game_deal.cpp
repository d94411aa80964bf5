// Starting a match: shuffle, deal, the first player, and taking the record out of a match.
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <vector>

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
  std::vector<std::vector<int>*> dealt;
  dealt.reserve(players.size());
  for (std::size_t i = 0; i < players.size(); ++i) {
    if (!seat(i)->isCardTest) dealt.push_back(&seat(i)->hand);
  }
  cards::dealInTurns(random(), cards, dealt, cards::kHandSize);
  // The bound of the first play: the lowest card dealt, the 3 of spades aside.
  for (const std::vector<int>* hand : dealt) {
    for (int card : *hand) {
      if (card == cards::kThreeOfSpades) continue;
      minCard = std::min(minCard, card);
      break;  // the hand is sorted
    }
  }
  if (isLastFirstBlood) minCard = cards::kThreeOfSpades;
  for (std::size_t i = 0; i < players.size(); ++i) {
    if (seat(i)->isCardTest) TLUtils::sortCard(seat(i)->hand);
  }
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
