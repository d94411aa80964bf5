#pragma once

#include <vector>

#include "profile/game_settings.h"

// How the user's hand is laid out: ascending, as dealt (by rank), or grouped by the
// combinations it holds, taken apart with the hand decomposition.
//
// Grouped, the hand reads left to right: singles, pairs, three of a kinds, flushes, double
// flushes, four of a kinds, then the 2s, each kind from low to high. Where flushes and sets
// compete for the same cards, the split with fewer groups wins (flushes first on a tie), so
// 5 5 5 6 7 reads as the flush 5 6 7 and the pair of 5s, not three 5s and two singles.
std::vector<std::vector<int>> combinationGroups(const std::vector<int>& hand);

// The hand's cards in the order `order` lays them out.
std::vector<int> arrangeHand(const std::vector<int>& hand, HandOrder order);
