#include "rules/hand_split.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "rules/card_id.h"
#include "rules/tl_utils.h"

// The bot takes hands apart on every move it weighs (and the strong bot on every move of every
// playout). A hand of distinct cards in ascending order (every hand a match deals) is split as a
// mask, rank by rank in a few word operations; any other list is walked position by position, in
// place on one copy, with its bookkeeping on the stack for anything up to a deck. Both give the
// same lists.
namespace TLUtils {
namespace {

using cards::isPig;
using cards::rankOf;

// Scratch space for `count` entries: on the stack up to a deck's worth, on the heap beyond.
template <class T>
class Scratch {
 public:
  explicit Scratch(std::size_t count) {
    if (count > kOnStack) heap_.resize(count);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  T* data() { return heap_.empty() ? stack_.data() : heap_.data(); }

 private:
  static constexpr std::size_t kOnStack = 64;
  std::array<T, kOnStack> stack_;
  std::vector<T> heap_;
};

// Flags over a list's positions, all clear at first.
class Marks {
 public:
  explicit Marks(std::size_t count) : flags_(count), data_(flags_.data()) {
    std::fill(data_, data_ + count, std::uint8_t{0});
  }
  void set(std::size_t position) { data_[position] = 1; }
  bool test(std::size_t position) const { return data_[position] != 0; }

 private:
  Scratch<std::uint8_t> flags_;
  std::uint8_t* data_;
};

// The positions of the run being built; never more than the list has.
class Run {
 public:
  explicit Run(std::size_t capacity) : store_(capacity), data_(store_.data()) {}
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  std::size_t& back() { return data_[size_ - 1]; }
  void push_back(std::size_t position) { data_[size_++] = position; }
  void clear() { size_ = 0; }
  const std::size_t* begin() const { return data_; }
  const std::size_t* end() const { return data_ + size_; }

 private:
  Scratch<std::size_t> store_;
  std::size_t* data_;
  std::size_t size_ = 0;
};

// Drops the marked positions of `cards`, keeping the order of the rest.
void dropMarked(std::vector<int>& cards, const Marks& marked) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    if (!marked.test(i)) cards[kept++] = cards[i];
  }
  cards.resize(kept);
}

// Closes a run of positions: a long enough run takes its top rank's highest card in place of
// the one it holds and is marked for removal; a shorter run is dropped.
void closeRun(const std::vector<int>& source, Run& run, std::size_t minimum, Marks& marked) {
  if (run.size() >= minimum) {
    std::size_t last = run.back();
    while (last + 1 < source.size() && rankOf(source[last + 1]) == rankOf(source[last])) ++last;
    run.back() = last;
    for (std::size_t position : run) marked.set(position);
  }
  run.clear();
}

bool sameRankRun(const std::vector<int>& cards, std::size_t from, std::size_t length) {
  for (std::size_t k = 1; k < length; ++k) {
    if (rankOf(cards[from + k]) != rankOf(cards[from])) return false;
  }
  return true;
}

// Removes groups of `size` equal ranks, scanning on from the card after each group removed.
void groupsOut(std::vector<int>& cards, std::size_t size, bool skipPigs) {
  const std::size_t count = cards.size();
  std::size_t kept = 0;
  std::size_t i = 0;
  while (i + size - 1 < count) {
    if (skipPigs && isPig(cards[i])) {
      cards[kept++] = cards[i++];
    } else if (sameRankRun(cards, i, size)) {
      i += size;
    } else {
      cards[kept++] = cards[i++];
    }
  }
  while (i < count) cards[kept++] = cards[i++];
  cards.resize(kept);
}

// The walks: what each remove* does to any list.

void walkPigsOut(std::vector<int>& cards) {
  while (!cards.empty() && isPig(cards.back())) cards.pop_back();
}

// Keeps the cards that pair with their neighbour, two by two, and what is left at the end.
void walkSinglesOut(std::vector<int>& cards) {
  const std::size_t count = cards.size();
  std::size_t kept = 0;
  std::size_t i = 0;
  while (i + 1 < count) {
    if (rankOf(cards[i]) == rankOf(cards[i + 1])) {
      cards[kept++] = cards[i];
      cards[kept++] = cards[i + 1];
      i += 2;
    } else {
      ++i;
    }
  }
  while (i < count) cards[kept++] = cards[i++];
  cards.resize(kept);
}

void walkFlushesOut(std::vector<int>& cards) {
  Marks marked(cards.size());
  Run run(cards.size());
  for (std::size_t i = 0; i < cards.size(); ++i) {
    if (isPig(cards[i])) continue;
    if (!run.empty()) {
      const int lastRank = rankOf(cards[run.back()]);
      if (rankOf(cards[i]) == lastRank) continue;  // each rank gives its lowest card
      if (rankOf(cards[i]) > lastRank + 1) closeRun(cards, run, 3, marked);
    }
    run.push_back(i);
  }
  closeRun(cards, run, 3, marked);
  dropMarked(cards, marked);
}

void walkDoubleFlushesOut(std::vector<int>& cards) {
  const std::size_t count = cards.size();
  Marks marked(count);
  Run run(count);
  auto pairStartsAt = [&](std::size_t i) {
    return i + 1 < count && rankOf(cards[i + 1]) == rankOf(cards[i]);
  };
  std::size_t i = 0;
  while (i < count) {
    if (isPig(cards[i])) {
      ++i;
      continue;
    }
    if (!run.empty()) {
      const int topRank = rankOf(cards[run.back()]);
      if (rankOf(cards[i]) == topRank) {  // a third or fourth card of the top rank
        ++i;
        continue;
      }
      if (rankOf(cards[i]) > topRank + 1) {
        closeRun(cards, run, 6, marked);
        continue;  // the same card may start the next run
      }
    }
    if (!pairStartsAt(i)) {
      ++i;  // a lone card of the next rank neither extends nor breaks the run
      continue;
    }
    run.push_back(i);
    run.push_back(i + 1);
    i += 2;
  }
  closeRun(cards, run, 6, marked);
  dropMarked(cards, marked);
}

void walkCardsOut(std::vector<int>& cards, const std::vector<int>& subCard) {
  for (int card : subCard) {
    auto found = std::find(cards.begin(), cards.end(), card);
    if (found != cards.end()) cards.erase(found);
  }
}

void walkFourKindsOut(std::vector<int>& cards) { groupsOut(cards, 4, false); }
void walkThreeKindsOut(std::vector<int>& cards) { groupsOut(cards, 3, true); }
void walkPairsOut(std::vector<int>& cards) { groupsOut(cards, 2, false); }

}  // namespace

