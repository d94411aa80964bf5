#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "rules/public_view.h"

// The moves of the current deal, with a count of the changes made to them. The list is
// private and only the members below change it, each moving the count, so an observer that
// saw the count unchanged knows the moves are as it last read them without keeping a copy
// (the move fuzzer checks the record after every operation and most operations change no
// move). The count only grows: an assignment moves it too, never copies another list's.
class MoveHistory {
 public:
  MoveHistory() = default;
  MoveHistory(const MoveHistory&) = default;
  MoveHistory& operator=(const MoveHistory& other) { return *this = other.moves_; }
  MoveHistory& operator=(const std::vector<PublicMove>& moves) {
    moves_ = moves;
    ++changes_;
    return *this;
  }

  void push_back(PublicMove move) {
    moves_.push_back(std::move(move));
    ++changes_;
  }
  void clear() {
    moves_.clear();
    ++changes_;
  }

  std::size_t size() const { return moves_.size(); }
  bool empty() const { return moves_.empty(); }
  const std::vector<PublicMove>& moves() const { return moves_; }
  operator const std::vector<PublicMove>&() const { return moves_; }  // NOLINT: a read-only view
  // Moves with every change of the list; equal counts of one list mean the same moves.
  std::uint64_t changes() const { return changes_; }

 private:
  std::vector<PublicMove> moves_;
  std::uint64_t changes_ = 0;
};
