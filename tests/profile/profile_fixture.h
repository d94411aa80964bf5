#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/prefs.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "profile/user_model.h"
#include "profile/user_profile.h"
#include "profile/user_stats.h"
#include "support/time_zone.h"

// The phone as the profile sees it across launches of the application: a store that outlives
// every run (with the journal of the records written to it), and the clock, either fixed at
// UTC+7 or the real zone rules of a named zone at a time the test sets.
class Device {
 public:
  // Empty `zone`: a fixed clock at UTC+7.
  explicit Device(const std::string& zone = "") {
    if (!zone.empty()) {
      zone_.emplace(zone);
      zoned_.emplace(DateTime{2026, 1, 31});
    }
    setNow({2026, 1, 31, 9, 0, 0});
  }
  ~Device() { quit(); }

  // Whether the device's zone can be run here (see ScopedTimeZone::available).
  bool zoneAvailable() const { return !zone_ || zone_->available(); }

  MemoryPrefs store;
  std::vector<std::string> savedRecords;  // every "KEY_USER" text written, in order
  std::vector<std::string> savedStats;    // every "KEY_STATS" text written, in order
  std::vector<MemoryPrefs::Values> saves;  // the whole store at every save the run made

  const Clock& clock() const { return zoned_ ? static_cast<const Clock&>(*zoned_) : fixed_; }
  // Sets the device's local wall time.
  void setNow(DateTime local) {
    if (zoned_) {
      zoned_->setLocal(local);
    } else {
      fixed_.set(local);
    }
  }

  // Starts the application with an empty scene: a fresh engine on the device's store and clock.
  Engine& start() {
    quit();
    run_ = std::make_unique<Run>();
    run_->engine.setClock(clock());
    run_->engine.setPrefs(std::make_unique<Forwarding>(*this));
    return run_->engine;
  }
  // Starts the application with the scene's profile object, created as the first scene would.
  UserProfile& launch() { return start().scene().createRoot("UserProfile").add<UserProfile>(); }
  // Starts it with the profile, then the statistics, as the program makes them.
  UserStats& launchWithStats() {
    launch();
    return engine().scene().createRoot("UserStats").add<UserStats>();
  }
  void quit() { run_.reset(); }
  Engine& engine() { return run_->engine; }
  HeadlessBackend& backend() { return run_->backend; }

  // The stored record.
  std::string storedText() const { return store.getString(UserProfile::KEY_USER); }
  UserModel stored() const {
    const UserRecordReading reading = readUserRecord(storedText());
    EXPECT_EQ(reading.verdict, UserRecordReading::Verdict::Whole) << storedText();
    return reading.user;
  }

 private:
  struct Run {
    HeadlessBackend backend;
    Engine engine{backend};
  };
  // The engine owns its store; this one hands every call on to the device's.
  class Forwarding : public Prefs {
   public:
    explicit Forwarding(Device& device) : device_(device) {}
    bool hasKey(const std::string& key) const override { return device_.store.hasKey(key); }
    std::string getString(const std::string& key, const std::string& fallback) const override {
      return device_.store.getString(key, fallback);
    }
    void setString(const std::string& key, const std::string& value) override {
      if (key == UserProfile::KEY_USER) device_.savedRecords.push_back(value);
      if (key == UserStats::KEY_STATS) device_.savedStats.push_back(value);
      device_.store.setString(key, value);
      changed();
    }
    int getInt(const std::string& key, int fallback) const override {
      return device_.store.getInt(key, fallback);
    }
    void setInt(const std::string& key, int value) override {
      device_.store.setInt(key, value);
      changed();
    }
    void deleteKey(const std::string& key) override {
      device_.store.deleteKey(key);
      changed();
    }

   protected:
    // What a store on disk would hold after this save.
    void save() override { device_.saves.push_back(device_.store.saved()); }

   private:
    Device& device_;
  };

  std::optional<ScopedTimeZone> zone_;
  std::optional<SystemClockAt> zoned_;
  FixedClock fixed_{DateTime{2026, 1, 31}, 7 * 60};
  std::unique_ptr<Run> run_;
};

// A screen that shows the balance, the way the start screen will: it registers when it
// becomes active.
class BalanceText : public Behaviour {
 public:
  std::vector<std::int64_t> seen;
  void OnUpdateMoney(std::int64_t money) { seen.push_back(money); }

 protected:
  void onActivated() override {
    if (UserProfile* profile = UserProfile::Instance()) {
      profile->AddUpdateMoney(*this, &BalanceText::OnUpdateMoney);
    }
  }
};
