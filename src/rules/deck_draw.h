#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Random;

// The shuffle and the deal's draws. Each draw takes the index-th entry left of a list, as
// erasing it from the list would, without moving the rest on every draw. The fuzzer leaves this
// file untraced: its branches follow the seed alone, never a move.
namespace cards {

// The positions 0 to count - 1 of a list, less those drawn so far.
class Undrawn {
 public:
  explicit Undrawn(std::size_t count);
  // Marks the index-th position left as drawn and returns it; index is below the count left.
  std::size_t take(std::size_t index);
  // Drops the drawn positions of `list` (count long), keeping the order of the rest.
  void keepUndrawn(std::vector<int>& list) const;

 private:
  std::vector<std::uint64_t> words_;
};

// Fills `deck` with the 52 ids in the order drawn: draw i takes the random.range(0, 52 - i)-th
// smallest id not yet placed.
void shuffleDeck(Random& random, std::vector<int>& deck);

// Deals from `deck` in turns, one card to each hand in turn for `turns` turns or until the deck
// is empty; each draw takes the random.range(0, left)-th card left. What is left keeps its
// order; the cards each hand got are added to it, and each hand is then sorted ascending.
void dealInTurns(Random& random, std::vector<int>& deck,
                 const std::vector<std::vector<int>*>& hands, int turns);

}  // namespace cards
