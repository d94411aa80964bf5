#include "rules/deck_draw.h"

#include <algorithm>
#include <array>
#include <bit>

#include "base/random.h"
#include "rules/card_id.h"

namespace cards {
namespace {

// How many positions a byte of a word holds.
constexpr std::array<std::uint8_t, 256> kLeftInByte = [] {
  std::array<std::uint8_t, 256> table{};
  for (std::size_t byte = 0; byte < table.size(); ++byte) {
    table[byte] = static_cast<std::uint8_t>(std::popcount(byte));
  }
  return table;
}();

// Ascending order: through a mask of the cards for distinct ids of the deck, by insertion for
// anything else.
void sortAscending(std::vector<int>& list) {
  std::uint64_t held = 0;
  bool distinct = true;
  for (int card : list) {
    const std::uint64_t bit = isValid(card) ? std::uint64_t{1} << card : 0;
    distinct = bit != 0 && (held & bit) == 0;
    if (!distinct) break;
    held |= bit;
  }
  if (distinct) {
    for (int& card : list) {
      card = std::countr_zero(held);
      held &= held - 1;
    }
    return;
  }
  for (std::size_t i = 1; i < list.size(); ++i) {
    const int card = list[i];
    std::size_t at = i;
    for (; at > 0 && list[at - 1] > card; --at) list[at] = list[at - 1];
    list[at] = card;
  }
}

}  // namespace

Undrawn::Undrawn(std::size_t count) : wordCount_((count + 63) / 64) {
  if (wordCount_ > inPlace_.size()) onHeap_.resize(wordCount_);
  words_ = wordCount_ > inPlace_.size() ? onHeap_.data() : inPlace_.data();
  std::fill(words_, words_ + wordCount_, ~std::uint64_t{0});
  if (count % 64 != 0) words_[wordCount_ - 1] = (std::uint64_t{1} << (count % 64)) - 1;
}

std::size_t Undrawn::take(std::size_t index) {
  std::size_t word = 0;
  while (word + 1 < wordCount_ && index >= static_cast<std::size_t>(std::popcount(words_[word]))) {
    index -= static_cast<std::size_t>(std::popcount(words_[word]));
    ++word;
  }
  // Whole bytes of positions left below it are passed by their count, the rest one at a time.
  const std::uint64_t bits = words_[word];
  std::size_t shift = 0;
  while (shift < 56 && index >= kLeftInByte[(bits >> shift) & 0xFF]) {
    index -= kLeftInByte[(bits >> shift) & 0xFF];
    shift += 8;
  }
  std::uint64_t above = bits >> shift << shift;
  for (; index > 0; --index) above &= above - 1;  // clears the positions left below it
  const auto bit = static_cast<std::size_t>(std::countr_zero(above));
  words_[word] &= ~(std::uint64_t{1} << bit);
  return word * 64 + bit;
}

void Undrawn::keepUndrawn(std::vector<int>& list) const {
  std::size_t kept = 0;
  for (std::size_t position = 0; position < list.size(); ++position) {
    if ((words_[position / 64] >> (position % 64)) & 1) list[kept++] = list[position];
  }
  list.resize(kept);
}

void shuffleDeck(Random& random, std::vector<int>& deck) {
  deck.clear();
  deck.reserve(kDeckSize);
  Undrawn ids(kDeckSize);
  for (int left = kDeckSize; left > 0; --left) {
    deck.push_back(static_cast<int>(ids.take(static_cast<std::size_t>(random.range(0, left)))));
  }
}

void dealInTurns(Random& random, std::vector<int>& deck,
                 const std::vector<std::vector<int>*>& hands, int turns) {
  std::size_t left = deck.size();
  Undrawn positions(left);
  const auto perHand = static_cast<std::size_t>(std::max(turns, 0));
  for (std::vector<int>* hand : hands) hand->reserve(hand->size() + perHand);
  for (int turn = 0; turn < turns; ++turn) {
    for (std::vector<int>* hand : hands) {
      if (left == 0) break;
      const int index = random.range(0, static_cast<int>(left));
      hand->push_back(deck[positions.take(static_cast<std::size_t>(index))]);
      --left;
    }
  }
  positions.keepUndrawn(deck);
  for (std::vector<int>* hand : hands) sortAscending(*hand);
}

RankCounts countRanks(const std::vector<int>& hand) {
  constexpr RankCounts kUnknown{false, 4, kRanks, 0};
  std::array<int, 16> perRank{};
  RankCounts counts;
  for (std::size_t i = 0; i < hand.size(); ++i) {
    const int rank = rankOf(hand[i]);
    if (rank < 0 || rank >= static_cast<int>(perRank.size())) return kUnknown;
    if (i > 0 && hand[i] < hand[i - 1]) return kUnknown;
    const int held = ++perRank[static_cast<std::size_t>(rank)];
    if (held == 4) ++counts.fours;
  }
  int run = 0;
  for (int rank = 0; rank < static_cast<int>(perRank.size()); ++rank) {
    const int held = perRank[static_cast<std::size_t>(rank)];
    run = rank < kPigRank && held >= 2 ? run + 1 : 0;
    counts.pairRun = std::max(counts.pairRun, run);
    counts.odd += held % 2;
  }
  return counts;
}

}  // namespace cards
