#include "rules/hand_split.h"

#include <algorithm>

#include "rules/card_id.h"
#include "rules/tl_utils.h"

namespace TLUtils {
namespace {

using cards::isPig;
using cards::rankOf;

// Returns `source` without the positions flagged in `marked`.
std::vector<int> withoutMarked(const std::vector<int>& source, const std::vector<bool>& marked) {
  std::vector<int> rest;
  rest.reserve(source.size());
  for (std::size_t i = 0; i < source.size(); ++i) {
    if (!marked[i]) rest.push_back(source[i]);
  }
  return rest;
}

// Closes a run of positions: a long enough run takes its top rank's highest card in place of
// the one it holds and is marked for removal; a shorter run is dropped.
void closeRun(const std::vector<int>& source, std::vector<std::size_t>& run, std::size_t minimum,
              std::vector<bool>& marked) {
  if (run.size() >= minimum) {
    std::size_t last = run.back();
    while (last + 1 < source.size() && rankOf(source[last + 1]) == rankOf(source[last])) ++last;
    run.back() = last;
    for (std::size_t position : run) marked[position] = true;
  }
  run.clear();
}

bool sameRankRun(const std::vector<int>& cards, std::size_t from, std::size_t length) {
  for (std::size_t k = 1; k < length; ++k) {
    if (rankOf(cards[from + k]) != rankOf(cards[from])) return false;
  }
  return true;
}

// Removes groups of `size` equal ranks, scanning on from the same place after each removal.
std::vector<int> removeGroups(const std::vector<int>& baseCards, std::size_t size, bool skipPigs) {
  std::vector<int> rest = baseCards;
  std::size_t i = 0;
  while (i + size - 1 < rest.size()) {
    if (skipPigs && isPig(rest[i])) {
      ++i;
    } else if (sameRankRun(rest, i, size)) {
      rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i),
                 rest.begin() + static_cast<std::ptrdiff_t>(i + size));
    } else {
      ++i;
    }
  }
  return rest;
}

}  // namespace

std::vector<int> removePig(const std::vector<int>& baseCards) {
  std::vector<int> rest = baseCards;
  while (!rest.empty() && isPig(rest.back())) rest.pop_back();
  return rest;
}

std::vector<int> removeFourKind(const std::vector<int>& baseCards) {
  return removeGroups(baseCards, 4, false);
}

std::vector<int> removeThreeKind(const std::vector<int>& baseCards) {
  return removeGroups(baseCards, 3, true);
}

std::vector<int> removePair(const std::vector<int>& baseCards) {
  return removeGroups(baseCards, 2, false);
}

std::vector<int> removeSingle(const std::vector<int>& baseCards) {
  std::vector<int> rest = baseCards;
  std::size_t i = 0;
  while (i + 1 < rest.size()) {
    if (rankOf(rest[i]) == rankOf(rest[i + 1])) {
      i += 2;
    } else {
      rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  return rest;
}

std::vector<int> removeFlush(const std::vector<int>& baseCards) {
  std::vector<bool> marked(baseCards.size(), false);
  std::vector<std::size_t> run;
  for (std::size_t i = 0; i < baseCards.size(); ++i) {
    if (isPig(baseCards[i])) continue;
    if (!run.empty()) {
      const int lastRank = rankOf(baseCards[run.back()]);
      if (rankOf(baseCards[i]) == lastRank) continue;  // each rank gives its lowest card
      if (rankOf(baseCards[i]) > lastRank + 1) closeRun(baseCards, run, 3, marked);
    }
    run.push_back(i);
  }
  closeRun(baseCards, run, 3, marked);
  return withoutMarked(baseCards, marked);
}

std::vector<int> removeDoubleFlush(const std::vector<int>& baseCards) {
  const std::size_t count = baseCards.size();
  std::vector<bool> marked(count, false);
  std::vector<std::size_t> run;
  auto pairStartsAt = [&](std::size_t i) {
    return i + 1 < count && rankOf(baseCards[i + 1]) == rankOf(baseCards[i]);
  };
  std::size_t i = 0;
  while (i < count) {
    if (isPig(baseCards[i])) {
      ++i;
      continue;
    }
    if (!run.empty()) {
      const int topRank = rankOf(baseCards[run.back()]);
      if (rankOf(baseCards[i]) == topRank) {  // a third or fourth card of the top rank
        ++i;
        continue;
      }
      if (rankOf(baseCards[i]) > topRank + 1) {
        closeRun(baseCards, run, 6, marked);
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
  closeRun(baseCards, run, 6, marked);
  return withoutMarked(baseCards, marked);
}

std::vector<int> subList(const std::vector<int>& baseCards, const std::vector<int>& subCard) {
  std::vector<int> rest = baseCards;
  for (int card : subCard) {
    auto found = std::find(rest.begin(), rest.end(), card);
    if (found != rest.end()) rest.erase(found);
  }
  return rest;
}

int singleWeight(const std::vector<int>& baseCards) {
  int sum = 0;
  for (int card : baseCards) sum += card;
  return static_cast<int>(baseCards.size()) * 1000 - 1000 - sum;
}

std::vector<std::vector<int>>& cleanList(const std::vector<int>& inputCards,
                                         std::vector<std::vector<int>>& baseList) {
  std::erase_if(baseList, [&](std::vector<int>& candidate) {
    std::vector<int> table = inputCards;
    return !checkCardValid(table, candidate);
  });
  return baseList;
}

std::vector<std::vector<int>> flushExtract(const std::vector<int>& baseCards, int lenght) {
  if (lenght <= 0) return {};
  const auto length = static_cast<std::size_t>(lenght);

  // Cards not already committed to pigs, four of a kinds or double flushes.
  const std::vector<int> spare = removeDoubleFlush(removeFourKind(removePig(baseCards)));
  // One card per rank of every flush of the spare cards.
  std::vector<int> flushCards = subList(spare, removeFlush(spare));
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
  const std::vector<int> flushRanksOnly = flushCards;
  for (int card : flushRanksOnly) {
    for (int other : spare) {
      if (other != card && rankOf(other) == rankOf(card)) flushCards.push_back(other);
    }
  }
  sortCard(flushCards);

  std::vector<int> weights;
  weights.reserve(candidates.size());
  for (std::vector<int>& candidate : candidates) {
    // The flush ends on the best suit of its top rank.
    const int topRank = rankOf(candidate.back());
    for (int card : flushCards) {
      if (rankOf(card) == topRank) candidate.back() = std::max(candidate.back(), card);
    }
    weights.push_back(
        singleWeight(removePair(removeThreeKind(removeFlush(subList(flushCards, candidate))))));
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

}  // namespace TLUtils
