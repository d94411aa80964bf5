/*
 * Plays a guessed deal forward without the real game object. nextPlay picks a move from the
 * mover's rule, policy or whole hand, applyPlay checks it, and play or pass then changes the
 * hands, table, round and stake. Points move when a round closes on a settled stake and again in
 * finish, which also clears the seat to move. rollOut drives this loop for a search and turns the
 * final winner and points into one value.
 */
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

// Expects a four of a kind or a double flush only. Six cards are three pairs; a longer double
// flush is paid as four pairs.
int bombValue(int type, std::size_t cardCount) {
  if (type == TLUtils::kFourKind) return static_cast<int>(TLConstant::FOUR_OF_KIND);
  return static_cast<int>(cardCount == 6 ? TLConstant::THREE_DOUBLE_FLUSH
                                         : TLConstant::FOUR_DOUBLE_FLUSH);
}

// What a hand caught with all its cards pays the first seat out.
int caughtHandPenalty(const std::vector<int>& hand) {
  int points = static_cast<int>(TLConstant::COLD_RATIO);
  for (int card : hand) points += TLGame::getPointPig(card);
  // Four of a kinds come out first, so their cards cannot also count towards a double flush.
  // However many there are, FOUR_OF_KIND is added once.
  const std::vector<int> afterFourKinds = TLUtils::removeFourKind(hand);
  if (afterFourKinds.size() != hand.size()) points += static_cast<int>(TLConstant::FOUR_OF_KIND);
  const std::size_t doubleFlushCards =
      afterFourKinds.size() - TLUtils::removeDoubleFlush(afterFourKinds).size();
  if (doubleFlushCards > 0) {
    // The count is of cards taken out, not pairs: 6 pays the three-pair value, 8 the four-pair
    // one.
    points += static_cast<int>(doubleFlushCards >= 7 ? TLConstant::FOUR_DOUBLE_FLUSH
                                                     : TLConstant::THREE_DOUBLE_FLUSH);
  }
  return points;
}

// The cards at or below the first play's bound, one of which the first play must hold.
cards::Mask atOrBelow(int bound) {
  if (bound < 0) return 0;
  // The top card is handled apart because bound + 1 would name a card outside the deck. Below
  // that, a bound of 2 gives bit 3 minus one, which is cards 0, 1 and 2.
  if (bound >= cards::kDeckSize - 1) return cards::kWholeDeck;
  return cards::bitOf(bound + 1) - 1;
}

}  // namespace

// table_ is declared before toBeat_, so it is already filled when toBeat_ is built from it. Keep
// that order in the class.
PlayoutMatch::PlayoutMatch(const PublicView& view, const std::vector<std::vector<int>>& hands)
    : seatCount_(static_cast<int>(std::min(hands.size(), std::size_t{kMaxSeats}))),
      table_(view.table),
      toBeat_(table_),
      toMove_(view.toMove),
      lastStander_(view.lastStander),
      firstBlood_(view.firstPlay),
      isLastFirstBlood_(view.threeOfSpadesRule),
      minCard_(view.firstPlayBound),
      stake_(view.stake) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(seatCount_); ++i) {
    hands_[i] = cards::maskOf(hands[i]);
    if (i < view.seats.size()) {
      passed_[i] = view.seats[i].passed;
      points_[i] = view.seats[i].point;
    }
  }
}

bool PlayoutMatch::accepts(const std::vector<int>& cards) const {
  // Each card named once and held, as holdsEachOnce asks.
  cards::Mask play = 0;
  for (int card : cards) {
    // A repeated card would vanish in the mask: {5, 5} would be judged as the single 5. This has
    // to be caught while the play is still a list.
    if (!cards::isValid(card) || (play & cards::bitOf(card)) != 0) return false;
    play |= cards::bitOf(card);
  }
  return acceptsPlay(play);
}

bool PlayoutMatch::acceptsPlay(cards::Mask play) const {
  // Indexes by toMove_ unchecked, so callers must first know that a seat is to move.
  if (play == 0 || (play & ~hands_[static_cast<std::size_t>(toMove_)]) != 0) return false;
  if (!toBeat_.beatenBy(play)) return false;
  return !(firstBlood_ && isLastFirstBlood_) || (play & atOrBelow(minCard_)) != 0;
}

bool PlayoutMatch::apply(const BotMove& move) {
  if (over() || toMove_ < 0 || toMove_ >= seatCount()) return false;
  if (move.cards.empty()) return applyPlay(0);
  return accepts(move.cards) && applyPlay(cards::maskOf(move.cards));
}

bool PlayoutMatch::applyPlay(cards::Mask play) {
  if (over() || toMove_ < 0 || toMove_ >= seatCount()) return false;
  if (play == 0 && (firstBlood_ || table_.empty())) {
    // A pass while leading or before the first play plays the lowest card.
    const cards::Mask hand = hands_[static_cast<std::size_t>(toMove_)];
    if (hand == 0) return false;
    // Keeps only the lowest set bit, so 10100 becomes 00100. The forced card still goes through
    // acceptsPlay below and can be refused there.
    play = hand & (~hand + 1);
  }
  if (play == 0) {
    pass();
    return true;
  }
  if (!acceptsPlay(play)) return false;
  this->play(play);
  return true;
}

