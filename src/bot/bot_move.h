#pragma once

#include <cstdint>
#include <vector>

// A bot's answer for the seat to move: the cards to play, or a pass.
struct BotMove {
  std::vector<int> cards;  // sorted; empty for a pass

  bool isPass() const { return cards.empty(); }
  // One byte per card id, as TLGame::logicMakeMove takes a move.
  std::vector<std::uint8_t> bytes() const { return {cards.begin(), cards.end()}; }
  bool operator==(const BotMove&) const = default;
};
