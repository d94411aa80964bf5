#include "bot/hand_plan.h"

#include <algorithm>
#include <bit>

#include "rules/tl_utils.h"

namespace {

constexpr int kHighestRunRank = cards::kPigRank - 1;  // runs stop at the ace
constexpr int kMinRun = 3;
// A hand of 13 cards has at most a few thousand cuts; this bounds a pathological one.
constexpr int kMaxNodes = 4000;
// A loser's lowness (0 for an ace, 1 for a 3) against one trick given up, and a
// combination's own weight: break ties toward high losers and fewer pieces.
constexpr double kLownessWeight = 0.3;
constexpr double kComboWeight = 0.05;

// A run out there of `perRank` cards a rank and `length` ranks, ending at `lowestTop` or
// higher, that beats `topCard` (whose own rank it can reach only with a higher card).
bool runOutside(const OutsideCards& out, int perRank, int length, int lowestTop, int topCard) {
  for (int top = std::max(lowestTop, length - 1); top <= kHighestRunRank; ++top) {
    bool whole = true;
    for (int rank = top - length + 1; rank <= top && whole; ++rank) {
      whole = out.count[static_cast<std::size_t>(rank)] >= perRank;
    }
    if (whole && (top > cards::rankOf(topCard) ||
                  out.highest[static_cast<std::size_t>(top)] > topCard)) {
      return true;
    }
  }
  return false;
}

bool fourOfAKindOutside(const OutsideCards& out, int aboveRank) {
  for (int rank = aboveRank + 1; rank < cards::kRanks; ++rank) {
    if (out.count[static_cast<std::size_t>(rank)] == 4) return true;
  }
  return false;
}

bool sameRankOutside(const OutsideCards& out, int size, int aboveRank) {
  for (int rank = aboveRank + 1; rank < cards::kRanks; ++rank) {
    if (out.count[static_cast<std::size_t>(rank)] >= size) return true;
  }
  return false;
}

// What beats a 2 or a pair of 2s besides a higher 2: the bombs.
bool bombOutside(const OutsideCards& out, int pairsInRun) {
  return fourOfAKindOutside(out, -1) || runOutside(out, 2, pairsInRun, 0, -1);
}

int groupType(int size) {
  switch (size) {
    case 1:
      return TLUtils::kSingle;
    case 2:
      return TLUtils::kPair;
    case 3:
      return TLUtils::kThreeKind;
    default:
      return TLUtils::kFourKind;
  }
}

// The depth-first cut: the lowest rank left either goes whole into one group, or starts a run
// or a double run (its lowest cards), whose ranks then carry on.
class Planner {
 public:
  Planner(std::uint64_t hand, const OutsideCards& out) : out_(out) {
    for (std::uint64_t bits = hand; bits != 0; bits &= bits - 1) {
      const int card = std::countr_zero(bits);
      if (!cards::isValid(card)) continue;
      const auto rank = static_cast<std::size_t>(cards::rankOf(card));
      byRank_[rank][static_cast<std::size_t>(held_[rank]++)] = static_cast<std::int8_t>(card);
    }
    left_ = held_;
  }

  HandPlan run() {
    best_.cost = 1e9;
    search(0, cards::kRanks);
    if (best_.count == 0) best_.cost = 0;
    return best_;
  }

 private:
  // The lowest card of `rank` no run has taken yet, or its `skip`-th after that.
  int nextLow(std::size_t rank, int skip) const {
    return byRank_[rank][static_cast<std::size_t>(held_[rank] - left_[rank] + skip)];
  }

  void push(int low, int high, int per, int type, int top, int size) {
    PlanCombo& combo = current_.combos[static_cast<std::size_t>(current_.count++)];
    combo.low = static_cast<std::int8_t>(low);
    combo.high = static_cast<std::int8_t>(high);
    combo.per = static_cast<std::int8_t>(per);
    combo.type = static_cast<std::int8_t>(type);
    combo.top = static_cast<std::int8_t>(top);
    combo.winner = !beatableShape(type, size, top, out_);
    if (combo.winner) {
      ++current_.winners;
      current_.cost -= 1;
    } else {
      ++current_.losers;
      current_.cost += 1 + kLownessWeight * (kHighestRunRank - std::min(cards::rankOf(top),
                                                                       kHighestRunRank)) /
                               kHighestRunRank;
    }
    current_.cost += kComboWeight;
  }

  void pop(const HandPlan& saved) {
    current_.count = saved.count;
    current_.losers = saved.losers;
    current_.winners = saved.winners;
    current_.cost = saved.cost;
  }

