// The end of a match: ranks, hand penalties, the point settlement and the high-score count.
#include <algorithm>

#include "base/log.h"
#include "rules/card_id.h"
#include "rules/hand_split.h"
#include "rules/high_score.h"
#include "rules/tl_game.h"
#include "rules/tl_utils.h"

namespace {

// Exchange sort by rank, lowest first, as the rest of the record orders seats.
template <class Seat>
void sortByRank(std::vector<Seat*>& seats) {
  // Writing i + 1 < size, not i < size - 1, keeps an empty list from wrapping the unsigned count.
  // Equal ranks may change order: A2, B2, C1 becomes C1, B2, A2.
  for (std::size_t i = 0; i + 1 < seats.size(); ++i) {
    for (std::size_t j = i + 1; j < seats.size(); ++j) {
      if (static_cast<TLPlayer*>(seats[j])->rank < static_cast<TLPlayer*>(seats[i])->rank) {
        std::swap(seats[i], seats[j]);
      }
    }
  }
}

}  // namespace

// A rank above zero is kept, so a later call cannot move a seat already placed. The seat enters
// lastRank once, judged by name, and the list is sorted again after each addition.
void TLGame::setRank(VNPlayer* player, int rank) {
  auto* seated = static_cast<TLPlayer*>(player);
  if (seated->rank <= 0) seated->rank = rank;
  for (const VNPlayer* ranked : lastRank) {
    if (ranked->name == player->name) return;
  }
  lastRank.push_back(player);
  sortByRank(lastRank);
}

// Gives the one seat still in play. Null stands for two cases, nobody left or at least two left,
// so it does not by itself mean that play goes on.
TLPlayer* TLGame::checkEndMatch() const {
  TLPlayer* inPlay = nullptr;
  int count = 0;
  for (std::size_t i = 0; i < players.size(); ++i) {
    TLPlayer* player = seat(i);
    if (player->rank <= 0 && !player->isDead && !player->isLefted) {
      inPlay = player;
      ++count;
    }
  }
  return count == 1 ? inPlay : nullptr;
}

int TLGame::getCountIGPlayer() const {
  int count = 0;
  for (std::size_t i = 0; i < players.size(); ++i) {
    if (!seat(i)->isLefted) ++count;
  }
  return count;
}

float TLGame::getMatchRatio() const {
  return players.size() == 4 ? TLConstant::FULL_MATCH_RATIO : 1.0f;
}

// Already includes the match ratio, so callers must not multiply by it again.
float TLGame::getThreeWinRatio() const {
  return isThreeWin ? TLConstant::THREE_WIN_RATIO * getMatchRatio() : 0.0f;
}

// Worth the suit number plus one, so suit 0 gives 1 and suit 3 gives 4; any other card gives 0.
int TLGame::getPointPig(int value) {
  if (!cards::isPig(value) || !cards::isValid(value)) return 0;
  return cards::suitOf(value) + 1;
}

int TLGame::createPenaltyInfoForDeadPlayer(const std::string& /*toPlayer*/) const {
  // The multiplier the caught seats would carry; nothing at this table charges it.
  int caught = 0;
  for (std::size_t i = 0; i < players.size(); ++i) {
    if (seat(i)->isDead) ++caught;
  }
  if (penaltyKillIndex.empty()) return 1;
  // A count past the end of the table uses its last entry: with three entries and four caught
  // seats, index 2 is read.
  return penaltyKillIndex[std::min<std::size_t>(caught, penaltyKillIndex.size() - 1)];
}

// Places the mover, then settles at once. OnWin is raised before the three points are added and
// before the settlement, so a listener sees the rank but not the final points.
void TLGame::processNormalFinish(TLPlayer* movePlayer) {
  if (movePlayer->rank <= 0) {
    if (freeRanks.empty()) {
      logging::error("Free ranks empty, player {} will be last", movePlayer->name);
      setRank(movePlayer, static_cast<int>(players.size()));
    } else {
      // The lowest place still at the front of the list is handed out and then removed, so the
      // next finisher cannot get it too.
      setRank(movePlayer, freeRanks.front());
      freeRanks.erase(freeRanks.begin());
    }
  }
  if (events_) events_->OnWin(movePlayer);
  logging::info("*********{} ve {}", movePlayer->name, movePlayer->rank);
  movePlayer->point += 3;
  responseEndMatch(true);
}

