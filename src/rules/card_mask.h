#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <optional>
#include <vector>

#include "rules/card_id.h"

// A set of cards as a 52-bit mask: bit i stands for card id i. A list of distinct deck cards in
// ascending order and its mask say the same thing (the bits read from the lowest are that order),
// so the bot's splits and candidates work on masks for such lists and build no list per step.
namespace cards {

using Mask = std::uint64_t;

inline constexpr Mask kWholeDeck = (Mask{1} << kDeckSize) - 1;
inline constexpr Mask kPigs = Mask{0xF} << (4 * kPigRank);

inline constexpr Mask kRankLows = 0x1111111111111;  // the lowest card of each rank
inline constexpr Mask kPigRankLow = Mask{1} << (4 * kPigRank);

constexpr Mask bitOf(int card) { return Mask{1} << card; }
// Counted in a few word operations: std::popcount is a library call on the plain x86-64 target
// the release build is made for.
constexpr int countOf(Mask cards) {
  cards -= (cards >> 1) & 0x5555555555555555;
  cards = (cards & 0x3333333333333333) + ((cards >> 2) & 0x3333333333333333);
  cards = (cards + (cards >> 4)) & 0x0F0F0F0F0F0F0F0F;
  return static_cast<int>((cards * 0x0101010101010101) >> 56);
}
constexpr int lowestOf(Mask cards) { return std::countr_zero(cards); }        // cards not empty
constexpr int highestOf(Mask cards) { return 63 - std::countl_zero(cards); }  // cards not empty

// Ranks as masks hold one bit a rank, at the bit of its lowest card, so that the next rank is
// four bits up. The ranks holding at least `count` (1 to 4) of the cards:
constexpr Mask ranksHolding(Mask cards, int count) {
  const Mask a = cards;
  const Mask b = cards >> 1;
  const Mask c = cards >> 2;
  const Mask d = cards >> 3;
  const Mask held = count <= 1   ? a | b | c | d
                    : count == 2 ? (a & (b | c | d)) | (b & (c | d)) | (c & d)
                    : count == 3 ? (a & b & (c | d)) | (c & d & (a | b))
                                 : a & b & c & d;
  return held & kRankLows;
}
// Every card of the ranks.
constexpr Mask spreadRanks(Mask ranks) { return ranks * 0xF; }
// The lowest and the highest card of each rank held.
constexpr Mask lowestOfEachRank(Mask cards) {
  const Mask withLower = ((cards << 1) & kRankLows * 0xE) | ((cards << 2) & kRankLows * 0xC) |
                         ((cards << 3) & kRankLows * 0x8);
  return cards & ~withLower;
}
constexpr Mask highestOfEachRank(Mask cards) {
  const Mask withHigher = ((cards >> 1) & kRankLows * 0x7) | ((cards >> 2) & kRankLows * 0x3) |
                          ((cards >> 3) & kRankLows);
  return cards & ~withHigher;
}

// True when `list` holds distinct deck cards in ascending order: the lists a mask stands for.
bool isAscendingSet(const std::vector<int>& list);
// The mask of `list` when it holds distinct deck cards in ascending order; nothing otherwise.
std::optional<Mask> asMask(const std::vector<int>& list);
// The deck cards of `list` (ids outside the deck are left out).
Mask maskOf(const std::vector<int>& list);
// The cards in ascending order.
std::vector<int> listOf(Mask cards);
// `list` becomes the cards in ascending order, in the room it already has.
void assignList(std::vector<int>& list, Mask cards);
int sumOf(Mask cards);  // of the ids

// Plays as masks, in order, with room for one play a card of the deck: no hand's candidates
// come to more (the most are its singles).
class MaskList {
 public:
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Mask operator[](std::size_t i) const { return items_[i]; }
  Mask& operator[](std::size_t i) { return items_[i]; }
  const Mask* begin() const { return items_.data(); }
  const Mask* end() const { return items_.data() + size_; }
  void push_back(Mask play) {
    assert(size_ < items_.size());
    items_[size_++] = play;
  }
  void truncate(std::size_t size) { size_ = std::min(size_, size); }
  // Drops the plays `drop` is true of, keeping the order of the rest.
  template <class Drop>
  void eraseIf(Drop drop) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < size_; ++i) {
      if (!drop(items_[i])) items_[kept++] = items_[i];
    }
    size_ = kept;
  }

 private:
  std::array<Mask, kDeckSize> items_;  // only the first size_ are ever read
  std::size_t size_ = 0;
};

}  // namespace cards

namespace TLUtils {

// checkCardType of the cards in ascending order.
int maskType(cards::Mask cards);

// What checkCardValid(table, play) says of any play given as a mask, with the table sorted and
// classified once for all the plays weighed against it.
class TableToBeat {
 public:
  explicit TableToBeat(const std::vector<int>& table);
  bool beatenBy(cards::Mask play) const;

 private:
  std::size_t size_ = 0;
  int type_ = 0;
  int first_ = 0;  // the sorted table's cards that the comparison reads
  int second_ = 0;
  int last_ = 0;
};

}  // namespace TLUtils
