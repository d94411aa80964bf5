#pragma once

class TLGame;
class TLPlayer;

// Who moves for a bot seat. The match record names the call (`TLGame::processForBot`) and checks
// whose turn it is; the choice itself lives above the rules, in the bot, which gives a match its
// bot with `TLGame::setBot` (the default one is `defaultBot()` of bot/default_bot.h). So the
// rules build, link and play a whole match with no bot at all.
class MatchBot {
 public:
  virtual ~MatchBot() = default;

  // Makes the move of `seat`, the seat whose turn it is, through `game.logicMakeMove`.
  virtual void moveFor(TLGame& game, TLPlayer& seat) = 0;
};