namespace masks {
namespace {

// The ranks of runs of three or more consecutive ranks among `ranks`, 2s left out, and the top
// rank of each run.
struct Runs {
  Mask ranks = 0;
  Mask tops = 0;
};

Runs runsOfThree(Mask ranks) {
  ranks &= ~cards::kPigRankLow;
  const Mask starts = ranks & ranks >> 4 & ranks >> 8;
  Runs runs;
  runs.ranks = starts | starts << 4 | starts << 8;
  runs.tops = runs.ranks & ~(runs.ranks >> 4);
  return runs;
}

}  // namespace

Mask pigs(Mask hand) { return hand & cards::kPigs; }

Mask fourKinds(Mask hand) { return cards::spreadRanks(cards::ranksHolding(hand, 4)); }

// The three lowest cards of each rank holding three or more, 2s left out.
Mask threeKinds(Mask hand) {
  const Mask threes = cards::ranksHolding(hand, 3) & ~cards::kPigRankLow;
  const Mask fours = cards::ranksHolding(hand, 4);
  return hand & cards::spreadRanks(threes) &
         ~(cards::highestOfEachRank(hand) & cards::spreadRanks(fours));
}

// Two cards at a time from each rank: all of a two or a four, the two lowest of a three.
Mask pairs(Mask hand) {
  const Mask exactlyThree = cards::ranksHolding(hand, 3) & ~cards::ranksHolding(hand, 4);
  return hand & cards::spreadRanks(cards::ranksHolding(hand, 2)) &
         ~(cards::highestOfEachRank(hand) & cards::spreadRanks(exactlyThree));
}

// A walk keeping the cards that pair with the next one, two by two, drops the top card of every
// rank holding one or three; the hand's last card it keeps whatever its rank holds.
Mask singles(Mask hand) {
  if (hand == 0) return 0;
  const Mask odd = (cards::ranksHolding(hand, 1) & ~cards::ranksHolding(hand, 2)) |
                   (cards::ranksHolding(hand, 3) & ~cards::ranksHolding(hand, 4));
  return cards::highestOfEachRank(hand) & cards::spreadRanks(odd) &
         ~cards::bitOf(cards::highestOf(hand));
}

// Each flush is one card of each rank of a run: the lowest, and at the top the highest.
Mask flushes(Mask hand) {
  const Runs runs = runsOfThree(cards::ranksHolding(hand, 1));
  return (cards::lowestOfEachRank(hand) & cards::spreadRanks(runs.ranks & ~runs.tops)) |
         (cards::highestOfEachRank(hand) & cards::spreadRanks(runs.tops));
}

// Each double flush is two cards of each rank of a run of pairs: the two lowest, and at the top
// the lowest and the highest.
Mask doubleFlushes(Mask hand) {
  const Runs runs = runsOfThree(cards::ranksHolding(hand, 2));
  const Mask lowest = cards::lowestOfEachRank(hand);
  const Mask second = cards::lowestOfEachRank(hand & ~lowest);
  return ((lowest | second) & cards::spreadRanks(runs.ranks & ~runs.tops)) |
         ((lowest | cards::highestOfEachRank(hand)) & cards::spreadRanks(runs.tops));
}

int singleWeight(Mask cards) { return cards::countOf(cards) * 1000 - 1000 - cards::sumOf(cards); }

namespace {

// What the flushes of a hand are made of: `spare`, the cards not already committed to pigs, four
// of a kinds or double flushes, and `flushRanks`, the ranks of its runs of three or more.
struct FlushMaterial {
  Mask spare = 0;
  Mask flushRanks = 0;
};

FlushMaterial flushMaterial(Mask hand) {
  FlushMaterial material;
  Mask spare = hand & ~pigs(hand);
  spare &= ~fourKinds(spare);
  spare &= ~doubleFlushes(spare);
  material.spare = spare;
  material.flushRanks = runsOfThree(cards::ranksHolding(spare, 1)).ranks;
  return material;
}

int longestRun(Mask ranks) {
  int longest = 0;
  for (; ranks != 0; ranks &= ranks >> 4) ++longest;
  return longest;
}

// The flushes of `length` ranks of the material, best first: each of its lowest cards but the
// top rank's highest, weighed by what it leaves once its flushes, threes and pairs are played.
cards::MaskList flushesOfLength(const FlushMaterial& material, int length) {
  cards::MaskList found;
  if (length <= 0 || length > cards::kPigRank) return found;
  Mask starts = material.flushRanks;
  for (int k = 1; k < length; ++k) starts &= material.flushRanks >> (4 * k);

  const Mask lowest = cards::lowestOfEachRank(material.spare);
  const Mask highest = cards::highestOfEachRank(material.spare);
  const Mask flushCards = material.spare & cards::spreadRanks(material.flushRanks);
  std::array<int, cards::kRanks> weights{};
  for (; starts != 0; starts &= starts - 1) {
    const Mask start = starts & (~starts + 1);
    const Mask top = start << (4 * (length - 1));
    const Mask below = (top - start) & cards::kRankLows;
    const Mask flush = (lowest & cards::spreadRanks(below)) | (highest & cards::spreadRanks(top));
    Mask left = flushCards & ~flush;
    left &= ~flushes(left);
    left &= ~threeKinds(left);
    left &= ~pairs(left);
    weights[found.size()] = singleWeight(left);
    found.push_back(flush);
  }

  for (std::size_t i = 0; i < found.size(); ++i) {
    for (std::size_t j = i + 1; j < found.size(); ++j) {
      if (weights[j] < weights[i]) {
        std::swap(weights[i], weights[j]);
        std::swap(found[i], found[j]);
      }
    }
  }
  return found;
}

}  // namespace

cards::MaskList flushExtract(Mask hand, int length) {
  return flushesOfLength(flushMaterial(hand), length);
}

int longestFlush(Mask hand) { return longestRun(flushMaterial(hand).flushRanks); }

Mask bestLongestFlush(Mask hand, int maxLength) {
  const FlushMaterial material = flushMaterial(hand);
  const int longest = std::min(longestRun(material.flushRanks), maxLength);
  if (longest <= 0) return 0;
  const cards::MaskList best = flushesOfLength(material, longest);
  return best.empty() ? 0 : best[0];
}

}  // namespace masks

