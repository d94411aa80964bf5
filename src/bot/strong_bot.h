#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <stop_token>

#include "bot/bot_move.h"
#include "bot/hand_sampler.h"
#include "rules/public_view.h"

// The strong bot: it decides from a PublicView alone, so it knows exactly what a player at the
// table knows.
//
// A play that empties its hand is made at once. Otherwise it grows a tree of its own moves over
// guessed deals of the unseen cards (bot/info_set_search.h): a node is what the seat will have
// seen at its turn, the other seats play the default bot's choice on each deal, and below the
// tree the match is played out, the seat's own moves by the default bot's rule with a card
// counter's habits (bot/own_policy.h), from what it would know there. (The exact search of
// its own line on the guessed deal, bot/endgame_search.h, is an option, off: it plays as if
// it saw the guessed cards.) It plays the move the tree tried most. The guesses are drawn by how
// well they explain what the other seats played and passed so far, with each seat's habit of
// playing otherwise learned from the match (bot/hand_sampler.h). Without the tree
// (StrongBotOptions::tree) every candidate is valued by such playouts alone, the candidates
// sharing the same deals and the weaker half dropped after each share of the budget
// (successive halving), never a move that has won every deal so far; a tie goes to the move
// that leaves fewer cards, then fewer lone ones. The search runs in bounded steps
// (bot/strong_search.h); decide() runs it to its end.
//
//   StrongBot bot({.seed = 42});                  // fixed playouts: the same view, the same move
//   BotMove move = bot.decide(game.publicView(*game.waitForPlayer));
//   game.logicMakeMove(game.waitForPlayer->name, move.bytes(), move.isPass(), false);
struct StrongBotOptions {
  // Given: every decision plays `playouts` playouts from a random source seeded with it, the
  // view's seat and the number of moves made so far, so the result never depends on the
  // machine's speed. Without it a decision runs for `timeBudget` with a random seed.
  std::optional<std::uint64_t> seed;
  // The fixed count stands in for the window's time budget: the most whose slowest decisions
  // (99 in 100 of tl_bench's match positions, the count following each decision's cost as
  // shipped) still end within 100 ms on the development machine. It rises only as a decision
  // gets cheaper: at 2,800 the 99th percentile took 72-74 ms and the slowest 103-106 ms on the
  // quiet machine, at 3,200 121 and 156-158 ms.
  int playouts = 2800;
  // Given a seed, spend the fixed amount where the decisions are, as the window's time budget
  // does: `playouts` is then the count of a decision as costly as the match's first ones, and a
  // cheaper one (fewer cards held: shorter playouts) gets as many more as its cost allows, at
  // most `maxWorkShare` times as many. The count depends only on the cards the view shows held,
  // so the same view and seed still give the same move; its slowest decisions cost more than
  // `playouts` fixed ones (at 1,600 on the quiet machine: the 99th percentile 65-67 ms against
  // 37-54, the slowest 97 against 39-57), which is why `playouts` is set for this form. Off
  // (the simulator's `strong-count`): every decision plays `playouts`. On, paired deal by deal
  // against the fixed 1,600 on 2,000 rotated matches against three default bots: +0.65 points
  // of first places (+0.11 to +1.19) on seed 1, +0.15 (-0.54 to +0.84) on seed 2.
  bool fixedWork = true;
  int maxWorkShare = 16;
  std::chrono::milliseconds timeBudget{100};
  // Weight of a point against a first place in a playout's result.
  double pointWeight = 0.01;
  // With this many cards or fewer at its turn in a playout, the seat's own moves on that deal
  // are searched exactly (bot/endgame_search.h), up to `endgameNodes` of its decisions, instead
  // of played by its playout rule. The moves the search makes count against the budget as
  // playouts of the length a playout from the view has. 0 cards: no endgame search, the
  // default: the search sees the guessed deal as if it were the real one, so it overrates the
  // moves whose follow-up needs the hidden cards, and once the own policy plays the seat it
  // costs first places, below the tree as without it.
  int endgameCards = 0;
  int endgameNodes = 300;
  // Grow a tree of the seat's own later decisions over what it will have seen
  // (bot/info_set_search.h): `playouts` iterations, a new guessed deal every
  // `iterationsPerGuess` of them, UCB1 with `treeExploration`; the move tried most is played.
  // Off: every candidate is valued by playouts alone, the weaker half dropped after each share
  // of the budget.
  bool tree = true;
  double treeExploration = 0.7;
  // A new guess every iteration took 52.65 % of first places over 4,000 rotated matches
  // against three default bots where every 4 took 51.15 %, at about twice the guessing.
  int iterationsPerGuess = 1;
  // The tree's nodes are positions as they decide the seat's choice (its hand, the table and
  // who played it, who has passed, every seat's count), shared by every line that reaches
  // them, instead of every move since the view (the simulator's `strong-exact`): 52.10 % of
  // first places over 10,000 rotated matches of seed 1 against three default bots, averaging
  // -3.84 points, where every move since the view took 51.55 % and -3.95.
  bool treeSharedNodes = true;
  // The seat's own moves in a playout (below the tree, before the endgame search) follow
  // bot/own_policy.h; false: the default bot's rule.
  bool ownPolicy = true;
  // That policy plays by a plan of the whole hand (bot/hand_plan.h): the fewest tricks to give
  // up, counting what wins the lead back. Off until it measures better (`strong-plan`).
  bool planPolicy = false;
  // Another seat whose chance of a move off the default bot's rule, as the guesses learned it
  // by the end of their first steps, is at least this, and comes to two of its decisions or
  // more, plays bot/own_policy.h in the playouts too (its replies below the tree included), as
  // a player stronger than the default bot; the rest play the rule. A default bot's chance
  // sits at the guesses' floor (0.01) nearly always, so it keeps the rule; strong-1 seats
  // mostly read 0.08 to 0.5. 0: every other seat plays the rule.
  double strongerSeatChance = 0.05;
  // How the guessed deals follow the public history. On a time budget the steps before the
  // first guess stop at about a third of it.
  HandSamplerOptions guesses{};
};

class StrongBot {
 public:
  explicit StrongBot(StrongBotOptions options = {}) : options_(options) {}

  // The move for view.seat, which should be the seat to move (otherwise a pass, which the match
  // ignores). A stop request ends the search within a millisecond with the best move so far.
  BotMove decide(const PublicView& view, std::stop_token stop = {}) const;

  const StrongBotOptions& options() const { return options_; }

 private:
  StrongBotOptions options_;
};
