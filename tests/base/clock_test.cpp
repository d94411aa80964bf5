/*
 * Checks the conversions between calendar times, FILETIME counts (100 ns ticks since the start of
 * 1601, UTC) and local dates. Most checks push a DateTime through toFileTime or fromFileTime and
 * compare the result with a value worked out by hand. FixedClock supplies a set time and offset,
 * so its results do not depend on the machine. The SystemClock tests first put a zone in place
 * with ScopedTimeZone, because the clock converts by the zone the process has at that moment.
 */
#include "base/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <ostream>

#include "support/time_zone.h"

// GoogleTest finds PrintTo by the argument's type and uses it in failure messages. The ticks are
// added after the text so that two times differing only by a fraction of a second do not print
// alike.
void PrintTo(const DateTime& time, std::ostream* out) { *out << time.text() << "+" << time.ticks; }
void PrintTo(const CalendarDate& date, std::ostream* out) { *out << date.text(); }

struct FileTimeCase {
  // The fields run from year to second, then ticks within the second, 0 to 9'999'999. The leap-day
  // case therefore ends one tick before midnight of 1 March 2024, and a time before 1601 has a
  // negative count: one second before the epoch is -10'000'000.
  DateTime utc;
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
  // Converting to a count and back carries fields over: month 13 of 2025 becomes January 2026, and
  // day 0 of March becomes 28 February. isValid judges the fields as written, so 29 February 2025
  // is refused there instead of being carried.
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
  // Two hours on, it is 08:00 on the 10th locally and 01:00 on the 10th in UTC, which is later
  // than the stored 23:00 on the 9th.
  clock.advanceSeconds(2 * 3600);
  EXPECT_EQ(clock.now().getDay(), 10);
  EXPECT_EQ(clock.now().hour, 8);
  EXPECT_LT(stored, clock.toUtc(clock.now()));
}

TEST(Clock, CountsAtBothEndsOfTheRangeRoundTrip) {
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  // The 64-bit limits lie about 29,000 years either side of 1601, so the years run negative and to
  // five digits. A count of -1 is one tick before the epoch and needs rounding down, since
  // division that truncates towards zero would put it in the wrong second.
  for (const std::int64_t count : {kMin, kMin + 1, std::int64_t{-1}, std::int64_t{0}, kMax}) {
    EXPECT_EQ(toFileTime(fromFileTime(count)), count);
    EXPECT_TRUE(fromFileTime(count).isValid()) << count;
  }
  // A fixed offset at the ends of the range stays at the end instead of wrapping around.
  const FixedClock east({2026, 1, 1}, 7 * 60);
  // Each offset is paired with the end it would overrun: +7 hours adds to the largest count, -5
  // hours subtracts from the smallest.
  const FixedClock west({2026, 1, 1}, -5 * 60);
  EXPECT_EQ(toFileTime(east.toLocal(fromFileTime(kMax))), kMax);
  EXPECT_EQ(toFileTime(west.toLocal(fromFileTime(kMin))), kMin);
}

struct DayCountCase {
  CalendarDate from;
  CalendarDate to;
  std::int64_t days;
};

