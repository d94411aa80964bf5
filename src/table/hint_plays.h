#pragma once

#include <optional>
#include <vector>

#include "bot/bot_move.h"
#include "rules/public_view.h"

// The plays the hint offers the view's seat, in the order it offers them: the bot's choice
// first (the strong bot's, when it answered with a play, else the default bot's), then every
// other play the match would accept now, from low to high: by kind (singles, pairs, three of a
// kinds, flushes from the shortest, double flushes, four of a kinds), then by the top card.
// Empty when the seat can play nothing; the first play's 3 of spades rule holds for each.
std::vector<std::vector<int>> hintPlays(const PublicView& view,
                                        const std::optional<BotMove>& strongChoice);
