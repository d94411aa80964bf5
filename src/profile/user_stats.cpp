#include "profile/user_stats.h"

#include "base/log.h"
#include "base/prefs.h"
#include "engine/engine.h"
#include "profile/stored_record.h"
#include "profile/user_profile.h"

Prefs& UserStats::prefs() const { return engine().prefs(); }

const Clock& UserStats::clock() const { return engine().clock(); }

void UserStats::Init() { load(); }

void UserStats::onCreated() {
  MonoSingleton<UserStats>::onCreated();
  if (Find() == this) scene().keepAcrossScenes(node());
  load();
  followBalance();
}

// A profile made after the statistics is there by their first frame.
void UserStats::onFirstFrame() { followBalance(); }

void UserStats::followBalance() {
  if (UserProfile* profile = UserProfile::Find()) {
    profile->AddUpdateMoney(*this, &UserStats::OnUpdateMoney);
  }
}

void UserStats::load() {
  if (loaded_) return;
  loaded_ = true;
  Prefs& store = prefs();
  if (!store.hasKey(KEY_STATS)) return;  // nothing played yet: saved with the first change
  const std::optional<std::string> text = storedText(store, KEY_STATS);
  const StatsReading reading =
      text ? readStatsRecord(*text) : StatsReading{.stats = std::nullopt, .problem = "not a text"};
  if (reading.stats) {
    stats_ = *reading.stats;
    return;
  }
  // Never overwritten unseen: the bad text is kept, then empty statistics are started, in one
  // write.
  const PrefsBatch batch(store);
  const std::string aside = keepAside(store, clock(), KEY_STATS);
  stats_ = StatsModel();
  save();
  logging::error(
      "The statistics record \"{}\" cannot be read ({}); kept it as \"{}\" and started "
      "empty statistics",
      KEY_STATS, reading.problem, aside);
}

void UserStats::save() { prefs().setString(KEY_STATS, toJson(stats_)); }

void UserStats::changed() {
  save();
  // A listener that fails must not stop the others.
  guarded("A statistics listener", node().name, [&] { onChange_.notify(stats_); });
}

void UserStats::recordMatch(const MatchSummary& match) {
  stats_.addMatch(match);
  logging::info("Statistics: {} matches, {} first places, best run {}", stats_.matchesPlayed,
                stats_.firstPlaces, stats_.bestRun);
  changed();
}

void UserStats::reset() {
  stats_ = StatsModel();
  if (const UserProfile* profile = UserProfile::Find()) stats_.noteBalance(profile->getMoney());
  logging::info("Statistics reset");
  changed();
}

void UserStats::OnUpdateMoney(std::int64_t money) {
  if (stats_.noteBalance(money)) changed();
}
