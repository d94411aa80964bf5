#pragma once

#include <gtest/gtest.h>
#include <time.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "base/clock.h"

// Runs the real clock under a given zone: sets TZ for the life of the object and puts the old
// value back when it ends. Tests run on one thread, so changing the environment is safe here.
// A named zone needs the zone database (the tzdata package); a zone written out in POSIX form
// ("ICT-7") does not. The Windows C runtime reads no zone database at all: there a named zone
// is not `available()` and a test skips it.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const std::string& zone) {
    if (const char* current = std::getenv("TZ")) saved_ = current;
    const bool named = zone.find('/') != std::string::npos;
#ifdef _WIN32
    available_ = !named;
#else
    if (named && !std::filesystem::exists(std::filesystem::path("/usr/share/zoneinfo") / zone)) {
      ADD_FAILURE() << "the zone " << zone << " is missing: install tzdata";
    }
#endif
    set(zone);
  }
  ~ScopedTimeZone() {
    if (saved_) {
      set(*saved_);
    } else {
      unset();
    }
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  bool available() const { return available_; }

 private:
#ifdef _WIN32
  static void set(const std::string& zone) {
    _putenv_s("TZ", zone.c_str());
    _tzset();
  }
  static void unset() {
    _putenv_s("TZ", "");
    _tzset();
  }
#else
  static void set(const std::string& zone) {
    setenv("TZ", zone.c_str(), 1);
    tzset();
  }
  static void unset() {
    unsetenv("TZ");
    tzset();
  }
#endif

  std::optional<std::string> saved_;
  bool available_ = true;
};

// The system's time zone rules at a chosen instant: the real clock's conversions, with a "now"
// that a test sets.
class SystemClockAt : public SystemClock {
 public:
  explicit SystemClockAt(DateTime utc) : nowUtc_(toFileTime(utc)) {}

  std::int64_t nowFileTimeUtc() const override { return nowUtc_; }
  void setUtc(DateTime utc) { nowUtc_ = toFileTime(utc); }
  // Sets now to a local wall time, by the zone's rules.
  void setLocal(DateTime local) { nowUtc_ = toFileTime(toUtc(local)); }

 private:
  std::int64_t nowUtc_;
};
