/*
 * Converts between calendar fields and FILETIME counts, and builds the clocks on those
 * conversions. Dates go through a day number counted from 1970, which is then shifted to the 1601
 * epoch before seconds and ticks are added. SystemClock leaves the zone rules to the C library,
 * which works in whole seconds, and carries the ticks across unchanged. FixedClock keeps one UTC
 * count and shifts it by a constant offset.
 */
#include "base/clock.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <limits>

namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;

// Rounds toward negative infinity, where C++ division truncates toward zero. A second before the
// epoch must fall on the previous day: -1 / 86'400 gives 0 with remainder -1, so the result is -1.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (month already 1..12).
constexpr std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
  // The year is counted from March, so a leap day comes last and cannot shift the months after it;
  // January and February belong to the year before.
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = floorDiv(y, 400);
  const std::int64_t yoe = y - era * 400;
  // Days before the month, counted from March: March 1 gives 0 and January 1 gives (153 * 10 + 2)
  // / 5 = 306.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146'097 + doe - 719'468;
}

void civilFromDays(std::int64_t days, int& year, int& month, int& day) {
  days += 719'468;
  const std::int64_t era = floorDiv(days, 146'097);
  const std::int64_t doe = days - era * 146'097;
  // Takes out the leap days before dividing by 365. On the last day of an era, 146'096, this gives
  // (146'096 - 100 + 4 - 1) / 365 = 399; a plain division would give 400, a year outside the era.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

constexpr std::int64_t kUnixEpochDaysFrom1601 = -daysFromCivil(1601, 1, 1);
constexpr std::int64_t kUnixEpochSeconds = kUnixEpochDaysFrom1601 * kSecondsPerDay;

// a + b, held at the ends of the range instead of wrapping.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // Overflow needs two operands of the same sign, so b alone tells which end was passed.
  return b > 0 ? std::numeric_limits<std::int64_t>::max()
               : std::numeric_limits<std::int64_t>::min();
}

DateTime fromTm(const std::tm& tm, int ticks) {
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ticks};
}

}  // namespace

