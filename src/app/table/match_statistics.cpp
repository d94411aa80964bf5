/*
 * Turns a settled match into the user's statistics: a listener on the controller's signal reduces
 * the result to one seat's summary and hands it to UserStats.
 */
#include "app/table/match_statistics.h"

#include "base/log.h"
#include "engine/callback.h"
#include "profile/user_stats.h"
#include "table/tl_controller.h"

MatchSummary summaryOf(const MatchResult& result, std::string_view seat) {
  MatchSummary summary;
  const MatchResult::Seat* own = result.seat(seat);
  if (own == nullptr) {
    logging::error("No seat \"{}\" in the match's result: it counts as played, nothing more", seat);
    return summary;
  }
  summary.instantWin = result.wonAtOnce(seat);
  // A win at the deal counts as first place whatever rank the seat holds.
  summary.firstPlace = own->rank == 1 || summary.instantWin;
  summary.points = own->point;
  for (const MatchResult::PigKill& kill : result.pigKills) {
    if (kill.killer == seat) ++summary.pigKillsMade;
    if (kill.victim == seat) ++summary.pigKillsSuffered;
  }
  return summary;
}

void recordStatisticsOf(TLController& controller) {
  // Tied to the controller, so the listener lasts no longer than the table; UserStats is looked up
  // afresh at each match.
  controller.matchSettled.add(
      Callback<const MatchResult&>::tied(controller, [](const MatchResult& result) {
        if (UserStats* stats = UserStats::Find())
          stats->recordMatch(summaryOf(result, kUserSeatName));
      }));
}
