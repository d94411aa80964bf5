#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One settled match as the player's statistics count it: the user's own seat only.
struct MatchSummary {
  bool firstPlace = false;  // an instant win of the user's is one too
  int points = 0;           // the seat's points in the match
  bool instantWin = false;
  int pigKillsMade = 0;      // settled pig kills with the user as the killer
  int pigKillsSuffered = 0;  // and as the victim
};

// The player's own statistics, stored as one compact JSON text under "KEY_STATS", fields in
// declaration order:
//   {"matchesPlayed":12,"firstPlaces":5,"totalPoints":-8,"currentRun":1,"bestRun":3,
//    "instantWins":1,"pigKillsMade":2,"pigKillsSuffered":1,"highestBalance":9000000}
// Only matches played to their end count; one abandoned by a new game counts nothing and leaves
// the run of first places as it stood.
struct StatsModel {
  std::int64_t matchesPlayed = 0;
  std::int64_t firstPlaces = 0;
  std::int64_t totalPoints = 0;  // the sum of the user's points over the matches counted
  std::int64_t currentRun = 0;   // first places in a row up to the last match counted
  std::int64_t bestRun = 0;
  std::int64_t instantWins = 0;
  std::int64_t pigKillsMade = 0;
  std::int64_t pigKillsSuffered = 0;
  std::int64_t highestBalance = 0;

  void addMatch(const MatchSummary& match);
  // True when `balance` is a new highest.
  bool noteBalance(std::int64_t balance);

  // The share of first places, 0 to 1, and the points a match on average; none before the first
  // match.
  std::optional<double> firstPlaceShare() const;
  std::optional<double> averagePoints() const;

  friend bool operator==(const StatsModel&, const StatsModel&) = default;
};

std::string toJson(const StatsModel& stats);

// What reading a stored text found: a record, or what was wrong with it (for the log).
struct StatsReading {
  std::optional<StatsModel> stats;
  std::string problem;
};

// Reads a stored text strictly: every field must be there as a 64-bit integer, the counts not
// below 0, and the counts must agree with each other (no more first places than matches, no
// more instant wins or a longer run than first places, no current run past the best). Fields it
// does not know are ignored.
StatsReading readStatsRecord(std::string_view text);
