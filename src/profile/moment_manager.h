#pragma once

#include <cstdint>

#include "base/clock.h"

// The daily reward's day count.
class MomentManager {
 public:
  // Local calendar days from the local date of `old` (a FILETIME count of a UTC instant) to
  // today's local date: 1 on the next day, 0 on the same day, negative when the clock went
  // back. Writes "LastDay: " and "CurrDay: " with both local times. The one-argument form asks
  // the current engine's clock (the system clock without an engine).
  static int CheckDailyReward(std::int64_t old);
  static int CheckDailyReward(std::int64_t old, const Clock& clock);
};
