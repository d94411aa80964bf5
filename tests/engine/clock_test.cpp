/*
 * Checks the conversion between calendar times and 64-bit FILETIME counts, and between local time
 * and UTC, on a fixed clock and on the system clock. The conversion cases form a table run in both
 * directions, so a count and its date must each produce the other. The system clock test changes
 * the process-wide TZ variable and has to put it back before it ends.
 */
#include "base/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <ostream>

// GoogleTest calls this to print a DateTime in a failure. The ticks are added because text() has
// 19 characters, and two times may differ by ticks alone.
void PrintTo(const DateTime& time, std::ostream* out) { *out << time.text() << "+" << time.ticks; }

struct FileTimeCase {
  DateTime utc;
  // In units of 100 nanoseconds from the start of 1601, so one second before that is -10'000'000.
  std::int64_t fileTime;
};

class FileTimeTest : public ::testing::TestWithParam<FileTimeCase> {};

TEST_P(FileTimeTest, ConvertsBothWays) {
  EXPECT_EQ(toFileTime(GetParam().utc), GetParam().fileTime);
  EXPECT_EQ(fromFileTime(GetParam().fileTime), GetParam().utc);
}

// Known counts: the FILETIME epoch, the Unix epoch (116444736000000000) and a leap day.
INSTANTIATE_TEST_SUITE_P(
    Instants, FileTimeTest,
    ::testing::Values(FileTimeCase{{1601, 1, 1, 0, 0, 0, 0}, 0},
                      FileTimeCase{{1970, 1, 1, 0, 0, 0, 0}, 116'444'736'000'000'000},
                      FileTimeCase{{2024, 2, 29, 23, 59, 59, 9'999'999}, 133'537'247'999'999'999},
                      FileTimeCase{{2000, 3, 1, 12, 30, 0, 1}, 125'963'874'000'000'001},
                      FileTimeCase{{1600, 12, 31, 23, 59, 59, 0}, -10'000'000}));

TEST(Clock, OutOfRangeFieldsNormaliseLikeACalendar) {
  EXPECT_EQ(fromFileTime(toFileTime({2025, 13, 1})), (DateTime{2026, 1, 1}));
  EXPECT_EQ(fromFileTime(toFileTime({2025, 3, 0})), (DateTime{2025, 2, 28}));
  EXPECT_FALSE((DateTime{2025, 2, 29}).isValid());
  EXPECT_TRUE((DateTime{2024, 2, 29}).isValid());
}

TEST(Clock, AFixedClockEastOfUtcDatesAnEarlyMorningOnThePreviousDay) {
  // UTC+7: 06:00 local on the 10th is 23:00 on the 9th in UTC.
  FixedClock clock({2026, 3, 10, 6, 0, 0}, 7 * 60);
  const DateTime stored = fromFileTime(clock.nowFileTimeUtc());
  EXPECT_EQ(stored, (DateTime{2026, 3, 9, 23, 0, 0}));
  EXPECT_EQ(stored.getDay(), 9);
  EXPECT_EQ(clock.toLocal(stored), clock.now());
  // Two hours on, local time is 08:00 on the 10th and UTC is 01:00 on the same day.
  clock.advanceSeconds(2 * 3600);
  EXPECT_EQ(clock.now().getDay(), 10);
  EXPECT_EQ(clock.now().hour, 8);
  EXPECT_LT(stored, clock.toUtc(clock.now()));
}

TEST(Clock, TheSystemClockRoundTripsLocalTimeThroughUtc) {
  const char* savedZone = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer getenv returned; savedZone then serves only
  // to tell whether TZ was set.
  const std::string saved = savedZone ? savedZone : "";
  setenv("TZ", "ICT-7", 1);  // UTC+7 written out, no zone database needed
  tzset();
  const SystemClock& clock = SystemClock::shared();
  const DateTime local{2026, 1, 31, 6, 0, 0, 42};
  const DateTime utc = clock.toUtc(local);
  EXPECT_EQ(utc, (DateTime{2026, 1, 30, 23, 0, 0, 42}));
  EXPECT_EQ(clock.toLocal(utc), local);
  const DateTime now = clock.now();
  EXPECT_TRUE(now.isValid());
  EXPECT_EQ(now.text().size(), 19u);
  if (savedZone) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}
