#include "bot/legal_plays.h"

#include <algorithm>
#include <array>

#include "rules/card_id.h"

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

}  // namespace

std::vector<std::vector<int>> legalPlays(const std::vector<int>& hand) {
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
