/*
 * Writes the user record as JSON and reads it back in stages, so that damage to the daily fields
 * does not cost the balance. Writing goes through two to_json overloads that the library finds by
 * argument type, the outer one relying on the inner for the nested object. Reading takes the
 * balance first and the daily fields after it, and raises the verdict as it goes, from Unreadable
 * through DailyUnreadable to Whole. The first field that fails ends the reading and is named in
 * problem.
 */
#include "profile/user_model.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>

#include "base/log.h"
#include "profile/game_define.h"
#include "profile/json_fields.h"

using Json = nlohmann::ordered_json;

// nlohmann's ordered JSON keeps the fields in the order written here.
template <class BasicJson>
void to_json(BasicJson& json, const UserDailyRewardData& daily) {
  json = BasicJson{{"DateLastLogin", daily.DateLastLogin},
                   {"DayStreak", daily.DayStreak},
                   {"IsReward", daily.IsReward}};
  // Added last and left out at 0; readUserRecord takes a missing field as 0, so the value survives
  // the round trip.
  if (daily.LatestClaim != 0) json["LatestClaim"] = daily.LatestClaim;
}

template <class BasicJson>
void to_json(BasicJson& json, const UserModel& user) {
  json = BasicJson{{"userDaily", user.userDaily}, {"money", user.money}};
}

namespace {

constexpr auto kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr auto kInt64Max = std::numeric_limits<std::int64_t>::max();

}  // namespace

void UserModel::CreateUser(std::int64_t now) {
  money = GameDefine::MONEY_DEFAULT;
  // Replaces the whole daily record, so an earlier LatestClaim goes back to 0 with it.
  userDaily = UserDailyRewardData(now);
}

std::string toJson(const UserModel& user) { return Json(user).dump(); }

UserRecordReading readUserRecord(std::string_view text) {
  UserRecordReading reading;
  const std::optional<Json> parsed = json_fields::object<Json>(text, reading.problem);
  if (!parsed) return reading;
  const Json& json = *parsed;
  const auto money = json_fields::integer(json, "money", kInt64Min, kInt64Max);
  if (!money) {
    reading.problem = "\"money\" is missing or not a 64-bit integer";
    return reading;
  }
  reading.user.money = *money;

  // Set ahead of the daily checks, so each early return below hands back the balance with this
  // verdict.
  reading.verdict = UserRecordReading::Verdict::DailyUnreadable;
  const auto daily = json.find("userDaily");
  if (daily == json.end() || !daily->is_object()) {
    reading.problem = "\"userDaily\" is missing or not an object";
    return reading;
  }
  const auto date = json_fields::integer(*daily, "DateLastLogin", kInt64Min, kInt64Max);
  if (!date) {
    reading.problem = "\"DateLastLogin\" is missing or not a 64-bit integer";
    return reading;
  }
  const auto streak =
      json_fields::integer(*daily, "DayStreak", std::numeric_limits<std::int32_t>::min(),
                           std::numeric_limits<std::int32_t>::max());
  if (!streak) {
    reading.problem = "\"DayStreak\" is missing or not a 32-bit integer";
    return reading;
  }
  const auto isReward = daily->find("IsReward");
  if (isReward == daily->end() || !isReward->is_boolean()) {
    reading.problem = "\"IsReward\" is missing or not true or false";
    return reading;
  }

  std::int64_t latestClaim = 0;
  // integer gives empty for a missing and for a bad field alike, so this check tells them apart:
  // missing means 0, while a text or a fraction makes the daily fields unreadable.
  if (daily->contains("LatestClaim")) {
    const auto latest = json_fields::integer(*daily, "LatestClaim", kInt64Min, kInt64Max);
    if (!latest) {
      reading.problem = "\"LatestClaim\" is not a 64-bit integer";
      return reading;
    }
    latestClaim = *latest;
  }

  reading.verdict = UserRecordReading::Verdict::Whole;
  reading.problem.clear();
  // The daily fields reach the result only once all of them have passed, so DailyUnreadable never
  // comes with half a daily record.
  reading.user.userDaily.LatestClaim = latestClaim;
  reading.user.userDaily.DateLastLogin = *date;
  // The range asked of integer above makes this cast lossless.
  reading.user.userDaily.DayStreak = static_cast<std::int32_t>(*streak);
  reading.user.userDaily.IsReward = isReward->get<bool>();
  if (reading.user.userDaily.DayStreak < 1) {
    // Day 0 or less would pay nothing or less; the streak starts again at day 1.
    logging::warning("The user record's \"DayStreak\" is {}; reading it as 1",
                     reading.user.userDaily.DayStreak);
    reading.user.userDaily.DayStreak = 1;
  }
  return reading;
}
