/*
 * Turns a SimResult, or a single MatchOutcome, into output: reportJson builds one ordered JSON
 * object and reportText builds lines for a person, both from the same SimTotals. The two share
 * small helpers for rates, seat averages and instant-win counts, so a figure is worked out alike
 * in each. A run stores no means or intervals; they are derived here from the counts, sums and
 * sums of squares in KindTotals. When the run holds a violation, both forms end with the command
 * from replayCommand that plays that match again.
 */
#include "sim/sim_report.h"

#include <fmt/format.h>

#include <cmath>

namespace sim {
namespace {

// Row labels by seat index, in the order of the names SimTable passes to its players.
constexpr const char* kSeatNames[kSeatCount] = {"One", "Two", "Three", "Four"};

// The order in which both forms list instant wins. A kind left out here would still count in the
// instant-win matches but get no row of its own.
constexpr TLWhiteWinType kInstantKinds[] = {
    TLWhiteWinType::TU_QUY_HEO,
    TLWhiteWinType::SAU_DOI,
    TLWhiteWinType::NAM_DOI_THONG,
    TLWhiteWinType::DONG_MAU,
    TLWhiteWinType::SANH_RONG,
    TLWhiteWinType::TU_QUY_BA,
    TLWhiteWinType::BA_BON_DOI_THONG_CO_BA,
};

// The two-sided 95% point of the normal distribution: an interval reaches this many standard
// errors to each side.
constexpr double kZ95 = 1.959964;

// Works from running sums, so no single value has to be kept. For the values 1 and 3 the count is
// 2, the sum 4 and the squares 10: the mean is 2, the sample variance (10 - 2 * 4) / 1 = 2, the
// standard error 1, and the interval about 0.04 to 3.96. No values at all give an Estimate of
// zeros.
Estimate meanOf(std::int64_t count, std::int64_t sum, std::int64_t squares) {
  if (count <= 0) return {};
  const double n = static_cast<double>(count);
  const double mean = static_cast<double>(sum) / n;
  // One value shows no spread and n - 1 would be zero, so the interval shrinks to the value
  // itself.
  if (count == 1) return {mean, mean, mean};
  // When the values are all equal, rounding can leave the difference just below zero; without the
  // floor the square root would be NaN.
  const double variance = std::max(0.0, (static_cast<double>(squares) - n * mean * mean) / (n - 1));
  const double half = kZ95 * std::sqrt(variance / n);
  return {mean, mean - half, mean + half};
}

nlohmann::ordered_json interval(const Estimate& estimate) {
  return nlohmann::ordered_json::array({estimate.low, estimate.high});
}

// Writes only options that change how a given match plays and that differ from their defaults. The
// thread count and the number of matches are left out because neither alters what a match deals or
// how it goes.
std::string optionsText(const SimOptions& options) {
  std::string text;
  if (options.bots != kAllDefault) {
    text += " --bots ";
    for (std::size_t seat = 0; seat < kSeatCount; ++seat) {
      text += (seat > 0 ? "," : "") + std::string(kindName(options.bots[seat]));
    }
  }
  if (options.rotate) text += " --rotate";
  // Compared with a fresh SimOptions rather than a number, so a changed default needs no edit
  // here.
  if (options.playouts != SimOptions{}.playouts) {
    text += fmt::format(" --playouts {}", options.playouts);
  }
  return text;
}

double perSecond(const SimResult& result) {
  return result.seconds > 0 ? static_cast<double>(result.totals.matches) / result.seconds : 0.0;
}

double averagePoints(const SimTotals& totals, int seat) {
  return totals.matches > 0
             ? static_cast<double>(totals.points[seat]) / static_cast<double>(totals.matches)
             : 0.0;
}

// Playouts a second of one thread's time in strong decisions.
double strongPerSecond(const SimResult& result) {
  return result.strongSeconds > 0
             ? static_cast<double>(result.totals.strongPlayouts) / result.strongSeconds
             : 0.0;
}

// A kind that never won has no entry in the map, so it is looked up without inserting and reads as
// 0.
std::int64_t instantCount(const SimTotals& totals, TLWhiteWinType kind) {
  const auto found = totals.instantWins.find(kind);
  return found == totals.instantWins.end() ? 0 : found->second;
}

}  // namespace

// The value is the plain share, while the interval is centred a little towards one half, so the
// two sides are unequal. One first place in 4 seats gives 0.25 with about 0.046 to 0.699. Unlike
// the normal approximation, it keeps some width at a share of 0 or 1.
Estimate firstShare(const KindTotals& totals) {
  if (totals.seats <= 0) return {};
  const double n = static_cast<double>(totals.seats);
  const double share = static_cast<double>(totals.firsts) / n;
  const double z2 = kZ95 * kZ95;
  const double centre = (share + z2 / (2 * n)) / (1 + z2 / n);
  const double half = kZ95 * std::sqrt(share * (1 - share) / n + z2 / (4 * n * n)) / (1 + z2 / n);
  return {share, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

Estimate averagePoints(const KindTotals& totals) {
  return meanOf(totals.seats, totals.points, totals.pointSquares);
}

// Divides by the ranked seats, not all seats played: an instant win gives no ranks, and counting
// its zeros would pull the average down.
Estimate averageRank(const KindTotals& totals) {
  return meanOf(totals.ranked, totals.ranks, totals.rankSquares);
}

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
  out["strong_playouts"] = totals.strongPlayouts;
  out["strong_playouts_per_second"] = strongPerSecond(result);
  out["kinds"] = nlohmann::ordered_json::object();
  for (const auto& [kind, kindTotals] : totals.kinds) {
    const Estimate share = firstShare(kindTotals);
    const Estimate points = averagePoints(kindTotals);
    const Estimate rank = averageRank(kindTotals);
    out["kinds"][kindName(kind)] = {
        {"seats_played", kindTotals.seats}, {"firsts", kindTotals.firsts},
        {"first_share", share.value},       {"first_share_ci95", interval(share)},
        {"avg_points", points.value},       {"avg_points_ci95", interval(points)},
        {"avg_rank", rank.value},           {"avg_rank_ci95", interval(rank)}};
  }
  // Either 0 or 1, since a run keeps just the first violation. The totals above then cover the
  // matches before it.
  out["violations"] = result.violation ? 1 : 0;
  if (result.violation) {
    out["violation"] = {{"match", result.violation->match},
                        {"what", result.violation->what},
                        {"replay", replayCommand(result.options, result.violation->match)}};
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
  // Left out when no strong bot played out anything, whereas the JSON form keeps its keys with
  // zeros.
  if (totals.strongPlayouts > 0) {
    line(fmt::format("strong playouts    {} ({:.0f} a second of a thread)", totals.strongPlayouts,
                     strongPerSecond(result)));
  }
  line(
      "bots      seats   firsts  first share (95% CI)   average points (95% CI)  average rank (95% "
      "CI)");
  for (const auto& [kind, kindTotals] : totals.kinds) {
    const Estimate share = firstShare(kindTotals);
    const Estimate points = averagePoints(kindTotals);
    const Estimate rank = averageRank(kindTotals);
    line(fmt::format(
        "{:<8} {:>6} {:>8}  {:.3f} [{:.3f}, {:.3f}]  {:>7.3f} [{:.3f}, {:.3f}]  {:.3f} [{:.3f}, "
        "{:.3f}]",
        kindName(kind), kindTotals.seats, kindTotals.firsts, share.value, share.low, share.high,
        points.value, points.low, points.high, rank.value, rank.low, rank.high));
  }
  if (result.violation) {
    line(fmt::format("VIOLATION in match {} (seed {}): {}", result.violation->match,
                     result.options.seed, result.violation->what));
    line("replay with: " + replayCommand(result.options, result.violation->match));
  } else {
    line("violations         0");
  }
  return text;
}

// For seed 7, match 12 and rotation with the other options at their defaults, this gives
// "tienlen-sim --replay 7 --match 12 --rotate".
std::string replayCommand(const SimOptions& options, std::int64_t match) {
  return fmt::format("tienlen-sim --replay {} --match {}{}", options.seed, match,
                     optionsText(options));
}

// After a violation the seat rows carry no result, because SimTable copies points, ranks and wins
// only once its checks have passed; the moves and pig kills are still those counted.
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
