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

StrongBotOptions firstGeneration(StrongBotOptions options) {
  options.tree = false;
  options.endgameCards = 0;
  options.ownPolicy = false;
  options.strongerSeatChance = 0;
  options.guesses.learnOffModel = false;
  options.guesses.offModelChance = 0.1;
  options.guesses.burnIn = 800;
  options.guesses.stepsPerGuess = 8;
  return options;
}

void StrongMatchBot::moveFor(TLGame& game, TLPlayer& seat) {
  const auto start = std::chrono::steady_clock::now();
  const PublicView view = game.publicView(seat);
  BotMove move;
  if (view.isMyTurn()) {
    StrongSearch search(options_, view);
    while (!search.step(options_.timeBudget)) {
    }
    move = search.result();
    playouts_ += search.playoutsPlayed();
  }
  seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::vector<std::uint8_t> bytes = move.bytes();
  game.logicMakeMove(seat.name, bytes, move.isPass(), false);
}

std::unique_ptr<MatchBot> makeBot(BotKind kind, const StrongBotOptions& strongOptions) {
  switch (kind) {
    case BotKind::Strong:
      return std::make_unique<StrongMatchBot>(strongOptions);
    case BotKind::StrongFirst:
      return std::make_unique<StrongMatchBot>(firstGeneration(strongOptions));
    case BotKind::OwnPolicy:
      return std::make_unique<OwnPolicyBot>(false);
    case BotKind::PlanPolicy:
      return std::make_unique<OwnPolicyBot>(true);
    case BotKind::StrongPlan: {
      StrongBotOptions plan = strongOptions;
      plan.planPolicy = true;
      return std::make_unique<StrongMatchBot>(plan);
    }
    case BotKind::StrongShared: {
      StrongBotOptions shared = strongOptions;
      shared.treeSharedNodes = true;
      return std::make_unique<StrongMatchBot>(shared);
    }
    case BotKind::Default:
      break;
  }
  return std::make_unique<DefaultBot>();
}
