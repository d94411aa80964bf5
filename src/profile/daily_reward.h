#pragma once

#include <cstdint>

namespace DailyReward {

// The coin the daily reward pays on a day of the streak: a million a day up to 4,000,000 on day
// 4, then 3,000,000 on every later day. A day below 1 pays as day 1.
std::int64_t amountForDay(int day);

}  // namespace DailyReward
