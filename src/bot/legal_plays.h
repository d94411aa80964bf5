#pragma once

#include <vector>

#include "rules/card_mask.h"

// Every combination a hand can play: singles, pairs, three and four of a kinds, flushes of
// every length and double flushes of every length.
//
// Inside a flush or a double flush only the top rank's suits change what the play beats; the
// ranks below it are played with their lowest cards, which leaves the hand its higher cards of
// those ranks and so is never worse. Every other combination is listed with every choice of
// suits. Plays are sorted; the list is grouped by kind, shortest first.
std::vector<std::vector<int>> legalPlays(const std::vector<int>& hand);

// The same plays in the same order as masks, into `plays` (emptied first; its room is reused,
// so a caller that keeps it allocates nothing once it has grown).
void listLegalPlays(cards::Mask hand, std::vector<cards::Mask>& plays);
