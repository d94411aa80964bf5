#pragma once

#include <memory>

#include "bot/strong_bot.h"
#include "rules/match_bot.h"

// The two kinds of computer player: the default bot (bot/default_bot.h) and the strong bot.
// Both make their moves through logicMakeMove like every seat.
enum class BotKind { Default, Strong };

// The strong bot as a match's bot: the whole search runs on the calling thread, from the seat's
// PublicView. A window runs it on StrongBotWorker instead, so the frame loop never waits.
class StrongMatchBot final : public MatchBot {
 public:
  explicit StrongMatchBot(StrongBotOptions options = {}) : bot_(options) {}
  void moveFor(TLGame& game, TLPlayer& seat) override;

 private:
  StrongBot bot_;
};

// A bot of the given kind for TLGame::setBot; `strongOptions` shape only a strong one.
//   const std::unique_ptr<MatchBot> bot = makeBot(BotKind::Strong);
//   game.setBot(bot.get());  // processForBot now searches
std::unique_ptr<MatchBot> makeBot(BotKind kind, const StrongBotOptions& strongOptions = {});
