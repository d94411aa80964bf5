#include "base/clock.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>

namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (month already 1..12).
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = floorDiv(y, 400);
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146'097 + doe - 719'468;
}

void civilFromDays(std::int64_t days, int& year, int& month, int& day) {
  days += 719'468;
  const std::int64_t era = floorDiv(days, 146'097);
  const std::int64_t doe = days - era * 146'097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

const std::int64_t kUnixEpochDaysFrom1601 = -daysFromCivil(1601, 1, 1);

std::int64_t unixSeconds(const DateTime& utc) {
  return floorDiv(toFileTime(utc), kFileTimeTicksPerSecond) -
         kUnixEpochDaysFrom1601 * kSecondsPerDay;
}

DateTime fromTm(const std::tm& tm, int ticks) {
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ticks};
}

DateTime fromUnixLocal(std::time_t seconds, int ticks) {
  std::tm tm{};
  localtime_r(&seconds, &tm);
  return fromTm(tm, ticks);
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
  const std::int64_t monthIndex = static_cast<std::int64_t>(utc.month) - 1;
  const std::int64_t year = utc.year + floorDiv(monthIndex, 12);
  const int month = static_cast<int>(monthIndex - floorDiv(monthIndex, 12) * 12) + 1;
  const std::int64_t days = daysFromCivil(year, month, 1) + (utc.day - 1) + kUnixEpochDaysFrom1601;
  const std::int64_t seconds = days * kSecondsPerDay + std::int64_t{utc.hour} * 3600 +
                               std::int64_t{utc.minute} * 60 + utc.second;
  return seconds * kFileTimeTicksPerSecond + utc.ticks;
}

DateTime fromFileTime(std::int64_t fileTime) {
  const std::int64_t seconds = floorDiv(fileTime, kFileTimeTicksPerSecond);
  DateTime result;
  result.ticks = static_cast<int>(fileTime - seconds * kFileTimeTicksPerSecond);
  const std::int64_t days = floorDiv(seconds, kSecondsPerDay);
  const std::int64_t inDay = seconds - days * kSecondsPerDay;
  civilFromDays(days - kUnixEpochDaysFrom1601, result.year, result.month, result.day);
  result.hour = static_cast<int>(inDay / 3600);
  result.minute = static_cast<int>(inDay / 60 % 60);
  result.second = static_cast<int>(inDay % 60);
  return result;
}

DateTime SystemClock::now() const {
  using namespace std::chrono;
  const auto sinceEpoch = system_clock::now().time_since_epoch();
  const auto wholeSeconds = floor<seconds>(sinceEpoch);
  const auto ticks =
      duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch - wholeSeconds);
  return fromUnixLocal(static_cast<std::time_t>(wholeSeconds.count()),
                       static_cast<int>(ticks.count()));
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
  gmtime_r(&seconds, &utc);
  return fromTm(utc, local.ticks);
}

DateTime SystemClock::toLocal(const DateTime& utc) const {
  return fromUnixLocal(static_cast<std::time_t>(unixSeconds(utc)), utc.ticks);
}

const SystemClock& SystemClock::shared() {
  static const SystemClock clock;
  return clock;
}

DateTime FixedClock::toUtc(const DateTime& local) const {
  return fromFileTime(toFileTime(local) -
                      std::int64_t{utcOffsetMinutes_} * 60 * kFileTimeTicksPerSecond);
}

DateTime FixedClock::toLocal(const DateTime& utc) const {
  return fromFileTime(toFileTime(utc) +
                      std::int64_t{utcOffsetMinutes_} * 60 * kFileTimeTicksPerSecond);
}

void FixedClock::advanceSeconds(std::int64_t seconds) {
  local_ = fromFileTime(toFileTime(local_) + seconds * kFileTimeTicksPerSecond);
}
