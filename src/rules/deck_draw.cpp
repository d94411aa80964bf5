#include "rules/deck_draw.h"

#include <algorithm>
#include <array>
#include <bit>

#include "base/random.h"
#include "rules/card_id.h"

namespace cards {
namespace {

// Where the n-th set bit of a byte is (n = 0 to 7): kSelectInByte[n][byte].
constexpr std::array<std::array<std::uint8_t, 256>, 8> kSelectInByte = [] {
  std::array<std::array<std::uint8_t, 256>, 8> table{};
  for (std::size_t byte = 0; byte < 256; ++byte) {
    std::size_t n = 0;
    for (std::uint8_t bit = 0; bit < 8; ++bit) {
      if ((byte >> bit) & 1) table[n++][byte] = bit;
    }
  }
  return table;
}();

// The position of the n-th set bit of `bits` (n below the count of set bits), without a loop:
// the bytes' running counts side by side in one word, the byte holding it found by comparing
// them all with n at once, the bit in that byte by the table. Every draw of a deal is one.
std::size_t selectBit(std::uint64_t bits, std::size_t n) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
  std::uint64_t counts = bits - ((bits >> 1) & 0x5555555555555555ULL);
  counts = (counts & 0x3333333333333333ULL) + ((counts >> 2) & 0x3333333333333333ULL);
  counts = (counts + (counts >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  const std::uint64_t upTo = counts * kOnes;  // byte i: the set bits of bytes 0 to i
  // The high bit of byte i is set where n is at least the count up to byte i: the bytes wholly
  // below the one holding the bit. Their number, times 8, is where that byte starts.
  const std::uint64_t below = (((n * kOnes) | kHighs) - upTo) & kHighs;
  const auto start = static_cast<unsigned>((((below >> 7) * kOnes) >> 53) & ~std::uint64_t{7});
  const std::size_t inByte = n - (((upTo << 8) >> start) & 0xFF);
  return start + kSelectInByte[inByte][(bits >> start) & 0xFF];
}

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
  const std::size_t bit = selectBit(words_[word], index);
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
  deck.resize(kDeckSize);
  Undrawn ids(kDeckSize);
  for (int placed = 0; placed < kDeckSize; ++placed) {
    const int index = random.range(0, kDeckSize - placed);
    deck[static_cast<std::size_t>(placed)] =
        static_cast<int>(ids.take(static_cast<std::size_t>(index)));
  }
}

void dealInTurns(Random& random, std::vector<int>& deck,
                 const std::vector<std::vector<int>*>& hands, int turns) {
  const std::size_t left = deck.size();
  const std::size_t seats = hands.size();
  const auto perHand = static_cast<std::size_t>(std::max(turns, 0));
  const std::size_t total = std::min(left, perHand * seats);
  // Each hand's room is made first and its cards written in place: the first `extra` hands get
  // one card more when the deck runs out in the middle of a turn.
  const std::size_t full = seats == 0 ? 0 : total / seats;
  const std::size_t extra = seats == 0 ? 0 : total % seats;
  for (std::size_t seat = 0; seat < seats; ++seat) {
    hands[seat]->resize(hands[seat]->size() + full + (seat < extra ? 1 : 0));
  }
  Undrawn positions(left);
  std::size_t drawn = 0;
  for (std::size_t turn = 0; drawn < total; ++turn) {
    for (std::size_t seat = 0; seat < seats && drawn < total; ++seat, ++drawn) {
      std::vector<int>& hand = *hands[seat];
      const std::size_t got = full + (seat < extra ? 1 : 0);
      const int index = random.range(0, static_cast<int>(left - drawn));
      hand[hand.size() - got + turn] = deck[positions.take(static_cast<std::size_t>(index))];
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
