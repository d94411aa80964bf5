#pragma once

#include <cstdint>
#include <memory>

#include "bot/strong_bot.h"
#include "rules/match_bot.h"

// The kinds of computer player: the default bot (bot/default_bot.h) and the strong bot, and
// the strong bot's first generation (no tree, no endgame search, guesses under the fixed soft
// model),
// kept so the simulator can measure one against the other, and the strong bot's own policy in
// its playouts (bot/own_policy.h) as a bot of its own, no search, so the simulator can measure
// the policy cheaply; the strong bot with its tree's nodes as every move since the view
// instead of shared by position (StrongBotOptions::treeSharedNodes off), a variant to
// measure; and the policy that plays by a plan of the whole hand alone, and the strong bot with it in
// its playouts (StrongBotOptions::planPolicy), variants to measure; and the strong bot with
// the same seeded count at every decision (StrongBotOptions::fixedWork off), as it was before
// the count followed each decision's cost, kept for the record. All make their moves
// through logicMakeMove like every seat.
enum class BotKind {
  Default,
  Strong,
  StrongFirst,
  OwnPolicy,
  StrongExact,
  PlanPolicy,
  StrongPlan,
  StrongCount
};

// The strong bot's options as its first generation played with them.
StrongBotOptions firstGeneration(StrongBotOptions options);
// Whether a kind searches: the strong bot, its first generation or one of its variants.
bool isStrongKind(BotKind kind);
// The strong bot's options a strong kind plays with, from `options` (seed, playouts, budget).
StrongBotOptions strongOptionsOf(BotKind kind, StrongBotOptions options);

// The strong bot as a match's bot: the whole search runs on the calling thread, from the seat's
// PublicView. A window runs it on StrongBotWorker instead, so the frame loop never waits.
class StrongMatchBot final : public MatchBot {
 public:
  explicit StrongMatchBot(StrongBotOptions options = {}) : options_(options) {}
  void moveFor(TLGame& game, TLPlayer& seat) override;

  // Every search it made so far: playouts, and time on the calling thread.
  std::int64_t playouts() const { return playouts_; }
  double seconds() const { return seconds_; }

 private:
  StrongBotOptions options_;
  std::int64_t playouts_ = 0;
  double seconds_ = 0;
};

// A bot of the given kind for TLGame::setBot; `strongOptions` shape only a strong one.
//   const std::unique_ptr<MatchBot> bot = makeBot(BotKind::Strong);
//   game.setBot(bot.get());  // processForBot now searches
std::unique_ptr<MatchBot> makeBot(BotKind kind, const StrongBotOptions& strongOptions = {});