// Only computes; chargeHandPenalty applies the result. Points ignore the stake and the match
// ratio, while coins are scaled by both, and each coin term is cut to a whole number before it is
// added.
TLGame::HandPenalty TLGame::handPenalty(const VNPlayer& player) const {
  HandPenalty penalty;
  const double stake = static_cast<double>(betMoney);
  const double ratio = getMatchRatio();
  if (player.hand.size() == static_cast<std::size_t>(TLConstant::PLAYER_STARTER_CARDS)) {
    penalty.points += static_cast<int>(TLConstant::COLD_RATIO);
    penalty.coins += static_cast<std::int64_t>(TLConstant::COLD_RATIO * stake * ratio);
  }
  for (int card : player.hand) {
    if (!cards::isPig(card)) continue;
    penalty.points += getPointPig(card);
    const float perPig =
        cards::isRed(card) ? TLConstant::RED_PIG_MONEY : TLConstant::BLACK_PIG_MONEY;
    penalty.coins += static_cast<std::int64_t>(perPig * stake * ratio);
  }
  // Runs of pairs are looked for only in what the fours leave behind, so no card is charged under
  // both headings.
  const std::vector<int> afterFourKinds = TLUtils::removeFourKind(player.hand);
  const std::size_t fourKindCards = player.hand.size() - afterFourKinds.size();
  if (fourKindCards > 0) {
    penalty.points += static_cast<int>(TLConstant::FOUR_OF_KIND);
    // Coins count each four: eight such cards give 8 / 4 = 2 times the value.
    penalty.coins += static_cast<std::int64_t>(TLConstant::FOUR_OF_KIND * stake *
                                               static_cast<double>(fourKindCards / 4) * ratio);
  }
  const std::size_t doubleFlushCards =
      afterFourKinds.size() - TLUtils::removeDoubleFlush(afterFourKinds).size();
  if (doubleFlushCards > 0) {
    // Six cards are three pairs; eight or more reach the higher branch.
    const float value =
        doubleFlushCards >= 7 ? TLConstant::FOUR_DOUBLE_FLUSH : TLConstant::THREE_DOUBLE_FLUSH;
    penalty.points += static_cast<int>(value);
    penalty.coins += static_cast<std::int64_t>(value * stake * ratio);
  }
  penalty.coins += static_cast<std::int64_t>(getThreeWinRatio() * stake);
  return penalty;
}

// Takes the points off the player, then either passes them to the first-placed seat or gives them
// back. With a penalty of 5, a player on 10 ends on 5 and the first-placed seat gains 5, or the
// player ends on 10 again.
TLGame::HandPenalty TLGame::chargeHandPenalty(VNPlayer& player, TLPlayer* firstPlaced,
                                              bool keepPayment) {
  const HandPenalty penalty = handPenalty(player);
  player.point -= penalty.points;
  logging::info("{} ung bai mat {}", player.name, penalty.coins);
  TL_LOG_INFO("{}", TLUtils::showCard(player.hand));
  logging::info("{} thua chung {} chip/gem", player.name, penalty.coins);
  logging::info("{} point ung {} chip/gem", player.name, penalty.points);
  addMoney(&player, -penalty.coins);
  // Without a first-placed seat, or when the player is that seat, there is nobody to pay, so the
  // points return and no payment is recorded.
  if (keepPayment && firstPlaced != nullptr && firstPlaced != &player) {
    firstPlaced->point += penalty.points;
    paidHandPenalty_.push_back(&player);
  } else {
    player.point += penalty.points;
  }
  return penalty;
}