namespace {

// A split of `cards` in place: on the mask for a hand, by the walk for any other list.
template <class Taken, class Walk>
void takeOut(std::vector<int>& list, Taken taken, Walk walk) {
  if (const std::optional<cards::Mask> hand = cards::asMask(list)) {
    cards::assignList(list, *hand & ~taken(*hand));
  } else {
    walk(list);
  }
}

template <class Taken, class Walk>
std::vector<int> copyWithout(const std::vector<int>& baseCards, Taken taken, Walk walk) {
  if (const std::optional<cards::Mask> hand = cards::asMask(baseCards)) {
    return cards::listOf(*hand & ~taken(*hand));
  }
  std::vector<int> rest = baseCards;
  walk(rest);
  return rest;
}

std::vector<std::vector<int>> listsOf(const cards::MaskList& plays) {
  std::vector<std::vector<int>> lists;
  lists.reserve(plays.size());
  for (cards::Mask play : plays) lists.push_back(cards::listOf(play));
  return lists;
}

}  // namespace

// The pigs are the end of a sorted list: dropping them there is cheaper than any mask.
void pigsOut(std::vector<int>& list) { walkPigsOut(list); }
void fourKindsOut(std::vector<int>& list) { takeOut(list, masks::fourKinds, walkFourKindsOut); }
void threeKindsOut(std::vector<int>& list) { takeOut(list, masks::threeKinds, walkThreeKindsOut); }
void pairsOut(std::vector<int>& list) { takeOut(list, masks::pairs, walkPairsOut); }
void singlesOut(std::vector<int>& list) { takeOut(list, masks::singles, walkSinglesOut); }
void flushesOut(std::vector<int>& list) { takeOut(list, masks::flushes, walkFlushesOut); }
void doubleFlushesOut(std::vector<int>& list) {
  takeOut(list, masks::doubleFlushes, walkDoubleFlushesOut);
}

