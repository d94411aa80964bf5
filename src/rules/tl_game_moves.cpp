// Moves: validation of plays and passes, a bot seat's turn, turn order and rounds, the first seat
// out.
#include <algorithm>
#include <array>
#include <exception>

#include "base/log.h"
#include "rules/card_id.h"
#include "rules/tl_game.h"
#include "rules/tl_utils.h"

void TLGame::logicMakeMove(const std::string& username, std::span<const std::uint8_t> moveCard,
                           bool isSkip, bool /*isLeft*/) {
  // A forced play, or a listener that moves from inside its callback, calls in again while a move
  // is under way. Only the outermost call clears the flag and reports the settled record, so the
  // report comes once, after the nested moves are done.
  const bool outermost = !moving_;
  const std::size_t movesBefore = history_.size();
  moving_ = true;
  try {
    makeMove(username, moveCard, isSkip);
  } catch (const std::exception& failure) {
    logging::error("{}", failure.what());
  } catch (...) {
    logging::error("logicMakeMove failed for {}", username);
  }
  if (!outermost) return;
  moving_ = false;
  // Every accepted move joins the history; a refused one leaves nothing to tell.
  if (history_.size() != movesBefore && events_) events_->OnRecordSettled();
}

void TLGame::processForBot(TLPlayer* player) {
  if (waitForPlayer == nullptr || player == nullptr) return;
  if (player != waitForPlayer && player->name != waitForPlayer->name) return;
  if (bot_ == nullptr) {
    logging::error("No bot to move for {}: this match was given none (TLGame::setBot)",
                   player->name);
    return;
  }
  bot_->moveFor(*this, *waitForPlayer);
}

void TLGame::makeMove(const std::string& username, std::span<const std::uint8_t> moveCard,
                      bool isSkip) {
  TLPlayer* mover = waitForPlayer;
  if (mover == nullptr || username != mover->name) return;

  if (isSkip) {
    if (firstBlood) {
      logging::info("{} Muon skip luot, nhung bi force danh con nho nhat. KHONG HOP LE",
                    mover->name);
      playLowestCard(mover);
    } else if (forceDuel) {
      logging::info("{} Muon skip luot, nhung bi force danh. KHONG HOP LE", mover->name);
      playLowestCard(mover);
    } else {
      logging::info("BO LUOT : {}", mover->name);
      // A pass is a history entry with no cards. It goes in before the turn moves on, because
      // initNewCircle takes the history's size as the start of the next round.
      history_.push_back({seatIndex(mover), {}});
      if (events_) events_->OnPassTurnSuccess(mover);
      processAndResponseMakeMove(mover, true, false);
    }
    return;
  }

  if (!checkCardOnHand(mover->hand, moveCard)) {
    TL_LOG_INFO("{} danh bai khong hop le {}", mover->name,
                TLUtils::showCard(createCardList(moveCard)));
    return;
  }
  std::vector<int> play = createCardList(moveCard);
  TLUtils::sortCard(currentCard);
  TLUtils::sortCard(play);
  if (!TLUtils::checkCardValid(currentCard, play)) {
    TL_LOG_INFO("{} danh bai khong hop le {}", mover->name,
                TLUtils::showCard(createCardList(moveCard)));
    return;
  }
  // The last check: a play refused here leaves the hand and the history untouched, since both
  // change only below.
  if (firstBlood) {
    if (holdsFirstPlayBound(play)) {
      firstBlood = false;
    } else if (isLastFirstBlood) {
      TL_LOG_ERROR("{} danh bai khong hop le, khong co la nho nhat {}", mover->name,
                   TLUtils::showCard(createCardList(moveCard)));
      return;
    }
  }

  forceDuel = false;
  TL_LOG_INFO("{} fire {}", mover->name, TLUtils::showCard(createCardList(moveCard)));
  // The hand shrinks before the turn is handed on, because processAndResponseMakeMove reads an
  // empty hand as a finished seat.
  for (int card : play) removeFromList(mover->hand, card);
  currentCard = play;
  lastStandPlayer = mover;
  history_.push_back({seatIndex(mover), play});
  if (events_) events_->OnCombatSuccess(mover, play);
  updatePigKill(mover, play);
  processAndResponseMakeMove(mover, false, false);
}

