#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class Random;

// The shuffle, the deal's draws, and what a dealt hand holds. Each draw takes the index-th entry
// left of a list, as erasing it from the list would, without moving the rest on every draw. The
// fuzzer leaves this file untraced: its branches follow the seed alone, never a move.
namespace cards {

// The positions 0 to count - 1 of a list, less those drawn so far.
class Undrawn {
 public:
  explicit Undrawn(std::size_t count);
  Undrawn(const Undrawn&) = delete;
  Undrawn& operator=(const Undrawn&) = delete;
  // Marks the index-th position left as drawn and returns it; index is below the count left.
  std::size_t take(std::size_t index);
  // Drops the drawn positions of `list` (count long), keeping the order of the rest.
  void keepUndrawn(std::vector<int>& list) const;

 private:
  // One word for every 64 positions: in place for a deck (every deal makes two), on the heap
  // for longer lists.
  std::array<std::uint64_t, 3> inPlace_{};
  std::vector<std::uint64_t> onHeap_;
  std::uint64_t* words_;
  std::size_t wordCount_;
};

// Fills `deck` with the 52 ids in the order drawn: draw i takes the random.range(0, 52 - i)-th
// smallest id not yet placed.
void shuffleDeck(Random& random, std::vector<int>& deck);

// Deals from `deck` in turns, one card to each hand in turn for `turns` turns or until the deck
// is empty; each draw takes the random.range(0, left)-th card left. What is left keeps its
// order; the cards each hand got are added to it, and each hand is then sorted ascending. The
// hands are distinct lists.
void dealInTurns(Random& random, std::vector<int>& deck,
                 const std::vector<std::vector<int>*>& hands, int turns);

// What a sorted hand holds, by rank: how many ranks it has four of, the longest run of
// consecutive ranks below the 2s with two or more cards each, and how many ranks it has an odd
// number of. A four of a kind needs the first, a double flush a run of three, and the pairs
// take all but one card exactly when one rank is odd, so the instant-win check takes a hand
// short of them not apart for them (every deal checks all four hands). Any other list (out of
// order, ids outside the deck) is not `known`, and is taken apart.
struct RankCounts {
  bool known = true;
  int fours = 0;
  int pairRun = 0;
  int odd = 0;
};
RankCounts countRanks(const std::vector<int>& hand);

}  // namespace cards
