#include "table/hand_order.h"

#include <algorithm>

#include "rules/card_id.h"
#include "rules/hand_split.h"
#include "rules/tl_utils.h"

namespace {

using Groups = std::vector<std::vector<int>>;
using cards::rankOf;

// The kinds in the order the grouped hand shows them.
enum class Kind { Single, Pair, Three, Flush, DoubleFlush, Four, Pigs };

struct Split {
  std::vector<std::pair<Kind, std::vector<int>>> groups;
  void add(Kind kind, std::vector<int> cards) {
    if (!cards.empty()) groups.emplace_back(kind, std::move(cards));
  }
};

// Cuts sorted cards into groups of `size` (sets taken out together stand side by side).
void addSets(Split& split, Kind kind, const std::vector<int>& cards, std::size_t size) {
  for (std::size_t at = 0; at + size <= cards.size(); at += size) {
    split.add(kind, {cards.begin() + static_cast<std::ptrdiff_t>(at),
                     cards.begin() + static_cast<std::ptrdiff_t>(at + size)});
  }
}

// Cuts sorted cards into runs where the ranks stop following each other.
void addRuns(Split& split, Kind kind, const std::vector<int>& cards) {
  std::vector<int> run;
  for (int card : cards) {
    if (!run.empty() && rankOf(card) > rankOf(run.back()) + 1) {
      split.add(kind, run);
      run.clear();
    }
    run.push_back(card);
  }
  split.add(kind, std::move(run));
}

// Takes the flushes out of `rest`, leaving the other cards there.
void takeFlushes(Split& split, std::vector<int>& rest) {
  const std::vector<int> remainder = TLUtils::removeFlush(rest);
  addRuns(split, Kind::Flush, TLUtils::subList(rest, remainder));
  rest = remainder;
}

// Takes the three of a kinds and pairs out of `rest`, leaving the singles there.
void takeSets(Split& split, std::vector<int>& rest) {
  const std::vector<int> withoutThrees = TLUtils::removeThreeKind(rest);
  addSets(split, Kind::Three, TLUtils::subList(rest, withoutThrees), 3);
  const std::vector<int> singles = TLUtils::removePair(withoutThrees);
  addSets(split, Kind::Pair, TLUtils::subList(withoutThrees, singles), 2);
  rest = singles;
}

void addSingles(Split& split, const std::vector<int>& rest) {
  for (int card : rest) split.add(Kind::Single, {card});
}

}  // namespace

Groups combinationGroups(const std::vector<int>& hand) {
  std::vector<int> sorted = hand;
  TLUtils::sortCard(sorted);

  Split bombs;
  std::vector<int> rest = TLUtils::removePig(sorted);
  const std::vector<int> pigs = TLUtils::subList(sorted, rest);
  const std::vector<int> withoutFours = TLUtils::removeFourKind(rest);
  addSets(bombs, Kind::Four, TLUtils::subList(rest, withoutFours), 4);
  rest = TLUtils::removeDoubleFlush(withoutFours);
  addRuns(bombs, Kind::DoubleFlush, TLUtils::subList(withoutFours, rest));

  // Flushes first, or sets first: whichever leaves fewer groups.
  Split flushesFirst = bombs, setsFirst = bombs;
  std::vector<int> afterFlushes = rest, afterSets = rest;
  takeFlushes(flushesFirst, afterFlushes);
  takeSets(flushesFirst, afterFlushes);
  addSingles(flushesFirst, afterFlushes);
  takeSets(setsFirst, afterSets);
  takeFlushes(setsFirst, afterSets);
  addSingles(setsFirst, afterSets);
  Split& chosen = setsFirst.groups.size() < flushesFirst.groups.size() ? setsFirst : flushesFirst;
  chosen.add(Kind::Pigs, pigs);

  std::stable_sort(chosen.groups.begin(), chosen.groups.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return a.second.front() < b.second.front();
  });
  Groups groups;
  for (auto& [kind, cards] : chosen.groups) {
    TLUtils::sortCard(cards);
    groups.push_back(std::move(cards));
  }
  return groups;
}

std::vector<int> arrangeHand(const std::vector<int>& hand, HandOrder order) {
  std::vector<int> arranged;
  if (order == HandOrder::ByRank) {
    arranged = hand;
    TLUtils::sortCard(arranged);
    return arranged;
  }
  for (const std::vector<int>& group : combinationGroups(hand)) {
    arranged.insert(arranged.end(), group.begin(), group.end());
  }
  return arranged;
}
