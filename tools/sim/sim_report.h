#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "sim/sim_run.h"

// The two forms of a simulator run's result: one JSON object, or lines for a person.
namespace sim {

nlohmann::ordered_json reportJson(const SimResult& result);
std::string reportText(const SimResult& result);
// The command line that plays a match again with its full log.
std::string replayCommand(const SimOptions& options, std::int64_t match);

// A share of first places with its 95% (Wilson score) interval, and a mean with its 95%
// interval from the normal approximation.
struct Estimate {
  double value = 0;
  double low = 0;
  double high = 0;
};
Estimate firstShare(const KindTotals& totals);
Estimate averagePoints(const KindTotals& totals);
Estimate averageRank(const KindTotals& totals);
// One match's result per seat, for a replay.
std::string matchText(const MatchOutcome& outcome);

}  // namespace sim
