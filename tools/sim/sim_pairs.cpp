/*
 * Stores a run's matches as JSON lines, reads them back, and compares two such runs deal by deal.
 * The writer and the reader share one set of keys, and each line carries the seed so that runs
 * cannot be mixed unnoticed. The comparison groups each list's seats by deal for one kind, keeps
 * the deals present in both lists, and averages the differences with their intervals. The deal
 * number is what joins the runs, so it means something only when both have the same seed. The JSON
 * and the text are two renderings of the same figures.
 */
#include "sim/sim_pairs.h"

#include <fmt/format.h>

#include <cmath>
#include <istream>
#include <map>
#include <ostream>

namespace sim {
namespace {

constexpr double kZ95 = 1.959964;

// A kind's first places and points over the matches of one deal of one run.
struct DealFigures {
  // Counts a seat once per match, so a kind in one seat of a deal played four times has 4 here;
  // one win in those gives a share of 0.25. byDeal creates an entry only when it has a seat to
  // add, so the divisions below never meet 0.
  int seats = 0;
  int firsts = 0;
  int points = 0;
  double share() const { return static_cast<double>(firsts) / seats; }
  double averagePoints() const { return static_cast<double>(points) / seats; }
};

// Deals where the kind has no seat are absent from the map, not present with zeros; pairedFigures
// relies on that to skip them.
std::map<std::int64_t, DealFigures> byDeal(const MatchList& list, const std::string& kind) {
  std::map<std::int64_t, DealFigures> deals;
  for (const ReadMatch& line : list.lines) {
    for (std::size_t seat = 0; seat < kSeatCount; ++seat) {
      if (line.kinds[seat] != kind) continue;
      DealFigures& deal = deals[line.deal];
      ++deal.seats;
      deal.firsts += line.won[seat] ? 1 : 0;
      deal.points += line.points[seat];
    }
  }
  return deals;
}

// The mean of `values` with its 95% interval from the normal approximation.
Estimate meanOf(const std::vector<double>& values) {
  if (values.empty()) return {};
  const double n = static_cast<double>(values.size());
  double sum = 0;
  for (double value : values) sum += value;
  const double mean = sum / n;
  // One value gives no spread, and n - 1 would be 0 below, so the interval shrinks to the value
  // itself.
  if (values.size() == 1) return {mean, mean, mean};
  double squares = 0;
  for (double value : values) squares += (value - mean) * (value - mean);
  // For 0.25, 0, 0.5 and 0.25 the mean is 0.25 and the squares sum to 0.125; the root of 0.125 / 3
  // / 4 is about 0.102, so half is 0.20 and the interval runs from 0.05 to 0.45.
  const double half = kZ95 * std::sqrt(squares / (n - 1) / n);
  return {mean, mean - half, mean + half};
}

nlohmann::ordered_json figure(const Estimate& estimate) {
  return {{"value", estimate.value}, {"ci95", {estimate.low, estimate.high}}};
}

// Returns false for a missing key, a value that is not an array, or a wrong length. An entry of
// the wrong type throws from get() instead, so the caller must catch the library's exceptions;
// `out` may then be partly filled.
template <std::size_t N, class T>
bool readArray(const nlohmann::json& line, const char* key, std::array<T, N>& out) {
  const auto found = line.find(key);
  if (found == line.end() || !found->is_array() || found->size() != N) return false;
  for (std::size_t i = 0; i < N; ++i) out[i] = (*found)[i].get<T>();
  return true;
}

}  // namespace

void writeMatchLines(std::ostream& out, const SimResult& result) {
  for (const MatchLine& line : result.matches) {
    nlohmann::ordered_json json;
    json["seed"] = result.options.seed;
    json["match"] = line.match;
    json["deal"] = line.deal;
    json["kinds"] = nlohmann::ordered_json::array();
    for (BotKind kind : line.kinds) json["kinds"].push_back(kindName(kind));
    json["ranks"] = line.ranks;
    json["points"] = line.points;
    json["won"] = line.won;
    // dump() without an indent keeps the object on one line, which the reader's getline depends
    // on.
    out << json.dump() << '\n';
  }
}

std::optional<MatchList> readMatchLines(std::istream& in, std::string& error) {
  MatchList list;
  std::string text;
  // Blank lines are skipped but still counted, so the number in an error is the line's place in
  // the file.
  for (int number = 1; std::getline(in, text); ++number) {
    if (text.empty()) continue;
    const auto fail = [&](const std::string& what) {
      error = fmt::format("line {}: {}", number, what);
      return std::nullopt;
    };
    // The false turns off exceptions for bad syntax: parse returns a discarded value, tested next.
    // Missing keys and wrong types still throw, and the try block below turns them into the same
    // kind of error.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return fail("not a JSON object");
    ReadMatch line;
    try {
      const auto seed = json.at("seed").get<std::uint64_t>();
      // The first match sets the seed that the later lines must share.
      if (list.lines.empty()) list.seed = seed;
      if (seed != list.seed) return fail("a match of another seed");
      line.match = json.at("match").get<std::int64_t>();
      line.deal = json.at("deal").get<std::int64_t>();
      if (!readArray(json, "kinds", line.kinds) || !readArray(json, "ranks", line.ranks) ||
          !readArray(json, "points", line.points) || !readArray(json, "won", line.won)) {
        return fail("kinds, ranks, points and won take one entry per seat");
      }
    } catch (const nlohmann::json::exception& problem) {
      return fail(problem.what());
    }
    list.lines.push_back(line);
  }
  // Input without matches is no error here and gives an empty list, which pairedFigures refuses.
  return list;
}

std::optional<PairedFigures> pairedFigures(const MatchList& a, const MatchList& b,
                                           std::optional<std::string> kindA,
                                           std::optional<std::string> kindB, std::string& error) {
  // Must come first, since the default kinds below are read from the front line of each list.
  if (a.lines.empty() || b.lines.empty()) {
    error = "a list of matches is empty";
    return std::nullopt;
  }
  if (a.seed != b.seed) {
    error = fmt::format("the runs are of seeds {} and {}: they played other deals", a.seed,
                        b.seed);
    return std::nullopt;
  }
  PairedFigures figures;
  // The default is the kind in seat 0 of the list's first line.
  figures.kindA = kindA.value_or(a.lines.front().kinds[0]);
  figures.kindB = kindB.value_or(b.lines.front().kinds[0]);
  const std::map<std::int64_t, DealFigures> dealsA = byDeal(a, figures.kindA);
  const std::map<std::int64_t, DealFigures> dealsB = byDeal(b, figures.kindB);
  std::vector<double> sharesA, sharesB, shareDifferences, pointsA, pointsB, pointDifferences;
  for (const auto& [deal, inA] : dealsA) {
    const auto inB = dealsB.find(deal);
    // A deal found in one run only is dropped from all the figures, so runs of different lengths
    // can be compared over the deals they share.
    if (inB == dealsB.end()) continue;
    sharesA.push_back(inA.share());
    sharesB.push_back(inB->second.share());
    // Both shares come from the same cards, so what the deal itself favours largely cancels out,
    // and the interval is usually tighter than one from two unrelated samples.
    shareDifferences.push_back(inB->second.share() - inA.share());
    pointsA.push_back(inA.averagePoints());
    pointsB.push_back(inB->second.averagePoints());
    pointDifferences.push_back(inB->second.averagePoints() - inA.averagePoints());
  }
  if (shareDifferences.empty()) {
    error = fmt::format("no deal seats {} in the first run and {} in the second", figures.kindA,
                        figures.kindB);
    return std::nullopt;
  }
  figures.deals = static_cast<std::int64_t>(shareDifferences.size());
  figures.shareA = meanOf(sharesA);
  figures.shareB = meanOf(sharesB);
  figures.shareDifference = meanOf(shareDifferences);
  figures.pointsA = meanOf(pointsA);
  figures.pointsB = meanOf(pointsB);
  figures.pointsDifference = meanOf(pointDifferences);
  return figures;
}

nlohmann::ordered_json pairedJson(const PairedFigures& figures) {
  nlohmann::ordered_json out;
  out["kind_a"] = figures.kindA;
  out["kind_b"] = figures.kindB;
  out["deals"] = figures.deals;
  out["first_share_a"] = figure(figures.shareA);
  out["first_share_b"] = figure(figures.shareB);
  out["first_share_difference"] = figure(figures.shareDifference);
  out["avg_points_a"] = figure(figures.pointsA);
  out["avg_points_b"] = figure(figures.pointsB);
  out["avg_points_difference"] = figure(figures.pointsDifference);
  return out;
}

std::string pairedText(const PairedFigures& figures) {
  const auto percent = [](const Estimate& e) {
    return fmt::format("{:+.2f} points of share ({:+.2f} to {:+.2f})", 100 * e.value, 100 * e.low,
                       100 * e.high);
  };
  const auto points = [](const Estimate& e) {
    return fmt::format("{:+.3f} ({:+.3f} to {:+.3f})", e.value, e.low, e.high);
  };
  std::string text = fmt::format("deals              {}\n", figures.deals);
  text += fmt::format("first share        A {}: {:.2f}%   B {}: {:.2f}%\n", figures.kindA,
                      100 * figures.shareA.value, figures.kindB, 100 * figures.shareB.value);
  text += "  B less A, per deal " + percent(figures.shareDifference) + '\n';
  text += fmt::format("average points     A {:.3f}   B {:.3f}\n", figures.pointsA.value,
                      figures.pointsB.value);
  text += "  B less A, per deal " + points(figures.pointsDifference) + '\n';
  return text;
}

}  // namespace sim
