#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rules/tl_game.h"

// What a match record keeps true between two moves, checked from outside. The simulator and the
// move fuzzer run these after every move of the matches they play; a saved match is checked
// with the same functions before it may be resumed, so a save holds exactly the states a live
// match can reach.
//
//   if (invariants::Violation wrong = invariants::checkRecord(game))
//     logging::error("Broken match: {}", *wrong);
namespace invariants {

// What is wrong with a match, in one line; none when everything holds.
using Violation = std::optional<std::string>;

// Whatever state the record is in (in play, settled, after an instant win, before any deal):
// the checks that state calls for, with the cards played taken from the record's history.
Violation checkRecord(const TLGame& game);

// checkRecord, then checkCardsConserved with `heard` as the plays (what a listener heard):
// the verdict of the two in turn, in one walk of the cards when `heard` is the history's own.
Violation checkRecordAndPlays(const TLGame& game, const std::vector<int>& heard);

// Hands plus the cards played since the deal are the 52 ids, each once; hands are sorted.
Violation checkCardsConserved(const TLGame& game, const std::vector<int>& played);
// While a match plays: the turn is with a seat that holds cards and has not passed in this
// round; the table holds a real combination, the round's last play, exactly when a round is under
// way; the seats out of the round are the ones that passed in it; nobody is ranked and every seat
// holds a card; the free places are all the places; points sum to zero; the first-play rule,
// its bound and the count of 2s are what the deal and the plays made them; the pig kill at stake
// is one that plays can build.
Violation checkInPlay(const TLGame& game);
// After a settlement: out of play, every seat ranked 1..4 with one first place that holds no
// card, the places in order, and the points add up to the winner's 3 less two points for every
// card left.
Violation checkSettled(const TLGame& game);
// After an instant win: nobody ranked, points sum to zero, winners gained and the rest lost.
Violation checkInstantWin(const TLGame& game, const std::vector<TLWhiteWinType>& kinds);

// The instant-win kind of every seat's hand, judged under `firstMatchRule` (the value
// `isLastFirstBlood` had at the deal; an instant win sets it again afterwards).
std::vector<TLWhiteWinType> instantWinKinds(const TLGame& game, bool firstMatchRule);

}  // namespace invariants
