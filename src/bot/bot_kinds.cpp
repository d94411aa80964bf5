#include "bot/bot_kinds.h"

#include "bot/default_bot.h"
#include "rules/tl_game.h"

void StrongMatchBot::moveFor(TLGame& game, TLPlayer& seat) {
  const BotMove move = bot_.decide(game.publicView(seat));
  const std::vector<std::uint8_t> bytes = move.bytes();
  game.logicMakeMove(seat.name, bytes, move.isPass(), false);
}

std::unique_ptr<MatchBot> makeBot(BotKind kind, const StrongBotOptions& strongOptions) {
  if (kind == BotKind::Strong) return std::make_unique<StrongMatchBot>(strongOptions);
  return std::make_unique<DefaultBot>();
}
