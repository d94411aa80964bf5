#pragma once

// A card is an int from 0 to 51: rank index id / 4 (0 = 3 ... 11 = A, 12 = 2), suit id % 4
// (0 = spades, 1 = clubs, 2 = diamonds, 3 = hearts). Id order is single-card strength order.
namespace cards {

inline constexpr int kDeckSize = 52;
inline constexpr int kRanks = 13;
inline constexpr int kHandSize = 13;
inline constexpr int kThreeOfSpades = 0;
inline constexpr int kFirstPig = 48;  // 2 of spades; every 2 is a "pig"
inline constexpr int kPigRank = 12;

constexpr bool isValid(int id) { return id >= 0 && id < kDeckSize; }
constexpr int rankOf(int id) { return id / 4; }
constexpr int suitOf(int id) { return id % 4; }
constexpr bool isPig(int id) { return id >= kFirstPig; }
constexpr bool isRed(int id) { return suitOf(id) >= 2; }

}  // namespace cards
