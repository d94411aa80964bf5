#include "bot/legal_plays.h"

#include <algorithm>
#include <array>

#include "rules/card_id.h"
#include "rules/card_mask.h"

namespace {

using Plays = std::vector<std::vector<int>>;
using ByRank = std::array<std::vector<int>, cards::kRanks>;

constexpr int kHighestRunRank = cards::kPigRank - 1;  // runs stop at the ace
constexpr int kMinRun = 3;

// Every subset of `cards` with `size` elements, in ascending order of the cards.
void subsets(const std::vector<int>& cardList, std::size_t size, std::size_t from,
             std::vector<int>& chosen, Plays& out) {
  if (chosen.size() == size) {
    out.push_back(chosen);
    return;
  }
  for (std::size_t i = from; i < cardList.size(); ++i) {
    chosen.push_back(cardList[i]);
    subsets(cardList, size, i + 1, chosen, out);
    chosen.pop_back();
  }
}

Plays subsetsOf(const std::vector<int>& cardList, std::size_t size) {
  Plays out;
  std::vector<int> chosen;
  subsets(cardList, size, 0, chosen, out);
  return out;
}

void addSameRank(const ByRank& byRank, std::size_t size, Plays& out) {
  for (const std::vector<int>& rank : byRank) {
    if (rank.size() < size) continue;
    for (auto& play : subsetsOf(rank, size)) out.push_back(std::move(play));
  }
}

// Runs of `perRank` cards per rank from rank `low` up to every reachable top rank.
void addRuns(const ByRank& byRank, std::size_t perRank, Plays& out) {
  for (int low = 0; low + kMinRun - 1 <= kHighestRunRank; ++low) {
    std::vector<int> below;  // the lowest cards of the ranks under the top
    for (int top = low; top <= kHighestRunRank; ++top) {
      const std::vector<int>& rank = byRank[top];
      if (rank.size() < perRank) break;
      if (top - low + 1 >= kMinRun) {
        for (const std::vector<int>& topCards : subsetsOf(rank, perRank)) {
          std::vector<int> play = below;
          play.insert(play.end(), topCards.begin(), topCards.end());
          out.push_back(std::move(play));
        }
      }
      below.insert(below.end(), rank.begin(), rank.begin() + static_cast<std::ptrdiff_t>(perRank));
    }
  }
}

// The same on masks. Every subset of `cardSet` with `size` cards added to `chosen`, in the order
// `subsets` lists them.
void maskSubsets(cards::Mask cardSet, int size, cards::Mask chosen, std::vector<cards::Mask>& out) {
  if (size == 0) {
    out.push_back(chosen);
    return;
  }
  for (; cardSet != 0; cardSet &= cardSet - 1) {
    const cards::Mask lowest = cardSet & (~cardSet + 1);
    maskSubsets(cardSet & ~lowest, size - 1, chosen | lowest, out);
  }
}

cards::Mask rankCards(cards::Mask hand, int rank) {
  return hand & (cards::Mask{0xF} << (4 * rank));
}

void addRunMasks(cards::Mask hand, int perRank, std::vector<cards::Mask>& out) {
  for (int low = 0; low + kMinRun - 1 <= kHighestRunRank; ++low) {
    cards::Mask below = 0;  // the lowest cards of the ranks under the top
    for (int top = low; top <= kHighestRunRank; ++top) {
      cards::Mask rank = rankCards(hand, top);
      if (cards::countOf(rank) < perRank) break;
      if (top - low + 1 >= kMinRun) maskSubsets(rank, perRank, below, out);
      for (int k = 0; k < perRank; ++k) {
        below |= rank & (~rank + 1);
        rank &= rank - 1;
      }
    }
  }
}

}  // namespace

void listLegalPlays(cards::Mask hand, std::vector<cards::Mask>& plays) {
  plays.clear();
  for (int size = 1; size <= 4; ++size) {
    for (int rank = 0; rank < cards::kRanks; ++rank) {
      const cards::Mask held = rankCards(hand, rank);
      if (cards::countOf(held) >= size) maskSubsets(held, size, 0, plays);
    }
  }
  addRunMasks(hand, 1, plays);
  addRunMasks(hand, 2, plays);
}

std::vector<std::vector<int>> legalPlays(const std::vector<int>& hand) {
  // A hand without repeats (ids outside the deck are left out either way) is listed on its mask.
  const cards::Mask held = cards::maskOf(hand);
  if (static_cast<std::size_t>(cards::countOf(held)) ==
      static_cast<std::size_t>(std::count_if(hand.begin(), hand.end(), cards::isValid))) {
    std::vector<cards::Mask> masks;
    listLegalPlays(held, masks);
    Plays out;
    out.reserve(masks.size());
    for (cards::Mask play : masks) out.push_back(cards::listOf(play));
    return out;
  }
  ByRank byRank;
  std::vector<int> sorted = hand;
  std::sort(sorted.begin(), sorted.end());
  for (int card : sorted) {
    if (cards::isValid(card)) byRank[cards::rankOf(card)].push_back(card);
  }
  Plays out;
  for (std::size_t size = 1; size <= 4; ++size) addSameRank(byRank, size, out);
  addRuns(byRank, 1, out);
  addRuns(byRank, 2, out);
  return out;
}