TEST(Clock, DaysBetweenCountsCalendarDaysAcrossMonthsAndYears) {
  // The result is signed and leaves out the starting day. 28 February to 1 March 2024 is 2 because
  // of the 29th, and 134'774 days of 864'000'000'000 ticks give the Unix epoch's count used above.
  const DayCountCase cases[] = {
      {{2026, 1, 31}, {2026, 2, 1}, 1},    {{2026, 1, 15}, {2026, 2, 1}, 17},
      {{2025, 12, 31}, {2026, 1, 1}, 1},   {{2024, 2, 28}, {2024, 3, 1}, 2},
      {{2025, 3, 10}, {2026, 3, 11}, 366}, {{2026, 3, 10}, {2026, 3, 10}, 0},
      {{2026, 3, 11}, {2026, 3, 10}, -1},  {{1601, 1, 1}, {1970, 1, 1}, 134'774},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(daysBetween(c.from, c.to), c.days) << c.from.text() << " to " << c.to.text();
  }
}

struct LocalDateCase {
  const char* zone;
  DateTime utc;
  DateTime local;
};

// The real zone rules: the hours around New York's two daylight-saving changes of 2025, the
// midnights after them, and the turn of the year at UTC+7, at UTC and in New York.
TEST(Clock, TheSystemClockDatesAnInstantInTheDevicesZone) {
  // Conversion is tested only from UTC to local, because the way back is ambiguous in the autumn:
  // 05:30 and 06:30 UTC both read 01:30 in New York.
  const LocalDateCase cases[] = {
      {"America/New_York", {2025, 3, 9, 6, 59, 59}, {2025, 3, 9, 1, 59, 59}},
      {"America/New_York", {2025, 3, 9, 7, 0, 0}, {2025, 3, 9, 3, 0, 0}},  // 2:00 is skipped
      {"America/New_York", {2025, 3, 10, 3, 59, 59}, {2025, 3, 9, 23, 59, 59}},
      {"America/New_York", {2025, 3, 10, 4, 0, 0}, {2025, 3, 10, 0, 0, 0}},
      {"America/New_York", {2025, 11, 2, 5, 30, 0}, {2025, 11, 2, 1, 30, 0}},  // 1:30 twice
      {"America/New_York", {2025, 11, 2, 6, 30, 0}, {2025, 11, 2, 1, 30, 0}},
      {"America/New_York", {2025, 11, 3, 4, 59, 59}, {2025, 11, 2, 23, 59, 59}},
      {"America/New_York", {2025, 11, 3, 5, 0, 0}, {2025, 11, 3, 0, 0, 0}},
      {"America/New_York", {2026, 1, 1, 4, 59, 59}, {2025, 12, 31, 23, 59, 59}},
      {"America/New_York", {2026, 1, 1, 5, 0, 0}, {2026, 1, 1, 0, 0, 0}},
      {"Asia/Ho_Chi_Minh", {2025, 12, 31, 16, 59, 59}, {2025, 12, 31, 23, 59, 59}},
      {"Asia/Ho_Chi_Minh", {2025, 12, 31, 17, 0, 0}, {2026, 1, 1, 0, 0, 0}},
      {"UTC", {2025, 12, 31, 23, 59, 59}, {2025, 12, 31, 23, 59, 59}},
      {"UTC", {2026, 1, 1, 0, 0, 0}, {2026, 1, 1, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + c.utc.text());
    ScopedTimeZone zone(c.zone);
    // A machine without this zone's rules skips the case instead of failing it.
    if (!zone.available()) continue;
    const SystemClock& clock = SystemClock::shared();
    EXPECT_EQ(clock.toLocal(c.utc), c.local);
    EXPECT_EQ(clock.localDate(toFileTime(c.utc)),
              (CalendarDate{c.local.year, c.local.month, c.local.day}));
    const SystemClockAt at(c.utc);
    EXPECT_EQ(at.now(), c.local);
    EXPECT_EQ(at.today(), (CalendarDate{c.local.year, c.local.month, c.local.day}));
  }
}

TEST(Clock, TheSystemClocksUtcNowDoesNotDependOnTheZone) {
  using namespace std::chrono;
  // Brings a system_clock reading to the unit of nowFileTimeUtc: whole 100 ns steps since 1970,
  // plus the ticks from 1601 to 1970.
  const auto fileTimeOf = [](system_clock::time_point at) {
    return 116'444'736'000'000'000 +
           floor<duration<std::int64_t, std::ratio<1, 10'000'000>>>(at.time_since_epoch()).count();
  };
  for (const char* name : {"UTC", "Asia/Ho_Chi_Minh", "America/New_York", "Pacific/Kiritimati"}) {
    ScopedTimeZone zone(name);
    if (!zone.available()) continue;
    // The clock's answer must fall between two direct readings. Equality is allowed because all
    // three can land in one tick, while a zone offset let in by mistake would miss by hours.
    const std::int64_t before = fileTimeOf(system_clock::now());
    const std::int64_t now = SystemClock::shared().nowFileTimeUtc();
    const std::int64_t after = fileTimeOf(system_clock::now());
    EXPECT_LE(before, now) << name;
    EXPECT_LE(now, after) << name;
  }
}

TEST(Clock, AFixedClockAnswersTheLocalDateAtItsOffset) {
  const FixedClock east({2026, 3, 10, 6, 0, 0}, 7 * 60);
  EXPECT_EQ(east.today(), (CalendarDate{2026, 3, 10}));
  EXPECT_EQ(east.localDate(toFileTime({2026, 3, 9, 16, 59, 59})), (CalendarDate{2026, 3, 9}));
  // 17:00 UTC plus seven hours is exactly midnight, so the local date changes here and not one
  // second earlier.
  EXPECT_EQ(east.localDate(toFileTime({2026, 3, 9, 17, 0, 0})), (CalendarDate{2026, 3, 10}));
  const FixedClock west({2026, 1, 1, 0, 30, 0}, -5 * 60);
  EXPECT_EQ(fromFileTime(west.nowFileTimeUtc()), (DateTime{2026, 1, 1, 5, 30, 0}));
  EXPECT_EQ(west.localDate(toFileTime({2026, 1, 1, 4, 59, 0})), (CalendarDate{2025, 12, 31}));
}

TEST(Clock, TheSystemClockRoundTripsLocalTimeThroughUtc) {
  // In this POSIX form the number is what must be added to local time to reach UTC, so zones east
  // of Greenwich carry a minus sign.
  ScopedTimeZone zone("ICT-7");  // UTC+7 written out, no zone database needed
  const SystemClock& clock = SystemClock::shared();
  const DateTime local{2026, 1, 31, 6, 0, 0, 42};
  const DateTime utc = clock.toUtc(local);
  EXPECT_EQ(utc, (DateTime{2026, 1, 30, 23, 0, 0, 42}));
  EXPECT_EQ(clock.toLocal(utc), local);
  const DateTime now = clock.now();
  EXPECT_TRUE(now.isValid());
  EXPECT_EQ(now.text().size(), 19u);
}
