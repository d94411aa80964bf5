/*
 * Counts the days between two instants by their local dates, not by elapsed hours: from 23:59 to
 * 00:01 two minutes later is 1 day.
 */
#include "profile/moment_manager.h"

#include <algorithm>
#include <limits>

#include "base/log.h"
#include "engine/engine.h"

int MomentManager::CheckDailyReward(std::int64_t old) {
  const Engine* engine = Engine::current();
  return CheckDailyReward(old, engine ? engine->clock() : SystemClock::shared());
}

int MomentManager::CheckDailyReward(std::int64_t old, const Clock& clock) {
  const std::int64_t now = clock.nowFileTimeUtc();
  logging::info("LastDay: {}", clock.toLocal(fromFileTime(old)).text());
  logging::info("CurrDay: {}", clock.toLocal(fromFileTime(now)).text());
  const std::int64_t days = daysBetween(clock.localDate(old), clock.localDate(now));
  // Clamped before the cast, since a wrapped count could change its sign, and the sign tells a
  // clock that went back.
  return static_cast<int>(std::clamp<std::int64_t>(days, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}
