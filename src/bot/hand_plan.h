#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "rules/card_id.h"

// The cards still out of a seat's sight, by rank: what can still beat its plays.
struct OutsideCards {
  std::array<int, cards::kRanks> count{};
  std::array<int, cards::kRanks> highest{};  // highest card of the rank still out, or -1
  std::uint64_t mask = 0;
};
OutsideCards outsideCardsOf(std::uint64_t mask);

// Can a combination made of the outside cards beat a combination of `type` (TLUtils' card
// types), `size` cards and top card `top`?
bool beatableShape(int type, int size, int top, const OutsideCards& out);

// One combination of a plan: `per` cards of each rank from `low` to `high` (one rank for a
// single, pair, three or four of a kind; three ranks or more for a flush or a double flush).
struct PlanCombo {
  std::int8_t low = 0;
  std::int8_t high = 0;
  std::int8_t per = 1;
  std::int8_t type = 0;  // TLUtils' card type
  std::int8_t top = 0;   // its highest card
  bool winner = false;   // nothing still out beats it: leading it keeps the lead
};

// The hand cut into combinations so that it goes out in the fewest tricks it has to give up:
// every combination something still out can beat (a loser) needs a lead of its own, and every
// one nothing can beat (a winner: the top 2, a bomb, the highest run left) wins a lead back.
// `cost` is losers minus winners, with a little for losers' lowness and for the combinations'
// number, so a cheaper plan goes out sooner. The cut works on a 52-bit mask and per-rank counts
// and allocates nothing.
//
//   const HandPlan plan = planHand(handMask, outsideCardsOf(outsideMask));
//   // plan.combos[0 .. plan.count) cover the hand; plan.losers, plan.winners, plan.cost
struct HandPlan {
  std::array<PlanCombo, cards::kHandSize> combos{};
  int count = 0;
  int losers = 0;
  int winners = 0;
  double cost = 0;
};
HandPlan planHand(std::uint64_t hand, const OutsideCards& out);

// The cards of `combo` in `hand`: inside a run, the lowest card of each rank (the plan counts
// its top so), and every card of the rank for a single rank group.
std::vector<int> comboCards(std::uint64_t hand, const PlanCombo& combo);
