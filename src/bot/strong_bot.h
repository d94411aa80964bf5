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
// For every move the view's seat may make (every legal play the match accepts, and a pass
// where one is allowed) it plays the match out many times on guessed deals of the unseen cards,
// every seat after the move playing the default bot's choice (its own seat also going out at
// once whenever it can), and takes the move with the best average result: first place, then
// points. The guesses are drawn by how well they explain what the other seats played and
// passed so far (bot/hand_sampler.h). Candidates share the same guessed deals, and the weaker
// half is dropped after each share of the budget (successive halving), so the playouts go to
// the moves still in contention.
//
//   StrongBot bot({.seed = 42});                  // fixed playouts: the same view, the same move
//   BotMove move = bot.decide(game.publicView(*game.waitForPlayer));
//   game.logicMakeMove(game.waitForPlayer->name, move.bytes(), move.isPass(), false);
struct StrongBotOptions {
  // Given: every decision plays `playouts` playouts from a random source seeded with it, the
  // view's seat and the number of moves made so far, so the result never depends on the
  // machine's speed. Without it a decision runs for `timeBudget` with a random seed.
  std::optional<std::uint64_t> seed;
  int playouts = 1200;
  std::chrono::milliseconds timeBudget{100};
  // Weight of a point against a first place in a playout's result.
  double pointWeight = 0.01;
  // How the guessed deals follow the public history. On a time budget the steps before the
  // first guess stop at about a third of it.
  HandSamplerOptions guesses{};
};

class StrongBot {
 public:
  explicit StrongBot(StrongBotOptions options = {}) : options_(options) {}

  // The move for view.seat, which should be the seat to move (otherwise a pass, which the match
  // ignores). A stop request ends the search at its next playout with the best move so far.
  BotMove decide(const PublicView& view, std::stop_token stop = {}) const;

  const StrongBotOptions& options() const { return options_; }

 private:
  StrongBotOptions options_;
};
