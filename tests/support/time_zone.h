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
// ("ICT-7") does not.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const std::string& zone) {
    if (const char* current = std::getenv("TZ")) saved_ = current;
    if (zone.find('/') != std::string::npos &&
        !std::filesystem::exists(std::filesystem::path("/usr/share/zoneinfo") / zone)) {
      ADD_FAILURE() << "the zone " << zone << " is missing: install tzdata";
    }
    setenv("TZ", zone.c_str(), 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> saved_;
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
