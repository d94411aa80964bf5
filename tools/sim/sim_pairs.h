#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "sim/sim_report.h"
#include "sim/sim_run.h"

// Comparing two runs of the same seed deal by deal. A run lists its matches, one JSON object a
// line (`writeMatchLines`); two such lists of the same seed played the same deals, so the
// difference between two kinds of bot is best read per deal: the kind's share of first places
// (and its average points) over the deal's matches in one run less the same in the other,
// averaged over the deals with its 95% interval. What a deal deals decides much of who wins,
// and that part cancels, so this interval is far tighter than the two runs' own.
namespace sim {

// {"seed":1,"match":5,"deal":2,"kinds":["default","strong",...],"ranks":[..],"points":[..],
//  "won":[..]}: one line for each match of `result`, in match order.
void writeMatchLines(std::ostream& out, const SimResult& result);

// A line as read back: the kinds by their words, so a list written before a kind of bot was
// renamed or removed still reads.
struct ReadMatch {
  std::int64_t match = 0;
  std::int64_t deal = 0;
  std::array<std::string, kSeatCount> kinds;
  std::array<int, kSeatCount> ranks{};
  std::array<int, kSeatCount> points{};
  std::array<bool, kSeatCount> won{};
};
struct MatchList {
  std::uint64_t seed = 0;
  std::vector<ReadMatch> lines;
};
// The lines `writeMatchLines` wrote; empty with `error` filled when one is not such a line or
// the lines are of more than one seed.
std::optional<MatchList> readMatchLines(std::istream& in, std::string& error);

struct PairedFigures {
  std::string kindA;
  std::string kindB;
  std::int64_t deals = 0;  // the deals both runs played with their kind seated
  Estimate shareA, shareB, shareDifference;  // B less A, per deal
  Estimate pointsA, pointsB, pointsDifference;
};
// The figures of kind `kindA` in run `a` against kind `kindB` in run `b`, over the deals both
// played; with no kind given, a run's kind is the one its first match seats in seat 1 (the
// first kind of its `--bots`). Empty with `error` filled when the runs are of two seeds or
// share no deal.
std::optional<PairedFigures> pairedFigures(const MatchList& a, const MatchList& b,
                                           std::optional<std::string> kindA,
                                           std::optional<std::string> kindB, std::string& error);

nlohmann::ordered_json pairedJson(const PairedFigures& figures);
std::string pairedText(const PairedFigures& figures);

}  // namespace sim
