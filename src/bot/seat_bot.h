#pragma once

#include <memory>

#include "bot/strong_bot.h"

class TLGame;
class TLPlayer;

// The two kinds of computer player, behind one door so a table or the simulator can seat
// either: the default bot, which plays TLGame::processForBot, and the strong bot, which
// searches from the seat's PublicView. Both move through logicMakeMove like every seat.
enum class BotKind { Default, Strong };

class SeatBot {
 public:
  virtual ~SeatBot() = default;
  virtual BotKind kind() const = 0;
  // Makes the move for `seat` when it is that seat's turn; otherwise does nothing. Runs the
  // whole decision on the calling thread (a window runs the strong one on StrongBotWorker).
  virtual void play(TLGame& game, TLPlayer& seat) = 0;
};

// A bot of the given kind; `strongOptions` only shape a strong one.
std::unique_ptr<SeatBot> makeBot(BotKind kind, const StrongBotOptions& strongOptions = {});