void TLGame::checkPlayerUng(VNPlayer* player) {
  // A caught hand pays the first-placed seat once per match, whichever pass finds it first.
  const bool alreadyPaid =
      std::find(paidHandPenalty_.begin(), paidHandPenalty_.end(), player) != paidHandPenalty_.end();
  TLPlayer* firstPlaced = nullptr;
  // Stops at the first seat with rank 1; if there is none, the pointer stays null and the charge
  // below is given back.
  for (std::size_t i = 0; i < players.size() && !firstPlaced; ++i) {
    if (seat(i)->rank == 1) firstPlaced = seat(i);
  }
  chargeHandPenalty(*player, firstPlaced, !alreadyPaid);
}

// Settles in a fixed order: missing ranks, payments from the bottom up, points for cards left,
// then endGame. With threeLose set, the payment pass is skipped.
void TLGame::responseEndMatch(bool threeLose) {
  logging::info("Van bai ket thuc ---------------------------------------------");
  const int seatCount = static_cast<int>(players.size());
  // Reads the table by seat count and then by rank, so rank 2 of four seats is reward[4][1].
  // Anything outside the table counts as 0.
  auto share = [&](int rank) {
    if (seatCount >= static_cast<int>(reward.size()) || rank < 1 ||
        rank > static_cast<int>(reward[seatCount].size())) {
      return 0;
    }
    return reward[seatCount][rank - 1];
  };

  std::vector<TLPlayer*> order;
  for (std::size_t i = 0; i < players.size(); ++i) {
    order.push_back(seat(i));
    // Seats still without a rank all share the last one, and setRank also enters them in lastRank.
    if (seat(i)->rank <= 0) setRank(seat(i), seatCount);
  }
  sortByRank(order);
  TLPlayer* firstPlaced = nullptr;
  // The last seat in the order is left out, so it cannot be chosen to receive the penalties.
  for (std::size_t i = 0; i + 1 < order.size() && !firstPlaced; ++i) {
    if (share(order[i]->rank) > 0) firstPlaced = order[i];
  }

  if (!threeLose) {
    // Walks up from the worst rank and stops at the first seat with a positive share, so winners
    // pay nothing.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      TLPlayer* player = *it;
      if (share(player->rank) > 0) break;
      if (player->isDead) {
        chargeHandPenalty(*player, firstPlaced, true);
      } else {
        // The share is zero or negative here, so the minus sign makes the amount a cost: a share
        // of -50 on a bet of 1000 gives 500, and addMoney receives -500.
        const auto amount = static_cast<std::int64_t>(-static_cast<double>(share(player->rank)) /
                                                      100.0 * static_cast<double>(betMoney));
        logging::info("{} thua chung {} chip/gem", player->name, amount);
        addMoney(player, -amount);
      }
    }
  }

  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    TLPlayer* player = *it;
    const int left = static_cast<int>(player->hand.size());
    player->point -= left;
    // A caught seat that paid in the pass above is found in paidHandPenalty_, so this second
    // charge is handed back.
    if (left == TLConstant::PLAYER_STARTER_CARDS) checkPlayerUng(player);
    logging::info("{} hang {} con {} la, diem {}", player->name, player->rank, left, player->point);
  }

  for (VNPlayer* ranked : lastRank) {
    ranked->point -= static_cast<int>(ranked->hand.size());
    if (ranked->name == "One" && highScore_ != nullptr) {
      highScore_->updateHighScore(1);
      TL_LOG_INFO("HighScore {}=== {}", ranked->name, highScore_->getHighScore());
    }
  }
  // Calling back() on an empty list is undefined, hence the guard.
  if (!lastRank.empty()) TL_LOG_INFO("{}", TLUtils::showCard(lastRank.back()->hand));

  endGame();
}

// The final order is copied to ranks before OnEndGame is raised, and leavePlay runs only after the
// listener has been called.
void TLGame::endGame() {
  ranks = lastRank;
  isLastFirstBlood = false;
  for (auto& player : players) player->isCardTest = false;
  logging::info("ENDGAME:");
  if (events_) events_->OnEndGame();
  leavePlay();
}

void TLGame::addMoney(VNPlayer* /*player*/, std::int64_t /*money*/) {
  // Coin never moves with a match's result; the hook only marks where it would.
  logging::info("ADDMONEY:");
}
