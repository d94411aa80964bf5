#pragma once

#include <cstdint>
#include <string_view>

#include "engine/guarded.h"
#include "engine/listener_list.h"
#include "profile/stats_model.h"
#include "shell/mono_singleton.h"

class Clock;
class Prefs;

// The player's own statistics and their store ("KEY_STATS" in the engine's preference store, one
// write per change). The table tells it of every settled match; the highest balance follows the
// profile's balance listener from the balance at start on. A record that cannot be read is kept
// aside under "KEY_STATS.corrupt.<time>" and replaced by empty statistics.
//
//   UserStats* stats = UserStats::Instance();
//   stats->recordMatch({.firstPlace = true, .points = 3});
//   stats->AddOnChange(*this, &StatsDialog::OnStatsChanged);  // called at once
//   stats->reset();
//
// It lives for the whole run, kept across scene loads, on a root of its own beside the profile.
class UserStats : public MonoSingleton<UserStats> {
 public:
  static constexpr std::string_view typeName() { return "UserStats"; }
  static constexpr const char* KEY_STATS = "KEY_STATS";

  const StatsModel& stats() const { return stats_; }

  // Counts one settled match, saves, tells the listeners.
  void recordMatch(const MatchSummary& match);
  // Empties every count; the highest balance starts again from the balance now. Saved.
  void reset();
  // The balance listener.
  void OnUpdateMoney(std::int64_t money);

  // Listeners of every change: the same operation on the same object is registered once, and a
  // new one is called at once with the statistics as they are.
  template <class T>
  void AddOnChange(T& object, void (T::*callback)(const StatsModel&));
  template <class T>
  void RemoveOnChange(T& object, void (T::*callback)(const StatsModel&));

  // Loads the record when it is registered, so that a screen looking it up first finds it.
  void Init() override;

 protected:
  void onCreated() override;
  void onFirstFrame() override;

 private:
  Prefs& prefs() const;
  const Clock& clock() const;
  void load();
  void save();
  void changed();
  // Registers with the profile, when there is one (an autoplayed run has none).
  void followBalance();

  StatsModel stats_;
  ListenerList<const StatsModel&> onChange_;
  bool loaded_ = false;
};

template <class T>
void UserStats::AddOnChange(T& object, void (T::*callback)(const StatsModel&)) {
  if (!onChange_.add(object, callback)) return;
  guarded("A statistics listener", node().name, [&] { (object.*callback)(stats_); });
}

template <class T>
void UserStats::RemoveOnChange(T& object, void (T::*callback)(const StatsModel&)) {
  onChange_.remove(object, callback);
}
