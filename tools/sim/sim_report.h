#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "sim/sim_run.h"

// The two forms of a simulator run's result: one JSON object, or lines for a person.
namespace sim {

nlohmann::ordered_json reportJson(const SimResult& result);
std::string reportText(const SimResult& result);
// The command line that plays a match again with its full log.
std::string replayCommand(std::uint64_t seed, std::int64_t match);
// One match's result per seat, for a replay.
std::string matchText(const MatchOutcome& outcome);

}  // namespace sim
