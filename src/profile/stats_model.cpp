/*
 * Keeps the player's running figures, match by match, and stores them as a JSON text that is taken
 * back whole or not at all. One table of names, members and lower bounds drives both writing and
 * reading, so the two cannot drift apart. addMatch raises the counts in step with each other, and
 * readStatsRecord refuses a text whose counts disagree.
 */
#include "profile/stats_model.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "profile/json_fields.h"

using Json = nlohmann::ordered_json;

namespace {

constexpr auto kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr auto kInt64Max = std::numeric_limits<std::int64_t>::max();

// A figure that has run for ages stops at its largest value instead of wrapping.
void add(std::int64_t& figure, std::int64_t amount) {
  // The builtin leaves the wrapped sum in figure, which is then replaced. Only a positive amount
  // can overflow upwards, so its sign picks the limit.
  if (__builtin_add_overflow(figure, amount, &figure)) figure = amount > 0 ? kInt64Max : kInt64Min;
}

// A new figure in StatsModel needs a row in the table below, or it would be neither stored nor
// read. Once it has one, a stored text without that field is refused.
struct Field {
  const char* name;
  std::int64_t StatsModel::*figure;
  std::int64_t low;
};

// The fields in their stored order.
constexpr Field kFields[] = {
    {"matchesPlayed", &StatsModel::matchesPlayed, 0},
    {"firstPlaces", &StatsModel::firstPlaces, 0},
    {"totalPoints", &StatsModel::totalPoints, kInt64Min},
    {"currentRun", &StatsModel::currentRun, 0},
    {"bestRun", &StatsModel::bestRun, 0},
    {"instantWins", &StatsModel::instantWins, 0},
    {"pigKillsMade", &StatsModel::pigKillsMade, 0},
    {"pigKillsSuffered", &StatsModel::pigKillsSuffered, 0},
    {"highestBalance", &StatsModel::highestBalance, kInt64Min},
};

// What makes the counts disagree, or empty when they agree.
std::string disagreement(const StatsModel& stats) {
  if (stats.firstPlaces > stats.matchesPlayed) return "more first places than matches";
  if (stats.instantWins > stats.firstPlaces) return "more instant wins than first places";
  if (stats.bestRun > stats.firstPlaces) return "a best run longer than the first places";
  if (stats.currentRun > stats.bestRun) return "a current run longer than the best";
  return {};
}

}  // namespace

void StatsModel::addMatch(const MatchSummary& match) {
  add(matchesPlayed, 1);
  add(totalPoints, match.points);
  if (match.firstPlace) {
    add(firstPlaces, 1);
    add(currentRun, 1);
    // Runs after currentRun has grown, so a run of 3 with a best of 2 lifts the best to 3 at once.
    bestRun = std::max(bestRun, currentRun);
  } else {
    currentRun = 0;
  }
  // Expects firstPlace to be set as well: more instant wins than first places would make the
  // stored record unreadable.
  if (match.instantWin) add(instantWins, 1);
  add(pigKillsMade, match.pigKillsMade);
  add(pigKillsSuffered, match.pigKillsSuffered);
}

bool StatsModel::noteBalance(std::int64_t balance) {
  if (balance <= highestBalance) return false;
  highestBalance = balance;
  return true;
}

std::optional<double> StatsModel::firstPlaceShare() const {
  if (matchesPlayed <= 0) return std::nullopt;
  // Cast before dividing: 5 of 12 gives about 0.417, where integers would give 0.
  return static_cast<double>(firstPlaces) / static_cast<double>(matchesPlayed);
}

std::optional<double> StatsModel::averagePoints() const {
  if (matchesPlayed <= 0) return std::nullopt;
  return static_cast<double>(totalPoints) / static_cast<double>(matchesPlayed);
}

std::string toJson(const StatsModel& stats) {
  Json json = Json::object();
  for (const Field& field : kFields) json[field.name] = stats.*field.figure;
  return json.dump();
}

StatsReading readStatsRecord(std::string_view text) {
  StatsReading reading;
  const std::optional<Json> json = json_fields::object<Json>(text, reading.problem);
  if (!json) return reading;
  // Filled apart from the result, so a failure at any field leaves reading.stats empty.
  StatsModel stats;
  for (const Field& field : kFields) {
    const auto value = json_fields::integer(*json, field.name, field.low, kInt64Max);
    if (!value) {
      reading.problem = fmt::format("\"{}\" is missing or not {}", field.name,
                                    field.low == 0 ? "a count of 0 or more" : "a 64-bit integer");
      return reading;
    }
    stats.*field.figure = *value;
  }
  if (std::string problem = disagreement(stats); !problem.empty()) {
    reading.problem = "the counts disagree: " + problem;
    return reading;
  }
  reading.stats = stats;
  return reading;
}