void cardsOut(std::vector<int>& list, const std::vector<int>& subCard) {
  takeOut(
      list, [&](cards::Mask) { return cards::maskOf(subCard); },
      [&](std::vector<int>& list) { walkCardsOut(list, subCard); });
}

std::vector<int> removePig(const std::vector<int>& baseCards) {
  std::vector<int> rest = baseCards;
  walkPigsOut(rest);
  return rest;
}

std::vector<int> removeFourKind(const std::vector<int>& baseCards) {
  return copyWithout(baseCards, masks::fourKinds, walkFourKindsOut);
}

std::vector<int> removeThreeKind(const std::vector<int>& baseCards) {
  return copyWithout(baseCards, masks::threeKinds, walkThreeKindsOut);
}

std::vector<int> removePair(const std::vector<int>& baseCards) {
  return copyWithout(baseCards, masks::pairs, walkPairsOut);
}

std::vector<int> removeSingle(const std::vector<int>& baseCards) {
  return copyWithout(baseCards, masks::singles, walkSinglesOut);
}

std::vector<int> removeFlush(const std::vector<int>& baseCards) {
  return copyWithout(baseCards, masks::flushes, walkFlushesOut);
}

std::vector<int> removeDoubleFlush(const std::vector<int>& baseCards) {
  return copyWithout(baseCards, masks::doubleFlushes, walkDoubleFlushesOut);
}

std::vector<int> subList(const std::vector<int>& baseCards, const std::vector<int>& subCard) {
  return copyWithout(
      baseCards, [&](cards::Mask) { return cards::maskOf(subCard); },
      [&](std::vector<int>& list) { walkCardsOut(list, subCard); });
}

int singleWeight(const std::vector<int>& baseCards) {
  int sum = 0;
  for (int card : baseCards) sum += card;
  return static_cast<int>(baseCards.size()) * 1000 - 1000 - sum;
}

std::vector<std::vector<int>>& cleanList(const std::vector<int>& inputCards,
                                         std::vector<std::vector<int>>& baseList) {
  std::vector<int> table;  // the comparison sorts its arguments, so it gets a copy each time
  std::erase_if(baseList, [&](std::vector<int>& candidate) {
    table.assign(inputCards.begin(), inputCards.end());
    return !checkCardValid(table, candidate);
  });
  return baseList;
}