  void search(int from, int longestRun) {
    if (++nodes_ > kMaxNodes) return;
    int rank = from;
    while (rank < cards::kRanks && left_[static_cast<std::size_t>(rank)] == 0) ++rank;
    if (rank != from) longestRun = cards::kRanks;
    if (rank == cards::kRanks) {
      if (current_.cost < best_.cost) best_ = current_;
      return;
    }
    const auto r = static_cast<std::size_t>(rank);
    const HandPlan saved = current_;
    // The whole rank as one group (its highest cards: runs took the lowest).
    {
      const int size = left_[r];
      push(rank, rank, size, groupType(size), byRank_[r][static_cast<std::size_t>(held_[r] - 1)],
           size);
      left_[r] = 0;
      search(rank + 1, cards::kRanks);
      left_[r] = size;
      pop(saved);
    }
    if (rank > kHighestRunRank) return;
    // Runs from this rank, one card a rank, then two: longest first, and at one rank never
    // longer than the run before (the same cut in another order).
    for (int per = 1; per <= 2; ++per) {
      int length = 0;
      while (rank + length <= kHighestRunRank &&
             left_[static_cast<std::size_t>(rank + length)] >= per) {
        ++length;
      }
      for (int len = std::min(length, longestRun); len >= kMinRun; --len) {
        const int high = rank + len - 1;
        const int top = nextLow(static_cast<std::size_t>(high), per - 1);
        push(rank, high, per, per == 1 ? TLUtils::kFlush : TLUtils::kDoubleFlush, top,
             len * per);
        for (int k = rank; k <= high; ++k) left_[static_cast<std::size_t>(k)] -= per;
        search(rank, len);
        for (int k = rank; k <= high; ++k) left_[static_cast<std::size_t>(k)] += per;
        pop(saved);
      }
    }
  }

  const OutsideCards& out_;
  std::array<std::array<std::int8_t, 4>, cards::kRanks> byRank_{};
  std::array<int, cards::kRanks> held_{};
  std::array<int, cards::kRanks> left_{};
  HandPlan current_{};
  HandPlan best_{};
  int nodes_ = 0;
};

}  // namespace

OutsideCards outsideCardsOf(std::uint64_t mask) {
  OutsideCards out;
  out.mask = mask;
  out.highest.fill(-1);
  for (std::uint64_t bits = mask; bits != 0; bits &= bits - 1) {
    const int card = std::countr_zero(bits);
    if (!cards::isValid(card)) continue;
    const auto rank = static_cast<std::size_t>(cards::rankOf(card));
    ++out.count[rank];
    out.highest[rank] = card;
  }
  return out;
}

bool beatableShape(int type, int size, int top, const OutsideCards& out) {
  const int rank = cards::rankOf(top);
  switch (type) {
    case TLUtils::kSingle:
      if (top + 1 < cards::kDeckSize && (out.mask >> (top + 1)) != 0) return true;
      return cards::isPig(top) && bombOutside(out, 3);
    case TLUtils::kPair:
      if (sameRankOutside(out, 2, rank)) return true;
      if (out.count[static_cast<std::size_t>(rank)] >= 2 &&
          out.highest[static_cast<std::size_t>(rank)] > top) {
        return true;
      }
      return cards::isPig(top) && bombOutside(out, 4);
    case TLUtils::kThreeKind:
      return sameRankOutside(out, 3, rank);
    case TLUtils::kFourKind:
      return fourOfAKindOutside(out, rank) || runOutside(out, 2, 4, 0, -1);
    case TLUtils::kFlush:
      return runOutside(out, 1, size, rank, top);
    case TLUtils::kDoubleFlush: {
      const int pairs = size / 2;
      if (runOutside(out, 2, pairs, rank, top)) return true;
      return pairs == 3 && bombOutside(out, 4);
    }
    default:
      return true;
  }
}

HandPlan planHand(std::uint64_t hand, const OutsideCards& out) { return Planner(hand, out).run(); }

std::vector<int> comboCards(std::uint64_t hand, const PlanCombo& combo) {
  std::vector<int> result;
  const bool group = combo.low == combo.high;
  for (int rank = combo.low; rank <= combo.high; ++rank) {
    const std::uint64_t ofRank = (hand >> (rank * 4)) & 0xF;
    int taken = 0;
    if (group) {
      // The highest cards of the rank: the plan's runs took the lowest.
      for (int suit = 3; suit >= 0 && taken < combo.per; --suit) {
        if (((ofRank >> suit) & 1U) != 0) {
          result.push_back(rank * 4 + suit);
          ++taken;
        }
      }
    } else {
      for (int suit = 0; suit < 4 && taken < combo.per; ++suit) {
        if (((ofRank >> suit) & 1U) != 0) {
          result.push_back(rank * 4 + suit);
          ++taken;
        }
      }
    }
  }
  std::sort(result.begin(), result.end());
  return result;
}
