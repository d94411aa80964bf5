#pragma once

#include <cstdint>
#include <vector>

#include "bot/bot_move.h"
#include "rules/card_mask.h"

class Random;
struct PublicView;

// How the strong bot's own seat plays inside its playouts, where the default bot's rule plays
// it by default: the same rule, with the habits of a player who counts cards. It reads only
// what that seat could know at that point of the match: its hand, the table, who played it,
// each seat's card count and which cards are still out (every card no seat has played).
//
//   OwnSituation situation{.hand = hand, .table = table, .outside = mask, ...};
//   BotMove move = decideOwnMove(situation, random);
//
// Beside the rule it
// - takes a sure finish: a play no card still out can beat, after which the hand goes out
//   by leading such plays and then one last play (also when answering);
// - answers whenever the match lets it, breaking a combination if it must, where the rule
//   would pass: the lowest answer, a bomb only when nothing else beats the table, and
//   against a seat left with one card the highest;
// - does not lead a single another card can beat to a seat left with one card (a
//   combination, else its highest single), nor such a pair to a seat left with two.
struct OwnSituation {
  const std::vector<int>& hand;   // sorted
  const std::vector<int>& table;  // sorted; empty when the seat leads
  bool firstBlood = false;
  bool isLastFirstBlood = false;
  int minCard = 0;
  std::uint64_t outside = 0;  // bit i: card i is in another seat's hand
  int fewestOther = 13;       // cards of the other seat holding the fewest (still in play)
  int tableOwnerCards = 13;   // cards of the seat whose play is on the table
  // Play by a plan of the whole hand (bot/hand_plan.h) in place of the rule's habits.
  bool plan = false;
};

BotMove decideOwnMove(const OwnSituation& situation, Random& random);
// The same as a mask (0 for a pass), for a hand of distinct cards: a playout's moves build no
// list.
cards::Mask decideOwnPlay(const OwnSituation& situation, Random& random);
// The same from a seat's view, as a bot of its own would play it.
BotMove ownMoveFor(const PublicView& view, Random& random, bool plan = false);

// Can a combination made of the `outside` cards beat `play` (a sorted, legal combination)?
bool beatableFrom(const std::vector<int>& play, std::uint64_t outside);
