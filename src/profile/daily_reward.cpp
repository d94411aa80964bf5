/*
 * Converts a streak day into coin: day 0 gives 1,000,000, day 3 gives 3,000,000, day 9 gives
 * 3,000,000.
 */
#include "profile/daily_reward.h"

#include <algorithm>

namespace DailyReward {

std::int64_t amountForDay(int day) {
  constexpr std::int64_t kPerDay = 1'000'000;
  constexpr int kLastRisingDay = 4;
  constexpr std::int64_t kLaterDays = 3'000'000;
  if (day > kLastRisingDay) return kLaterDays;
  return std::max(day, 1) * kPerDay;
}

}  // namespace DailyReward
