/*
 * Turns a BotKind into a bot and makes the moves of the searching and policy-only bots. makeBot
 * picks the class, and for a strong kind strongOptionsOf first adjusts the caller's options. In a
 * turn, a bot reads the seat's PublicView, computes a BotMove from it and hands its bytes to
 * logicMakeMove.
 */
#include "bot/bot_kinds.h"

#include <chrono>

#include "bot/default_bot.h"
#include "bot/own_policy.h"
#include "bot/strong_search.h"
#include "rules/tl_game.h"

namespace {

class OwnPolicyBot final : public MatchBot {
 public:
  explicit OwnPolicyBot(bool plan) : plan_(plan) {}
  void moveFor(TLGame& game, TLPlayer& seat) override {
    const BotMove move = ownMoveFor(game.publicView(seat), game.random(), plan_);
    const std::vector<std::uint8_t> bytes = move.bytes();
    game.logicMakeMove(seat.name, bytes, move.isPass(), false);
  }

 private:
  bool plan_;
};

}  // namespace

// Works on its own copy; fields not set here, such as timeBudget, keep the caller's values.
StrongBotOptions firstGeneration(StrongBotOptions options) {
  options.tree = false;
  options.endgameCards = 0;
  options.ownPolicy = false;
  options.strongerSeatChance = 0;
  options.guesses.learnOffModel = false;
  options.guesses.offModelChance = 0.1;
  options.guesses.burnIn = 800;
  options.guesses.stepsPerGuess = 8;
  options.fixedWork = false;
  return options;
}

void StrongMatchBot::moveFor(TLGame& game, TLPlayer& seat) {
  const auto start = std::chrono::steady_clock::now();
  const PublicView view = game.publicView(seat);
  BotMove move;
  // When it is not the seat's turn, no search runs and the empty move is submitted as a pass.
  if (view.isMyTurn()) {
    StrongSearch search(options_, view);
    // The work happens inside step, which is called with the time budget until it reports the end.
    while (!search.step(options_.timeBudget)) {
    }
    move = search.result();
    playouts_ += search.playoutsPlayed();
  }
  // Counts building the view and the search, but not the match's handling of the move.
  seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::vector<std::uint8_t> bytes = move.bytes();
  game.logicMakeMove(seat.name, bytes, move.isPass(), false);
}

// Tests by exclusion: a new kind counts as strong, and makeBot gives it a StrongMatchBot, unless
// it is listed here.
bool isStrongKind(BotKind kind) {
  return kind != BotKind::Default && kind != BotKind::OwnPolicy && kind != BotKind::PlanPolicy;
}

StrongBotOptions strongOptionsOf(BotKind kind, StrongBotOptions options) {
  switch (kind) {
    case BotKind::StrongFirst:
      return firstGeneration(options);
    case BotKind::StrongExact:
      options.treeSharedNodes = false;
      break;
    case BotKind::StrongPlan:
      options.planPolicy = true;
      break;
    case BotKind::StrongCount:
      options.fixedWork = false;
      break;
    case BotKind::Strong:
    case BotKind::OwnPolicy:
    case BotKind::PlanPolicy:
    case BotKind::Default:
      break;
  }
  return options;
}

std::unique_ptr<MatchBot> makeBot(BotKind kind, const StrongBotOptions& strongOptions) {
  if (kind == BotKind::OwnPolicy) return std::make_unique<OwnPolicyBot>(false);
  if (kind == BotKind::PlanPolicy) return std::make_unique<OwnPolicyBot>(true);
  if (isStrongKind(kind)) {
    return std::make_unique<StrongMatchBot>(strongOptionsOf(kind, strongOptions));
  }
  return std::make_unique<DefaultBot>();
}
