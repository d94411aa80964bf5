#include "profile/user_model.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>

#include "base/log.h"
#include "profile/game_define.h"

using Json = nlohmann::ordered_json;

// nlohmann's ordered JSON keeps the fields in the order written here.
template <class BasicJson>
void to_json(BasicJson& json, const UserDailyRewardData& daily) {
  json = BasicJson{{"DateLastLogin", daily.DateLastLogin},
                   {"DayStreak", daily.DayStreak},
                   {"IsReward", daily.IsReward}};
}

template <class BasicJson>
void to_json(BasicJson& json, const UserModel& user) {
  json = BasicJson{{"userDaily", user.userDaily}, {"money", user.money}};
}

namespace {

// The field as an integer in [low, high]; empty when it is missing, not an integer (a
// fraction, a text, ...) or out of that range.
std::optional<std::int64_t> integerField(const Json& object, const char* name, std::int64_t low,
                                         std::int64_t high) {
  const auto found = object.find(name);
  if (found == object.end()) return std::nullopt;
  if (found->is_number_unsigned()) {
    const auto value = found->get<std::uint64_t>();
    if (high < 0 || value > static_cast<std::uint64_t>(high)) return std::nullopt;
    return static_cast<std::int64_t>(value);
  }
  if (!found->is_number_integer()) return std::nullopt;
  const auto value = found->get<std::int64_t>();
  if (value < low || value > high) return std::nullopt;
  return value;
}

constexpr auto kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr auto kInt64Max = std::numeric_limits<std::int64_t>::max();

}  // namespace

void UserModel::CreateUser(std::int64_t now) {
  money = GameDefine::MONEY_DEFAULT;
  userDaily = UserDailyRewardData(now);
}

std::string toJson(const UserModel& user) { return Json(user).dump(); }

UserRecordReading readUserRecord(std::string_view text) {
  UserRecordReading reading;
  const Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    reading.problem = "not JSON";
    return reading;
  }
  if (!json.is_object()) {
    reading.problem = "not a JSON object";
    return reading;
  }
  const auto money = integerField(json, "money", kInt64Min, kInt64Max);
  if (!money) {
    reading.problem = "\"money\" is missing or not a 64-bit integer";
    return reading;
  }
  reading.user.money = *money;

  reading.verdict = UserRecordReading::Verdict::DailyUnreadable;
  const auto daily = json.find("userDaily");
  if (daily == json.end() || !daily->is_object()) {
    reading.problem = "\"userDaily\" is missing or not an object";
    return reading;
  }
  const auto date = integerField(*daily, "DateLastLogin", kInt64Min, kInt64Max);
  if (!date) {
    reading.problem = "\"DateLastLogin\" is missing or not a 64-bit integer";
    return reading;
  }
  const auto streak = integerField(*daily, "DayStreak", std::numeric_limits<std::int32_t>::min(),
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

  reading.verdict = UserRecordReading::Verdict::Whole;
  reading.problem.clear();
  reading.user.userDaily.DateLastLogin = *date;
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
