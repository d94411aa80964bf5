#pragma once

#include <compare>
#include <cstdint>
#include <string>

// The device clock: the current local date and time, and the Windows FILETIME count the user
// record stores (100-nanosecond ticks since 1601-01-01 00:00 UTC).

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

inline constexpr std::int64_t kFileTimeTicksPerSecond = 10'000'000;

// FILETIME count of a UTC date and time, and back. Out-of-range fields are normalised the way a
// calendar would (month 13 is January of the next year); counts before 1601 are negative.
std::int64_t toFileTime(const DateTime& utc);
DateTime fromFileTime(std::int64_t fileTime);

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime now() const = 0;  // local
  virtual DateTime toUtc(const DateTime& local) const = 0;
  virtual DateTime toLocal(const DateTime& utc) const = 0;

  // Now as the FILETIME count of the UTC instant.
  std::int64_t nowFileTimeUtc() const { return toFileTime(toUtc(now())); }
};

// The operating system's clock and time zone.
class SystemClock : public Clock {
 public:
  DateTime now() const override;
  DateTime toUtc(const DateTime& local) const override;
  DateTime toLocal(const DateTime& utc) const override;

  static const SystemClock& shared();
};

// A clock that stands still at a set local time, in a zone with a fixed offset from UTC.
class FixedClock : public Clock {
 public:
  explicit FixedClock(DateTime local, int utcOffsetMinutes = 0)
      : local_(local), utcOffsetMinutes_(utcOffsetMinutes) {}

  DateTime now() const override { return local_; }
  DateTime toUtc(const DateTime& local) const override;
  DateTime toLocal(const DateTime& utc) const override;

  void set(DateTime local) { local_ = local; }
  void advanceSeconds(std::int64_t seconds);
  int utcOffsetMinutes() const { return utcOffsetMinutes_; }

 private:
  DateTime local_;
  int utcOffsetMinutes_;
};
