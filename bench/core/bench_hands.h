#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <vector>

#include "base/random.h"
#include "bot/default_bot.h"
#include "rules/tl_game.h"

// Fixed inputs for the core benchmarks: seeded random 13-card hands, and a four-bot table.
namespace bench {

inline constexpr std::uint64_t kHandSeed = 20261223;
inline constexpr std::size_t kHandCount = 64;

// kHandCount sorted 13-card hands, each the first 13 cards of a seeded shuffle.
inline const std::vector<std::vector<int>>& seededHands() {
  static const std::vector<std::vector<int>> hands = [] {
    Random random(kHandSeed);
    std::vector<std::vector<int>> out;
    for (std::size_t i = 0; i < kHandCount; ++i) {
      std::vector<int> deck(52);
      std::iota(deck.begin(), deck.end(), 0);
      for (int k = 51; k > 0; --k) std::swap(deck[k], deck[random.range(0, k + 1)]);
      std::vector<int> hand(deck.begin(), deck.begin() + 13);
      std::sort(hand.begin(), hand.end());
      out.push_back(std::move(hand));
    }
    return out;
  }();
  return hands;
}

// A table as the controller sets it up, every seat a bot, with a seeded random source.
struct BotTable {
  TLGame game{100, 10};
  Random random;

  explicit BotTable(std::uint64_t seed) : random(seed) {
    const char* names[] = {"One", "Two", "Three", "Four"};
    for (int i = 0; i < 4; ++i) {
      game.addPlayer(std::make_unique<TLPlayer>(names[i], names[i], i + 1, 100, i, true));
    }
    game.setRandom(random);
    game.setBot(&defaultBot());
  }

  // Plays one whole match; returns the number of bot decisions it took.
  int playMatch() {
    int decisions = 0;
    game.startGame();
    while (game.isPlaying) {
      game.processForBot(game.waitForPlayer);
      ++decisions;
    }
    return decisions;
  }
};

}  // namespace bench
