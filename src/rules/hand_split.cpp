#include "rules/hand_split.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "rules/card_id.h"
#include "rules/tl_utils.h"

// The bot takes hands apart on every move it weighs (and the strong bot on every move of every
// playout), so each split works in place on one copy of its argument, with its bookkeeping on the
// stack for anything up to a deck.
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

}  // namespace

// Each *Out below does to `cards` what the remove* of the same kind returns.

void pigsOut(std::vector<int>& cards) {
  while (!cards.empty() && isPig(cards.back())) cards.pop_back();
}

// Keeps the cards that pair with their neighbour, two by two, and what is left at the end.
void singlesOut(std::vector<int>& cards) {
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

void flushesOut(std::vector<int>& cards) {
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

void doubleFlushesOut(std::vector<int>& cards) {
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

void cardsOut(std::vector<int>& cards, const std::vector<int>& subCard) {
  for (int card : subCard) {
    auto found = std::find(cards.begin(), cards.end(), card);
    if (found != cards.end()) cards.erase(found);
  }
}

void fourKindsOut(std::vector<int>& cards) { groupsOut(cards, 4, false); }
void threeKindsOut(std::vector<int>& cards) { groupsOut(cards, 3, true); }
void pairsOut(std::vector<int>& cards) { groupsOut(cards, 2, false); }

namespace {

template <class Out, class... Args>
std::vector<int> copyWithout(const std::vector<int>& baseCards, Out out, const Args&... args) {
  std::vector<int> rest = baseCards;
  out(rest, args...);
  return rest;
}

}  // namespace

std::vector<int> removePig(const std::vector<int>& baseCards) {
  return copyWithout(baseCards, pigsOut);
}

std::vector<int> removeFourKind(const std::vector<int>& baseCards) {
  return copyWithout(baseCards, groupsOut, std::size_t{4}, false);
}

std::vector<int> removeThreeKind(const std::vector<int>& baseCards) {
  return copyWithout(baseCards, groupsOut, std::size_t{3}, true);
}

std::vector<int> removePair(const std::vector<int>& baseCards) {
  return copyWithout(baseCards, groupsOut, std::size_t{2}, false);
}

std::vector<int> removeSingle(const std::vector<int>& baseCards) {
  return copyWithout(baseCards, singlesOut);
}

std::vector<int> removeFlush(const std::vector<int>& baseCards) {
  return copyWithout(baseCards, flushesOut);
}

std::vector<int> removeDoubleFlush(const std::vector<int>& baseCards) {
  return copyWithout(baseCards, doubleFlushesOut);
}

std::vector<int> subList(const std::vector<int>& baseCards, const std::vector<int>& subCard) {
  return copyWithout(baseCards, cardsOut, subCard);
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

// What the flushes of a hand are made of: `spare`, the cards not already committed to pigs,
// four of a kinds or double flushes, and `flushCards`, one card per rank of every flush of them.
void flushMaterial(const std::vector<int>& baseCards, std::vector<int>& spare,
                   std::vector<int>& flushCards) {
  spare = baseCards;
  pigsOut(spare);
  groupsOut(spare, 4, false);
  doubleFlushesOut(spare);
  flushCards = spare;
  std::vector<int> notInFlushes = spare;
  flushesOut(notInFlushes);
  cardsOut(flushCards, notInFlushes);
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
    cardsOut(left, candidate);
    flushesOut(left);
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
  std::vector<int> spare;
  std::vector<int> flushCards;
  flushMaterial(baseCards, spare, flushCards);
  return static_cast<int>(longestRun(flushCards));
}

std::vector<std::vector<int>> flushExtract(const std::vector<int>& baseCards, int lenght) {
  if (lenght <= 0) return {};
  std::vector<int> spare;
  std::vector<int> flushCards;
  flushMaterial(baseCards, spare, flushCards);
  return flushesOfLength(spare, flushCards, static_cast<std::size_t>(lenght));
}

std::vector<int> bestLongestFlush(const std::vector<int>& baseCards, int maxLength) {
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