bool TLGame::holdsFirstPlayBound(const std::vector<int>& play) const {
  return ::holdsFirstPlayBound(play, minCard);
}

// Goes back through logicMakeMove as an ordinary play, so the lowest card meets the same checks
// and leaves the same history and events as a chosen one. As isSkip is false, the nested call
// cannot come back here.
void TLGame::playLowestCard(TLPlayer* mover) {
  TLUtils::sortCard(mover->hand);
  if (mover->hand.empty()) return;
  const std::array<std::uint8_t, 1> lowest = {static_cast<std::uint8_t>(mover->hand.front())};
  logicMakeMove(mover->name, lowest, false, false);
}

bool TLGame::checkCardOnHand(const std::vector<int>& hand, std::span<const std::uint8_t> moveCard) {
  // A play names each card once; an empty play names nothing to play.
  if (moveCard.empty()) return false;
  std::array<std::uint64_t, 4> named{};  // one bit for every byte value
  for (std::uint8_t card : moveCard) {
    // Card 51 is bit 51 of word 0; byte 200 would be bit 8 of word 3, so no byte indexes past the
    // array.
    std::uint64_t& word = named[card / 64];
    const std::uint64_t bit = std::uint64_t{1} << (card % 64);
    if (word & bit) return false;
    word |= bit;
    if (std::find(hand.begin(), hand.end(), static_cast<int>(card)) == hand.end()) return false;
  }
  return true;
}

std::vector<int> TLGame::createCardList(std::span<const std::uint8_t> moveCard) {
  return std::vector<int>(moveCard.begin(), moveCard.end());
}

// Chooses what follows an accepted pass or play. A seat that passed or still holds cards hands the
// turn on here; one that has played its last card goes to finishFirstOut while place 1 is free,
// else to processNormalFinish, and this method then announces no turn.
void TLGame::processAndResponseMakeMove(TLPlayer* mover, bool isSkip, bool isLowestFire) {
  TLPlayer* next = nullptr;

  if (isSkip) {
    mover->isBanneds = true;
    next = getNextPlayerAndCreateAutoKillTask(mover);
    logging::info("--------------------- Luot tiep theo : {}", next->name);
    if (lastStandPlayer != nullptr && mover == lastStandPlayer) {
      initNewCircle();
      lastStandPlayer = next;
    } else if (lastStandPlayer != nullptr && next == lastStandPlayer) {
      // The turn came back to the last stander, so the round is over. The walk may have just moved
      // lastStandPlayer to an heir, so this also holds when the seat that made the last play is
      // out.
      initNewCircle();
      summarizePigKill();
    }
  } else if (!mover->hand.empty()) {
    next = getNextPlayerAndCreateAutoKillTask(mover);
    if (next == mover) {
      initNewCircle();
      pigKillInfo.endTrace();
    }
    logging::info("---------------------Luot tiep theo : {}", next->name);
  } else if (freeRanks.empty() || freeRanks.front() != 1) {
    processNormalFinish(mover);
    return;
  } else {
    finishFirstOut(mover, isLowestFire);
    return;
  }

  // Set first, because makeMove takes moves from waitForPlayer alone and a listener may answer the
  // turn from inside countDownForPlayer.
  waitForPlayer = next;
  countDownForPlayer(waitForPlayer);
}