namespace {

// The flushes of any list, walked: what the flushes of a hand are made of: `spare`, the cards not
// already committed to pigs, four of a kinds or double flushes, and `flushCards`, one card per rank
// of every flush of them.
void flushMaterial(const std::vector<int>& baseCards, std::vector<int>& spare,
                   std::vector<int>& flushCards) {
  spare = baseCards;
  walkPigsOut(spare);
  groupsOut(spare, 4, false);
  walkDoubleFlushesOut(spare);
  flushCards = spare;
  std::vector<int> notInFlushes = spare;
  walkFlushesOut(notInFlushes);
  walkCardsOut(flushCards, notInFlushes);
}

// The longest run of consecutive ranks in `flushCards`: flushExtract finds a flush of every
// length up to it.
std::size_t longestRun(const std::vector<int>& flushCards) {
  std::size_t longest = 0;
  std::size_t run = 0;
  for (std::size_t k = 0; k < flushCards.size(); ++k) {
    run = k > 0 && rankOf(flushCards[k]) == rankOf(flushCards[k - 1]) + 1 ? run + 1 : 1;
    longest = std::max(longest, run);
  }
  return longest;
}

// flushExtract's flushes of `length` cards from the hand's material (which it changes).
std::vector<std::vector<int>> flushesOfLength(const std::vector<int>& spare,
                                              std::vector<int>& flushCards, std::size_t length) {
  if (flushCards.size() < length) return {};

  std::vector<std::vector<int>> candidates;
  for (std::size_t start = 0; start + length <= flushCards.size(); ++start) {
    bool consecutive = true;
    for (std::size_t k = start + 1; k < start + length && consecutive; ++k) {
      consecutive = rankOf(flushCards[k]) == rankOf(flushCards[k - 1]) + 1;
    }
    if (consecutive) {
      candidates.emplace_back(flushCards.begin() + static_cast<std::ptrdiff_t>(start),
                              flushCards.begin() + static_cast<std::ptrdiff_t>(start + length));
    }
  }
  if (candidates.empty()) return {};

  // Add back the other suits of every flush rank, so weights see what a flush leaves behind.
  const std::size_t flushRanks = flushCards.size();
  for (std::size_t k = 0; k < flushRanks; ++k) {
    const int card = flushCards[k];
    for (int other : spare) {
      if (other != card && rankOf(other) == rankOf(card)) flushCards.push_back(other);
    }
  }
  sortCard(flushCards);

  std::vector<int> weights;
  weights.reserve(candidates.size());
  std::vector<int> left;
  for (std::vector<int>& candidate : candidates) {
    // The flush ends on the best suit of its top rank.
    const int topRank = rankOf(candidate.back());
    for (int card : flushCards) {
      if (rankOf(card) == topRank) candidate.back() = std::max(candidate.back(), card);
    }
    // What the flush leaves once its flushes, threes and pairs are played too.
    left.assign(flushCards.begin(), flushCards.end());
    walkCardsOut(left, candidate);
    walkFlushesOut(left);
    groupsOut(left, 3, true);
    groupsOut(left, 2, false);
    weights.push_back(singleWeight(left));
  }

  for (std::size_t i = 0; i < candidates.size(); ++i) {
    for (std::size_t j = i + 1; j < candidates.size(); ++j) {
      if (weights[j] < weights[i]) {
        std::swap(weights[i], weights[j]);
        std::swap(candidates[i], candidates[j]);
      }
    }
  }
  return candidates;
}

}  // namespace

int longestFlush(const std::vector<int>& baseCards) {
  if (const std::optional<cards::Mask> hand = cards::asMask(baseCards)) {
    return masks::longestFlush(*hand);
  }
  std::vector<int> spare;
  std::vector<int> flushCards;
  flushMaterial(baseCards, spare, flushCards);
  return static_cast<int>(longestRun(flushCards));
}

std::vector<std::vector<int>> flushExtract(const std::vector<int>& baseCards, int lenght) {
  if (lenght <= 0) return {};
  if (const std::optional<cards::Mask> hand = cards::asMask(baseCards)) {
    return listsOf(masks::flushExtract(*hand, lenght));
  }
  std::vector<int> spare;
  std::vector<int> flushCards;
  flushMaterial(baseCards, spare, flushCards);
  return flushesOfLength(spare, flushCards, static_cast<std::size_t>(lenght));
}

std::vector<int> bestLongestFlush(const std::vector<int>& baseCards, int maxLength) {
  if (const std::optional<cards::Mask> hand = cards::asMask(baseCards)) {
    return cards::listOf(masks::bestLongestFlush(*hand, maxLength));
  }
  std::vector<int> spare;
  std::vector<int> flushCards;
  flushMaterial(baseCards, spare, flushCards);
  const auto longest =
      std::min(static_cast<std::ptrdiff_t>(longestRun(flushCards)), std::ptrdiff_t{maxLength});
  if (longest <= 0) return {};
  std::vector<std::vector<int>> flushes =
      flushesOfLength(spare, flushCards, static_cast<std::size_t>(longest));
  return flushes.empty() ? std::vector<int>() : std::move(flushes.front());
}

}  // namespace TLUtils
