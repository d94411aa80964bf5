#pragma once

#include <string>
#include <vector>

// What one seat may know of a match: its own hand and everything the whole table has seen.
// The match record builds it (TLGame::publicView); a bot that decides from a view alone cannot
// look at another seat's cards.

// One accepted move, as every seat saw it.
struct PublicMove {
  int seat = 0;            // index in seat order
  std::vector<int> cards;  // sorted; empty for a pass
  bool isPass() const { return cards.empty(); }
  bool operator==(const PublicMove&) const = default;
};

// What the table shows of one seat.
struct PublicSeat {
  std::string name;
  int cardCount = 0;
  bool passed = false;  // out of the current round
  int rank = -1;        // <= 0: not ranked yet
  int point = 0;        // points so far in this match (pig kills move them during play)
  bool operator==(const PublicSeat&) const = default;
};

// The stake of the round's pending pig kill; every play that built it was public.
struct PublicStake {
  int victim = -1;     // seat index; -1 when nothing is at stake
  int killer = -1;     // seat index; -1 until a bomb has killed
  int points = 0;      // what the victim pays when the round closes
  int killerBomb = 0;  // added to the stake if the killer is killed in turn
  bool active = false;
  bool operator==(const PublicStake&) const = default;
};

struct PublicView {
  int seat = -1;                    // whose view this is
  std::vector<int> hand;            // that seat's cards, sorted
  int toMove = -1;                  // whose turn it is; -1 when no match is in play
  std::vector<int> table;           // the combination to beat, sorted; empty when a round begins
  int lastStander = -1;             // who played it (at a round's start: who won the last round)
  std::vector<PublicMove> history;  // every play and pass since the deal, in order
  std::vector<PublicSeat> seats;    // in seat order, which is turn order
  bool firstPlay = false;           // the next play is the first of the match
  bool threeOfSpadesRule = false;   // the first play must hold a card not above firstPlayBound
  int firstPlayBound = 0;
  PublicStake stake;

  bool operator==(const PublicView&) const = default;

  bool isMyTurn() const { return toMove >= 0 && toMove == seat; }
  bool leads() const { return table.empty(); }
  // A pass is refused while leading and before the first play (both play the lowest card).
  bool mayPass() const { return !leads() && !firstPlay; }
  // Would the match take this play (sorted or not) from this seat, if it were its turn?
  bool acceptsPlay(const std::vector<int>& cards) const;
};

// A play's cards: at least one, each a real id, named once, and held in `hand`.
bool holdsEachOnce(const std::vector<int>& hand, const std::vector<int>& cards);

// The play holds a card not above `firstPlayBound`, as the first play of a match under the
// 3 of spades rule must; such a play is the match's first.
bool holdsFirstPlayBound(const std::vector<int>& play, int firstPlayBound);

// The acceptance a play must meet beyond being held by its seat: a legal combination that beats
// the table, and, for the first play under the 3 of spades rule, a card not above the bound.
// The match record, its views and the bots all judge plays with this one check.
bool playBeatsTable(const std::vector<int>& table, const std::vector<int>& play,
                    bool firstPlayRuleApplies, int firstPlayBound);
