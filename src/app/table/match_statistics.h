#pragma once

#include <string_view>

#include "profile/stats_model.h"
#include "rules/tl_player.h"
#include "table/match_result.h"

class TLController;

// What a settled match counts for `seat`: played; a first place when it took rank 1 or won at
// once at the deal; its points; the settled pig kills it made and suffered.
MatchSummary summaryOf(const MatchResult& result, std::string_view seat);

// Counts every match the table settles from now on in UserStats, for as long as the table
// lives. A run without UserStats counts nothing.
//
//   recordStatisticsOf(controller);  // once, where the table is built
void recordStatisticsOf(TLController& controller);