std::string DateTime::text() const {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

bool DateTime::isValid() const {
  if (month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int days = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
  return day <= days && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 &&
         second < 60 && ticks >= 0 && ticks < kFileTimeTicksPerSecond;
}

std::int64_t toFileTime(const DateTime& utc) {
  // The month is folded into 1..12 and the excess carried to the year: month 0 has index -1, which
  // floors to the year before and month 12.
  const std::int64_t monthIndex = static_cast<std::int64_t>(utc.month) - 1;
  const std::int64_t year = utc.year + floorDiv(monthIndex, 12);
  const int month = static_cast<int>(monthIndex - floorDiv(monthIndex, 12) * 12) + 1;
  const std::int64_t days = daysFromCivil(year, month, 1) + (utc.day - 1) + kUnixEpochDaysFrom1601;
  std::int64_t seconds = days * kSecondsPerDay + std::int64_t{utc.hour} * 3600 +
                         std::int64_t{utc.minute} * 60 + utc.second;
  std::int64_t ticks = utc.ticks;
  // Borrow a second before a negative count: the first second of the range would overflow on
  // its own although the count itself fits.
  if (seconds < 0 && ticks > 0) {
    // With -1 second and 5'000'000 ticks this becomes 0 seconds and -5'000'000 ticks, the same
    // count.
    seconds += 1;
    ticks -= kFileTimeTicksPerSecond;
  }
  std::int64_t whole = 0;
  if (__builtin_mul_overflow(seconds, kFileTimeTicksPerSecond, &whole)) {
    return seconds < 0 ? std::numeric_limits<std::int64_t>::min()
                       : std::numeric_limits<std::int64_t>::max();
  }
  return saturatingAdd(whole, ticks);
}

DateTime fromFileTime(std::int64_t fileTime) {
  std::int64_t seconds = fileTime / kFileTimeTicksPerSecond;
  std::int64_t ticks = fileTime % kFileTimeTicksPerSecond;
  // Ticks must not be negative, so a negative remainder borrows a second: count -1 becomes second
  // -1 and tick 9'999'999, which is 1600-12-31 23:59:59.
  if (ticks < 0) {
    ticks += kFileTimeTicksPerSecond;
    seconds -= 1;
  }
  DateTime result;
  result.ticks = static_cast<int>(ticks);
  const std::int64_t days = floorDiv(seconds, kSecondsPerDay);
  const std::int64_t inDay = seconds - days * kSecondsPerDay;
  civilFromDays(days - kUnixEpochDaysFrom1601, result.year, result.month, result.day);
  result.hour = static_cast<int>(inDay / 3600);
  result.minute = static_cast<int>(inDay / 60 % 60);
  result.second = static_cast<int>(inDay % 60);
  return result;
}

std::string CalendarDate::text() const {
  return fmt::format("{:04}-{:02}-{:02}", year, month, day);
}

std::int64_t daysBetween(const CalendarDate& from, const CalendarDate& to) {
  const auto dayNumber = [](const CalendarDate& date) {
    // Within the FILETIME range a midnight count is a whole multiple of a day, so this division is
    // exact for dates before 1601 too.
    return toFileTime({date.year, date.month, date.day}) /
           (kSecondsPerDay * kFileTimeTicksPerSecond);
  };
  return dayNumber(to) - dayNumber(from);
}

CalendarDate Clock::localDate(std::int64_t fileTimeUtc) const {
  const DateTime local = toLocal(fromFileTime(fileTimeUtc));
  return {local.year, local.month, local.day};
}

std::int64_t SystemClock::nowFileTimeUtc() const {
  // Straight from the system clock: a trip through local time is ambiguous in the hour a
  // daylight-saving change repeats.
  using namespace std::chrono;
  using Ticks = duration<std::int64_t, std::ratio<1, kFileTimeTicksPerSecond>>;
  return kUnixEpochSeconds * kFileTimeTicksPerSecond +
         floor<Ticks>(system_clock::now().time_since_epoch()).count();
}

namespace {

// The C library's thread-safe conversions: POSIX names them *_r, the Windows runtime *_s, with
// the arguments the other way round.
bool localTime(std::time_t seconds, std::tm& out) {
#ifdef _WIN32
  return localtime_s(&out, &seconds) == 0;
#else
  return localtime_r(&seconds, &out) != nullptr;
#endif
}

bool utcTime(std::time_t seconds, std::tm& out) {
#ifdef _WIN32
  return gmtime_s(&out, &seconds) == 0;
#else
  return gmtime_r(&seconds, &out) != nullptr;
#endif
}

}  // namespace

DateTime SystemClock::toLocal(const DateTime& utc) const {
  // Floors to whole seconds, so that the ticks put back at the end still count forward from that
  // second.
  const std::time_t seconds = static_cast<std::time_t>(
      floorDiv(toFileTime(utc), kFileTimeTicksPerSecond) - kUnixEpochSeconds);
  // POSIX does not require localtime_r to look at TZ again, so this call is what makes a zone
  // change visible.
  tzset();
  std::tm tm{};
  if (!localTime(seconds, tm)) return utc;  // beyond what the C library can date
  return fromTm(tm, utc.ticks);
}

DateTime SystemClock::toUtc(const DateTime& local) const {
  std::tm tm{};
  tm.tm_year = local.year - 1900;
  tm.tm_mon = local.month - 1;
  tm.tm_mday = local.day;
  tm.tm_hour = local.hour;
  tm.tm_min = local.minute;
  tm.tm_sec = local.second;
  tm.tm_isdst = -1;  // let the zone's rules decide
  const std::time_t seconds = std::mktime(&tm);
  std::tm utc{};
  if (!utcTime(seconds, utc)) return local;
  return fromTm(utc, local.ticks);
}

const SystemClock& SystemClock::shared() {
  static const SystemClock clock;
  return clock;
}

DateTime FixedClock::toUtc(const DateTime& local) const {
  // At an offset of 60 minutes, local 10:00 becomes 09:00 UTC. The constructor reaches this
  // through set(), so the offset has to be initialised first.
  return fromFileTime(saturatingAdd(toFileTime(local), -offsetTicks()));
}

DateTime FixedClock::toLocal(const DateTime& utc) const {
  return fromFileTime(saturatingAdd(toFileTime(utc), offsetTicks()));
}

void FixedClock::advanceSeconds(std::int64_t seconds) {
  nowUtc_ = saturatingAdd(nowUtc_, seconds * kFileTimeTicksPerSecond);
}
