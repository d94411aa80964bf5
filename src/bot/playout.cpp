#include "bot/playout.h"

#include <algorithm>

#include "base/random.h"
#include "bot/default_decision.h"
#include "bot/endgame_search.h"
#include "bot/own_policy.h"
#include "rules/card_id.h"
#include "rules/hand_split.h"
#include "rules/tl_constant.h"
#include "rules/tl_game.h"
#include "rules/tl_utils.h"

namespace {

// No real match comes near this; a playout that does is cut short and scored as it stands.
constexpr int kMaxPlayoutMoves = 500;
constexpr int kWinnerPoints = 3;
constexpr int kPointsPerCardLeft = 2;  // the card pass and the final pass each take one

int bombValue(int type, std::size_t cardCount) {
  if (type == TLUtils::kFourKind) return static_cast<int>(TLConstant::FOUR_OF_KIND);
  return static_cast<int>(cardCount == 6 ? TLConstant::THREE_DOUBLE_FLUSH
                                         : TLConstant::FOUR_DOUBLE_FLUSH);
}

// What a hand caught with all its cards pays the first seat out.
int caughtHandPenalty(const std::vector<int>& hand) {
  int points = static_cast<int>(TLConstant::COLD_RATIO);
  for (int card : hand) points += TLGame::getPointPig(card);
  const std::vector<int> afterFourKinds = TLUtils::removeFourKind(hand);
  if (afterFourKinds.size() != hand.size()) points += static_cast<int>(TLConstant::FOUR_OF_KIND);
  const std::size_t doubleFlushCards =
      afterFourKinds.size() - TLUtils::removeDoubleFlush(afterFourKinds).size();
  if (doubleFlushCards > 0) {
    points += static_cast<int>(doubleFlushCards >= 7 ? TLConstant::FOUR_DOUBLE_FLUSH
                                                     : TLConstant::THREE_DOUBLE_FLUSH);
  }
  return points;
}

}  // namespace

PlayoutMatch::PlayoutMatch(const PublicView& view, std::vector<std::vector<int>> hands)
    : hands_(std::move(hands)),
      table_(view.table),
      passed_(hands_.size(), false),
      points_(hands_.size(), 0),
      toMove_(view.toMove),
      lastStander_(view.lastStander),
      firstBlood_(view.firstPlay),
      isLastFirstBlood_(view.threeOfSpadesRule),
      minCard_(view.firstPlayBound),
      stake_(view.stake) {
  for (std::size_t i = 0; i < hands_.size() && i < view.seats.size(); ++i) {
    passed_[i] = view.seats[i].passed;
    points_[i] = view.seats[i].point;
  }
  for (auto& hand : hands_) std::sort(hand.begin(), hand.end());
}

bool PlayoutMatch::accepts(const std::vector<int>& cards) const {
  return holdsEachOnce(hands_[static_cast<std::size_t>(toMove_)], cards) &&
         playBeatsTable(table_, cards, firstBlood_ && isLastFirstBlood_, minCard_);
}

bool PlayoutMatch::apply(const BotMove& move) {
  if (over() || toMove_ < 0 || toMove_ >= seatCount()) return false;
  std::vector<int> cards = move.cards;
  if (cards.empty() && (firstBlood_ || table_.empty())) {
    const std::vector<int>& hand = hands_[static_cast<std::size_t>(toMove_)];
    if (hand.empty()) return false;
    cards = {hand.front()};
  }
  if (cards.empty()) {
    pass();
    return true;
  }
  std::sort(cards.begin(), cards.end());
  if (!accepts(cards)) return false;
  play(std::move(cards));
  return true;
}

void PlayoutMatch::play(std::vector<int> cards) {
  if (firstBlood_ && holdsFirstPlayBound(cards, minCard_)) firstBlood_ = false;
  const int mover = toMove_;
  std::vector<int>& hand = hands_[static_cast<std::size_t>(mover)];
  for (int card : cards) hand.erase(std::find(hand.begin(), hand.end(), card));
  table_ = std::move(cards);
  lastStander_ = mover;
  updateStake(table_);
  if (hand.empty()) {
    winner_ = mover;
    finish();
    return;
  }
  const int next = nextSeat(mover);
  if (next == mover) {
    newRound();
    stake_ = {};
  }
  toMove_ = next;
}

void PlayoutMatch::pass() {
  const int mover = toMove_;
  passed_[static_cast<std::size_t>(mover)] = true;
  const int next = nextSeat(mover);
  if (mover == lastStander_) {
    newRound();
    lastStander_ = next;
  } else if (next == lastStander_) {
    newRound();
    settleStake();
  }
  toMove_ = next;
}

// The turn order of a match in play, where nobody is ranked yet: the next seat still in the
// round, or the last stander, who then leads.
int PlayoutMatch::nextSeat(int current) const {
  for (int step = 1; step <= seatCount(); ++step) {
    const int candidate = (current + step) % seatCount();
    if (candidate == current || candidate == lastStander_) return candidate;
    if (!passed_[static_cast<std::size_t>(candidate)]) return candidate;
  }
  return current;
}

void PlayoutMatch::newRound() {
  std::fill(passed_.begin(), passed_.end(), false);
  table_.clear();
}