void TLGame::finishFirstOut(TLPlayer* winner, bool isLowestFire) {
  setRank(winner, 1);
  // Place 1 leaves the list before the catch. With four seats, 2, 3 and 4 remain; two caught seats
  // both take 4, and 2 and 3 stay free.
  freeRanks.erase(freeRanks.begin());

  int caught = 0;
  if (!isLowestFire) {
    for (std::size_t i = 0; i < players.size(); ++i) {
      TLPlayer* player = seat(i);
      // A seat still holding all 13 starting cards has played none; the winner's own hand is empty
      // by now.
      if (player->isLefted ||
          player->hand.size() != static_cast<std::size_t>(TLConstant::PLAYER_STARTER_CARDS)) {
        continue;
      }
      player->isDead = true;
      if (events_) events_->OnDeadSuccess(player);
      ++caught;
      if (!freeRanks.empty()) {
        setRank(player, freeRanks.back());
      } else {
        logging::error("Free ranks empty, player {} will be last rank", player->name);
        setRank(player, static_cast<int>(players.size()));
      }
    }
    // Every caught seat shares the last place.
    if (caught > 0 && !freeRanks.empty()) freeRanks.pop_back();
  }
  createPenaltyInfoForDeadPlayer(winner->name);

  if (caught == 0) {
    processNormalFinish(winner);
    return;
  }
  if (caught == 1) {
    if (events_) events_->OnWin(winner);
    logging::info("*********{} ve 1", winner->name);
  } else {
    logging::info("*********{} ve 1", winner->name);
    if (events_) events_->OnWin(winner);
  }
  winner->point += 3;
  // One caught seat settles without the per-loser pass (its hand penalty is charged when the
  // card pass finds its 13 cards); several are settled once, with the pass.
  responseEndMatch(caught == 1);
}

TLPlayer* TLGame::seatAfter(const TLPlayer* player) const {
  const int index = seatIndex(player);
  return seat(index < 0 ? 0 : (static_cast<std::size_t>(index) + 1) % players.size());
}

// Tries the seats after `current` and, last, `current` itself: from seat 2 of four, that is 3, 0,
// 1, 2. Seats that passed, left or have a place are stepped over, but the last stander is tested
// before that rule, since reaching it means no seat in between can answer.
TLPlayer* TLGame::getNextPlayerAndCreateAutoKillTask(TLPlayer* current) {
  // Seats are compared as seats: their names are unique (addPlayer), so this is the walk by
  // name without a text compared or copied on every move.
  const int count = static_cast<int>(players.size());
  const int start = seatIndex(current);
  for (int step = 1; step <= count; ++step) {
    TLPlayer* candidate = seat(static_cast<std::size_t>((start + step + count) % count));
    const bool fullCircle = candidate == current;
    if (fullCircle && current != lastStandPlayer) return current;
    if (lastStandPlayer != nullptr && candidate == lastStandPlayer) {
      if (lastStandPlayer->rank <= 0 && !lastStandPlayer->isLefted) return lastStandPlayer;
      // The last stander is out: the next seat still in play leads instead.
      TLPlayer* heir = lastStandPlayer;
      // A seat that passed may inherit the lead: after a pass, the caller sees the heir as last
      // stander and opens a new round, which lifts its pass.
      for (int walked = 0; walked < count; ++walked) {
        heir = seatAfter(heir);
        if (heir->rank < 1 && !heir->isDead) {
          lastStandPlayer = heir;
          return heir;
        }
      }
      return current;
    }
    if (candidate->rank <= 0 && !candidate->isLefted && !candidate->isBanneds) {
      return candidate;
    }
  }
  return current;
}

void TLGame::initNewCircle() {
  logging::info("----- Luot danh moi");
  if (events_) events_->OnNewRound();
  for (std::size_t i = 0; i < players.size(); ++i) {
    TLPlayer* player = seat(i);
    if (player->rank < 1 && !player->isLefted) player->isBanneds = false;
  }
  currentCard.clear();
  forceDuel = true;
  // The closing move is already in the history, so after 9 moves the new round begins at index 9.
  roundStart_ = history_.size();
}
