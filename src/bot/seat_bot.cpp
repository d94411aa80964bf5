/*
 * Puts both bots behind one interface, each ending in a move given to TLGame. makeBot picks the
 * adapter by kind; the strong one keeps a StrongBot built from its options, while the default one
 * holds no state.
 */
#include "bot/seat_bot.h"

#include "rules/tl_game.h"

namespace {

class DefaultSeatBot final : public SeatBot {
 public:
  BotKind kind() const override { return BotKind::Default; }
  void play(TLGame& game, TLPlayer& seat) override { game.processForBot(&seat); }
};

class StrongSeatBot final : public SeatBot {
 public:
  explicit StrongSeatBot(const StrongBotOptions& options) : bot_(options) {}
  BotKind kind() const override { return BotKind::Strong; }
  void play(TLGame& game, TLPlayer& seat) override {
    // Checked before deciding, so no search is spent on a seat that is not to move.
    if (game.waitForPlayer != &seat) return;
    const BotMove move = bot_.decide(game.publicView(seat));
    const std::vector<std::uint8_t> bytes = move.bytes();
    game.logicMakeMove(seat.name, bytes, move.isPass(), false);
  }

 private:
  StrongBot bot_;
};

}  // namespace

std::unique_ptr<SeatBot> makeBot(BotKind kind, const StrongBotOptions& strongOptions) {
  if (kind == BotKind::Strong) return std::make_unique<StrongSeatBot>(strongOptions);
  return std::make_unique<DefaultSeatBot>();
}
