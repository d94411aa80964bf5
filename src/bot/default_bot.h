#pragma once

#include "rules/match_bot.h"

// The game's default bot: the first candidate of bot_choice.h that the match accepts, holding
// back against a pig now and then. It keeps no state between turns.
class DefaultBot final : public MatchBot {
 public:
  void moveFor(TLGame& game, TLPlayer& seat) override;
};

// One instance for every match: stateless, so any number of matches and threads may share it.
//   game.setBot(&defaultBot());
//   game.processForBot(game.waitForPlayer);
MatchBot& defaultBot();
