#pragma once

#include <compare>
#include <cstdint>
#include <string>

// The device clock: the current UTC instant, the device's time zone, and the Windows FILETIME
// count the user record stores (100-nanosecond ticks since 1601-01-01 00:00 UTC).

// A calendar date and time of day, without a zone: local or UTC depending on where it came from.
struct DateTime {
  int year = 1601;
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..59
  int ticks = 0;   // 100-nanosecond ticks within the second, 0..9'999'999

  int getMonth() const { return month; }
  int getDay() const { return day; }
  // "2026-12-23 09:47:42"
  std::string text() const;
  bool isValid() const;

  friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

// A day on the calendar, without a time of day.
struct CalendarDate {
  int year = 1601;
  int month = 1;  // 1..12
  int day = 1;    // 1..31

  // "2026-12-23"
  std::string text() const;

  friend auto operator<=>(const CalendarDate&, const CalendarDate&) = default;
};

// Calendar days from `from` to `to`: 1 from one day to the next, across month and year ends
// alike; negative when `to` comes first.
std::int64_t daysBetween(const CalendarDate& from, const CalendarDate& to);

inline constexpr std::int64_t kFileTimeTicksPerSecond = 10'000'000;

// FILETIME count of a UTC date and time, and back. Out-of-range fields are normalised the way a
// calendar would (month 13 is January of the next year); counts before 1601 are negative.
std::int64_t toFileTime(const DateTime& utc);
DateTime fromFileTime(std::int64_t fileTime);

class Clock {
 public:
  virtual ~Clock() = default;

  // Now as the FILETIME count of the UTC instant.
  virtual std::int64_t nowFileTimeUtc() const = 0;
  // The wall time in the device's zone of a UTC date and time, and back. A local time that a
  // daylight-saving change repeats or skips has no single answer; the zone's rules pick one.
  virtual DateTime toLocal(const DateTime& utc) const = 0;
  virtual DateTime toUtc(const DateTime& local) const = 0;

  // Now, as the device's wall time.
  DateTime now() const { return toLocal(fromFileTime(nowFileTimeUtc())); }
  // The local calendar date on which a UTC instant (a FILETIME count) falls.
  CalendarDate localDate(std::int64_t fileTimeUtc) const;
  CalendarDate today() const { return localDate(nowFileTimeUtc()); }
};

// The operating system's clock and time zone (TZ, or the system's zone). The zone is read again
// at each conversion, so a zone change while the game runs is seen.
class SystemClock : public Clock {
 public:
  std::int64_t nowFileTimeUtc() const override;
  DateTime toLocal(const DateTime& utc) const override;
  DateTime toUtc(const DateTime& local) const override;

  static const SystemClock& shared();
};

// A clock that stands still at a set local time, in a zone with a fixed offset from UTC.
class FixedClock : public Clock {
 public:
  explicit FixedClock(DateTime local, int utcOffsetMinutes = 0)
      : utcOffsetMinutes_(utcOffsetMinutes) {
    set(local);
  }

  std::int64_t nowFileTimeUtc() const override { return nowUtc_; }
  DateTime toLocal(const DateTime& utc) const override;
  DateTime toUtc(const DateTime& local) const override;

  void set(DateTime local) { nowUtc_ = toFileTime(toUtc(local)); }
  void advanceSeconds(std::int64_t seconds);
  int utcOffsetMinutes() const { return utcOffsetMinutes_; }

 private:
  std::int64_t offsetTicks() const {
    return std::int64_t{utcOffsetMinutes_} * 60 * kFileTimeTicksPerSecond;
  }

  int utcOffsetMinutes_;
  std::int64_t nowUtc_ = 0;
};
