#pragma once

#include <cstdint>

// The fixed amounts of coin the game pays and charges.
struct GameDefine {
  static constexpr std::int64_t MONEY_WATCH_VIDEO = 3'000'000;  // a finished rewarded video
  static constexpr std::int64_t MONEY_DEFAULT = 5'000'000;      // a new user's balance
  static constexpr std::int64_t MONEY_JOIN_TABLE = 1'000'000;   // the fee of a new match
};
