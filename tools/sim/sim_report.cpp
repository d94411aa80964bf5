#include "sim/sim_report.h"

#include <fmt/format.h>

namespace sim {
namespace {

constexpr const char* kSeatNames[kSeatCount] = {"One", "Two", "Three", "Four"};

constexpr TLWhiteWinType kInstantKinds[] = {
    TLWhiteWinType::TU_QUY_HEO,
    TLWhiteWinType::SAU_DOI,
    TLWhiteWinType::NAM_DOI_THONG,
    TLWhiteWinType::DONG_MAU,
    TLWhiteWinType::SANH_RONG,
    TLWhiteWinType::TU_QUY_BA,
    TLWhiteWinType::BA_BON_DOI_THONG_CO_BA,
};

double perSecond(const SimResult& result) {
  return result.seconds > 0 ? static_cast<double>(result.totals.matches) / result.seconds : 0.0;
}

double averagePoints(const SimTotals& totals, int seat) {
  return totals.matches > 0
             ? static_cast<double>(totals.points[seat]) / static_cast<double>(totals.matches)
             : 0.0;
}

std::int64_t instantCount(const SimTotals& totals, TLWhiteWinType kind) {
  const auto found = totals.instantWins.find(kind);
  return found == totals.instantWins.end() ? 0 : found->second;
}

}  // namespace

nlohmann::ordered_json reportJson(const SimResult& result) {
  const SimTotals& totals = result.totals;
  nlohmann::ordered_json out;
  out["seed"] = result.options.seed;
  out["matches"] = totals.matches;
  out["moves"] = totals.moves;
  out["seconds"] = result.seconds;
  out["matches_per_second"] = perSecond(result);
  out["wins"] = nlohmann::ordered_json::array();
  out["avg_points"] = nlohmann::ordered_json::array();
  for (int seat = 0; seat < kSeatCount; ++seat) {
    out["wins"].push_back(totals.wins[seat]);
    out["avg_points"].push_back(averagePoints(totals, seat));
  }
  out["instant_win_matches"] = totals.instantWinMatches;
  out["instant_wins"] = nlohmann::ordered_json::object();
  for (TLWhiteWinType kind : kInstantKinds) {
    out["instant_wins"][whiteWinName(kind)] = instantCount(totals, kind);
  }
  out["pig_kills"] = totals.pigKills;
  out["pig_kill_points"] = totals.pigKillPoints;
  out["caught"] = totals.caught;
  out["longest_match_moves"] = totals.longestMatchMoves;
  out["longest_match"] = totals.longestMatch;
  out["violations"] = result.violation ? 1 : 0;
  if (result.violation) {
    out["violation"] = {{"match", result.violation->match},
                        {"what", result.violation->what},
                        {"replay", replayCommand(result.options.seed, result.violation->match)}};
  }
  return out;
}

std::string reportText(const SimResult& result) {
  const SimTotals& totals = result.totals;
  std::string text;
  auto line = [&](const std::string& row) { text += row + '\n'; };
  line(fmt::format("matches            {}", totals.matches));
  line(fmt::format("moves              {}", totals.moves));
  line(fmt::format("matches per second {:.0f} ({:.3f} s, {} thread(s), seed {})", perSecond(result),
                   result.seconds, result.options.threads, result.options.seed));
  line("seat     wins   average points");
  for (int seat = 0; seat < kSeatCount; ++seat) {
    line(fmt::format("{:<6} {:>6} {:>16.3f}", kSeatNames[seat], totals.wins[seat],
                     averagePoints(totals, seat)));
  }
  line(fmt::format("instant wins       {} matches", totals.instantWinMatches));
  for (TLWhiteWinType kind : kInstantKinds) {
    line(fmt::format("  {:<24} {}", whiteWinName(kind), instantCount(totals, kind)));
  }
  line(fmt::format("pig kills          {} ({} points moved)", totals.pigKills,
                   totals.pigKillPoints));
  line(fmt::format("caught seats       {}", totals.caught));
  line(fmt::format("longest match      {} moves (match {})", totals.longestMatchMoves,
                   totals.longestMatch));
  if (result.violation) {
    line(fmt::format("VIOLATION in match {} (seed {}): {}", result.violation->match,
                     result.options.seed, result.violation->what));
    line("replay with: " + replayCommand(result.options.seed, result.violation->match));
  } else {
    line("violations         0");
  }
  return text;
}

std::string replayCommand(std::uint64_t seed, std::int64_t match) {
  return fmt::format("tienlen-sim --replay {} --match {}", seed, match);
}

std::string matchText(const MatchOutcome& outcome) {
  std::string text =
      fmt::format("{} moves{}\n", outcome.moves, outcome.instantWin ? ", instant win" : "");
  for (int seat = 0; seat < kSeatCount; ++seat) {
    text += fmt::format("{:<6} {:>4} points{}{}\n", kSeatNames[seat], outcome.points[seat],
                        outcome.won[seat] ? "  won" : "",
                        outcome.instantKinds[seat] != TLWhiteWinType::NONE
                            ? std::string(" (") + whiteWinName(outcome.instantKinds[seat]) + ")"
                            : std::string());
  }
  text += fmt::format("pig kills {} ({} points), caught seats {}\n", outcome.pigKills,
                      outcome.pigKillPoints, outcome.caught);
  if (outcome.violation) text += "VIOLATION: " + *outcome.violation + '\n';
  return text;
}

}  // namespace sim
