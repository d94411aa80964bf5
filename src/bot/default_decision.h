#pragma once

#include <vector>

#include "bot/bot_move.h"
#include "rules/card_mask.h"

class Random;
struct PublicView;

// The default bot's choice, apart from the match record: it reads only its hand, the table and
// the first-play rule, and draws one coin toss from `random`. TLGame::processForBot plays it;
// the strong bot's playouts let every seat play it.
struct DefaultBotSituation {
  const std::vector<int>& hand;   // sorted
  const std::vector<int>& table;  // sorted; empty when the bot leads
  bool firstBlood = false;
  bool isLastFirstBlood = false;
  int minCard = 0;
};

struct DefaultDecision {
  BotMove move;
  bool heldBackAgainstPig = false;       // a pig was on the table and the coin said wait
  bool noLeadHeldThreeOfSpades = false;  // the first play fell back to the lowest card
};

DefaultDecision decideDefaultMove(const DefaultBotSituation& situation, Random& random);

// The default bot's move in a seat's place, from what that seat can see.
BotMove defaultMoveFor(const PublicView& view, Random& random);

// How likely the default bot is to make each move in a situation: the play it makes when the
// coin against a pig lets it, and whether that coin is tossed (each side has half the chance).
struct DefaultOdds {
  BotMove played;            // a pass when it has nothing to play
  bool mayHoldBack = false;  // a pass has half the chance whatever `played` is
  // The chance of `move` (sorted; empty for a pass): 0, 0.5 or 1.
  double chanceOf(const std::vector<int>& move) const;
};

DefaultOdds defaultMoveOdds(const DefaultBotSituation& situation);

// The same on masks, for a hand of distinct cards in ascending order (every hand a match deals):
// the same choice with nothing allocated. The table is taken as it is.
struct DefaultMaskSituation {
  cards::Mask hand = 0;
  const std::vector<int>& table;  // sorted; empty when the bot leads
  bool firstBlood = false;
  bool isLastFirstBlood = false;
  int minCard = 0;
};

struct DefaultMaskDecision {
  cards::Mask play = 0;  // 0 for a pass
  bool heldBackAgainstPig = false;
  bool noLeadHeldThreeOfSpades = false;
};

DefaultMaskDecision decideDefaultMove(const DefaultMaskSituation& situation, Random& random);

struct DefaultMaskOdds {
  cards::Mask played = 0;
  bool mayHoldBack = false;
  double chanceOf(cards::Mask move) const;  // 0 for a pass
};

DefaultMaskOdds defaultMoveOdds(const DefaultMaskSituation& situation);