void PlayoutMatch::play(cards::Mask cards) {
  if (firstBlood_ && (cards & atOrBelow(minCard_)) != 0) firstBlood_ = false;
  const int mover = toMove_;
  cards::Mask& hand = hands_[static_cast<std::size_t>(mover)];
  hand &= ~cards;
  cards::assignList(table_, cards);
  toBeat_ = TLUtils::TableToBeat(table_);
  // Set before nextSeat is asked, which stops at the last stander even if that seat's passed flag
  // is set.
  lastStander_ = mover;
  // updateStake reads the mover from toMove_, so it must run before the turn moves on.
  updateStake(cards);
  if (hand == 0) {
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
  // Found before newRound, which clears the passed flags this depends on.
  const int next = nextSeat(mover);
  if (mover == lastStander_) {
    newRound();
    lastStander_ = next;
  } else if (next == lastStander_) {
    // Everyone else has passed, so the standing play won the round. With seat 1 standing and 2 and
    // 3 out, a pass by seat 0 leads here; the stake is paid and seat 1 leads.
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
    // The last step comes back to the current seat, so the loop ends with an answer. With four
    // seats, current 2, seat 3 passed and 0 the last stander, step 1 skips 3 and step 2 returns 0.
    if (candidate == current || candidate == lastStander_) return candidate;
    if (!passed_[static_cast<std::size_t>(candidate)]) return candidate;
  }
  return current;
}

void PlayoutMatch::newRound() {
  passed_.fill(false);
  table_.clear();
  // Must follow every change of table_, or plays would be weighed against the old table.
  toBeat_ = TLUtils::TableToBeat(table_);
}

void PlayoutMatch::updateStake(cards::Mask cards) {
  const int mover = toMove_;
  const int type = TLUtils::maskType(cards);
  switch (type) {
    case TLUtils::kSingle:
    case TLUtils::kPair:
      if (cards::isPig(cards::lowestOf(cards))) {
        // Clears one card a turn, so a pair of pigs adds both values. Pigs played over pigs add to
        // the same stake, and the latest player becomes the one who would pay.
        for (cards::Mask left = cards; left != 0; left &= left - 1) {
          stake_.points += TLGame::getPointPig(cards::lowestOf(left));
        }
        stake_.victim = mover;
      } else {
        stake_ = {};
      }
      break;
    case TLUtils::kFourKind:
    case TLUtils::kDoubleFlush: {
      const int value = bombValue(type, static_cast<std::size_t>(cards::countOf(cards)));
      // With nothing at stake yet, the bomb itself becomes the stake, owed by its player if
      // another bomb beats it.
      if (stake_.victim < 0) {
        stake_.points += value;
        stake_.victim = mover;
      } else {
        stake_.active = true;
        // A bombed bomber takes over the debt. If A's pig is worth P, B bombs it for V and C bombs
        // B, then B owes C P + V and A owes nothing.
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
  // A pig or bomb that nobody beat with a bomb is not active, so it is dropped unpaid.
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
    const int held = cardCount(seat);
    if (held == TLConstant::PLAYER_STARTER_CARDS) {
      const int penalty = caughtHandPenalty(hand(seat));
      points_[static_cast<std::size_t>(seat)] -= penalty;
      points_[static_cast<std::size_t>(winner_)] += penalty;
    }
    // Also charged to a seat caught with all its cards, on top of its penalty. Five cards left
    // cost 10 points; the winner holds none and loses nothing.
    points_[static_cast<std::size_t>(seat)] -= kPointsPerCardLeft * held;
  }
  toMove_ = -1;
}

cards::Mask PlayoutMatch::nextPlay(Random& random, int sharpSeat) const {
  if (over()) return 0;
  const cards::Mask hand = hands_[static_cast<std::size_t>(toMove_)];
  // The policy is asked before the sharp rule, so a policy seat named as sharpSeat gets no
  // whole-hand shortcut here.
  if (((policySeats_ >> toMove_) & 1U) != 0) return policyPlay(random);
  if (toMove_ == sharpSeat && acceptsPlay(hand)) return hand;
  return decideDefaultMove(DefaultMaskSituation{.hand = hand,
                                                .table = table_,
                                                .firstBlood = firstBlood_,
                                                .isLastFirstBlood = isLastFirstBlood_,
                                                .minCard = minCard_},
                           random)
      .play;
}

cards::Mask PlayoutMatch::policyPlay(Random& random) const {
  cards::Mask outside = 0;
  int fewest = TLConstant::PLAYER_STARTER_CARDS;
  for (int other = 0; other < seatCount(); ++other) {
    if (other == toMove_) continue;
    // The other hands are merged, so the policy learns which cards are out but not who holds them.
    outside |= handMask(other);
    if (handMask(other) != 0) fewest = std::min(fewest, cardCount(other));
  }
  const int owner = table_.empty() || lastStander_ < 0 ? TLConstant::PLAYER_STARTER_CARDS
                                                       : cardCount(lastStander_);
  // The policy reads the hand as a list; one per thread, so a move allocates nothing.
  thread_local std::vector<int> hand;
  cards::assignList(hand, handMask(toMove_));
  return decideOwnPlay({.hand = hand,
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
      // Set before solving, so a search that finds no line is not repeated at later turns. Its
      // moves are still reported as cost.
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
  // A match cut short has winner -1, so it counts as not won and only the points so far score. A
  // win with 10 points at weight 0.01 is worth 1.1.
  result.won = match.winner() == seat;
  result.value = (result.won ? 1.0 : 0.0) +
                 settings.pointWeight * match.points()[static_cast<std::size_t>(seat)];
  return result;
}