void PlayoutMatch::updateStake(const std::vector<int>& cards) {
  const int mover = toMove_;
  const int type = TLUtils::checkCardType(cards);
  switch (type) {
    case TLUtils::kSingle:
    case TLUtils::kPair:
      if (cards::isPig(cards.front())) {
        for (int card : cards) stake_.points += TLGame::getPointPig(card);
        stake_.victim = mover;
      } else {
        stake_ = {};
      }
      break;
    case TLUtils::kFourKind:
    case TLUtils::kDoubleFlush: {
      const int value = bombValue(type, cards.size());
      if (stake_.victim < 0) {
        stake_.points += value;
        stake_.victim = mover;
      } else {
        stake_.active = true;
        if (stake_.killer >= 0) {
          stake_.victim = stake_.killer;
          stake_.points += stake_.killerBomb;
        }
        stake_.killer = mover;
        stake_.killerBomb = value;
      }
      break;
    }
    default:
      stake_ = {};
      break;
  }
}

void PlayoutMatch::settleStake() {
  if (stake_.active && stake_.victim >= 0 && stake_.killer >= 0) {
    points_[static_cast<std::size_t>(stake_.victim)] -= stake_.points;
    points_[static_cast<std::size_t>(stake_.killer)] += stake_.points;
  }
  stake_ = {};
}

void PlayoutMatch::finish() {
  // A stake still pending when the match ends is never paid.
  points_[static_cast<std::size_t>(winner_)] += kWinnerPoints;
  for (int seat = 0; seat < seatCount(); ++seat) {
    const std::vector<int>& hand = hands_[static_cast<std::size_t>(seat)];
    if (hand.size() == static_cast<std::size_t>(TLConstant::PLAYER_STARTER_CARDS)) {
      const int penalty = caughtHandPenalty(hand);
      points_[static_cast<std::size_t>(seat)] -= penalty;
      points_[static_cast<std::size_t>(winner_)] += penalty;
    }
    points_[static_cast<std::size_t>(seat)] -= kPointsPerCardLeft * static_cast<int>(hand.size());
  }
  toMove_ = -1;
}

BotMove PlayoutMatch::nextMove(Random& random, int sharpSeat) const {
  if (over()) return {};
  const std::vector<int>& hand = hands_[static_cast<std::size_t>(toMove_)];
  if (((policySeats_ >> toMove_) & 1U) != 0) return policyMove(random);
  if (toMove_ == sharpSeat && accepts(hand)) return {hand};
  return decideDefaultMove({.hand = hand,
                            .table = table_,
                            .firstBlood = firstBlood_,
                            .isLastFirstBlood = isLastFirstBlood_,
                            .minCard = minCard_},
                           random)
      .move;
}

BotMove PlayoutMatch::policyMove(Random& random) const {
  std::uint64_t outside = 0;
  int fewest = TLConstant::PLAYER_STARTER_CARDS;
  for (int other = 0; other < seatCount(); ++other) {
    if (other == toMove_) continue;
    const std::vector<int>& hand = hands_[static_cast<std::size_t>(other)];
    for (int card : hand) outside |= std::uint64_t{1} << card;
    if (!hand.empty()) fewest = std::min(fewest, static_cast<int>(hand.size()));
  }
  const int owner = table_.empty() || lastStander_ < 0
                        ? TLConstant::PLAYER_STARTER_CARDS
                        : static_cast<int>(hands_[static_cast<std::size_t>(lastStander_)].size());
  return decideOwnMove({.hand = hands_[static_cast<std::size_t>(toMove_)],
                        .table = table_,
                        .firstBlood = firstBlood_,
                        .isLastFirstBlood = isLastFirstBlood_,
                        .minCard = minCard_,
                        .outside = outside,
                        .fewestOther = fewest,
                        .tableOwnerCards = owner,
                        .plan = ((planSeats_ >> toMove_) & 1U) != 0},
                       random);
}

void PlayoutMatch::playOut(Random& random, int maxMoves, int sharpSeat) {
  // The default bot always has a move the match takes; stop rather than spin if not.
  for (int moves = 0; moves < maxMoves && step(random, sharpSeat); ++moves) {
  }
}

RolloutResult rollOut(PlayoutMatch& match, Random& random, std::uint64_t seed,
                      const RolloutSettings& settings, EndgameSearch& endgame) {
  const int seat = settings.seat;
  RolloutResult result;
  bool endgameTried = settings.endgameCards <= 0;
  for (int moves = 0; moves < kMaxPlayoutMoves && !match.over(); ++moves) {
    if (!endgameTried && match.toMove() == seat &&
        static_cast<int>(match.hand(seat).size()) <= settings.endgameCards) {
      endgameTried = true;
      const std::optional<EndgameSearch::Line> line =
          endgame.solve(match, seed, settings.endgameNodes);
      result.endgameMoves = endgame.moves();
      if (line) {
        result.value = line->value;
        result.won = line->won;
        return result;
      }
    }
    if (!match.step(random, seat)) break;
  }
  result.won = match.winner() == seat;
  result.value = (result.won ? 1.0 : 0.0) +
                 settings.pointWeight * match.points()[static_cast<std::size_t>(seat)];
  return result;
}
