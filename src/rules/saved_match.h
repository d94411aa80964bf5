#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/random.h"
#include "rules/public_view.h"

class TLGame;

// The whole match record as it stands between two moves: every field that changes in a match,
// so that a record restored from it plays on exactly as the original. Seats are named, never
// pointed at; a seat field that holds none holds no name. Field names are the record's own.
//
//   SavedMatch saved = game.saveMatch();            // after any accepted move
//   if (auto problem = fresh.restoreMatch(saved))   // a record with the same four seats
//     logging::error("Not restored: {}", *problem);
//
// The record's own fields that never change at this table (the stake, the timeout, the seats'
// names, nicknames and bot flags, their money) are not part of it: a snapshot is restored into
// a record set up by the table, and must name the same seats in the same order.
using SeatName = std::optional<std::string>;

struct SavedSeat {
  std::string name;
  std::vector<int> hand;
  int point = 0;
  int total = 0;
  int rank = -1;
  bool isBanneds = false;
  bool isDead = false;
  bool isCardTest = false;
  bool operator==(const SavedSeat&) const = default;
};

struct SavedPigKill {
  SeatName victim;
  SeatName killer;
  float pigBase = 0;
  float cacheBase = 0;
  int multi = 1;
  bool isActive = false;
  bool operator==(const SavedPigKill&) const = default;
};

struct SavedMatch {
  std::vector<SavedSeat> seats;  // seat order
  std::vector<int> cards;        // the deck left to deal (empty once dealt)
  bool isPlaying = false;
  SeatName waitForPlayer;
  bool firstBlood = true;
  bool forceDuel = true;
  int minCard = 1;
  std::vector<int> currentCard;
  SavedPigKill pigKillInfo;
  SeatName lastStandPlayer;
  SeatName lastTurn;
  std::vector<int> freeRanks;
  std::vector<std::string> lastRank;
  std::vector<std::string> ranks;  // the previous match's finishing order
  std::vector<int> cardWin;
  bool isLastFirstBlood = true;
  int countBig = 4;
  std::vector<PublicMove> history;  // every accepted play and pass since the deal
  std::size_t roundStart = 0;       // where the current round begins in `history`
  RandomState random;               // the record's source: the shuffle, the deal, the bot

  bool operator==(const SavedMatch&) const = default;
};

// What makes `saved` unfit to be restored into `game`, in one line; none when it fits: the same
// seats, real card ids that share the deck out once, sorted hands of at most 13, seat names
// that name seats, a turn that names a seat with cards while a match is in play, the table's
// combination as the last play, places within the table's, points and stakes a match can
// reach, a random state that can be read; and then every rule a live match keeps
// (rules/match_invariants.h), so that a save no play reaches is refused.
std::optional<std::string> problemWith(const SavedMatch& saved, const TLGame& game);
