/*
 * Keeps the run's score, the best score and the money text, backed by one process-wide preference
 * store that is in memory until setPrefs gives another. Each setPrefs begins a new run at 0 and
 * checks the stored high score before counting resumes. Points then reach the run through
 * updateHighScore, which writes only a new best. The counters are read and changed under the one
 * mutex, so matches on different threads add to the same run.
 */
#include "rules/tl_constant.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include "base/log.h"
#include "base/prefs.h"

namespace {

constexpr const char* kHighScoreKey = "highscore";
constexpr const char* kMoneyKey = "money";

// Matches may run on several threads (the simulator); the counter is the one shared state.
struct HighScoreState {
  std::mutex mutex;
  MemoryPrefs fallback;
  Prefs* prefs = &fallback;
  int score = 0;
  int highscore = 0;

  int stored() const { return prefs->getInt(kHighScoreKey, 0); }
};

HighScoreState& state() {
  static HighScoreState instance;
  return instance;
}

}  // namespace

// Takes no lock here: setPrefs locks the same mutex, which is not recursive. The fallback is the
// same object each time, not a fresh store.
void TLConstant::resetPrefs() { setPrefs(state().fallback); }

void TLConstant::setPrefs(Prefs& prefs, const Clock& clock) {
  std::lock_guard lock(state().mutex);
  state().prefs = &prefs;
  state().score = 0;
  state().highscore = 0;
  if (!prefs.hasKey(kHighScoreKey)) return;
  const std::optional<std::string> text = storedText(prefs, kHighScoreKey);
  const int number = prefs.getInt(kHighScoreKey, 0);
  if (!text && number >= 0) return;
  // Never written over unseen: the bad value is kept, then counting starts again.
  PrefsBatch batch(prefs);
  const std::string aside = keepAside(prefs, kHighScoreKey, clock.now());
  prefs.deleteKey(kHighScoreKey);
  logging::error("The high score \"{}\" holds {}, which is no count of matches; kept it as \"{}\" "
                 "and count again from 0",
                 kHighScoreKey, text ? "the text \"" + *text + "\"" : std::to_string(number),
                 aside);
}

int TLConstant::getHighScore() {
  HighScoreState& s = state();
  std::lock_guard lock(s.mutex);
  // A missing key falls back to the best seen in memory; a present one replaces it.
  s.highscore = s.prefs->getInt(kHighScoreKey, s.highscore);
  return s.highscore;
}

void TLConstant::updateHighScore(int pointsToAdd) {
  HighScoreState& s = state();
  std::lock_guard lock(s.mutex);
  s.score += pointsToAdd;
  const int stored = s.stored();
  // With 10 stored and 1 added per call, a new run's first ten calls write nothing and the
  // eleventh writes 11.
  if (s.score > stored) s.prefs->setInt(kHighScoreKey, s.score);
  s.highscore = std::max({s.highscore, stored, s.score});
}

int TLConstant::getScore() {
  std::lock_guard lock(state().mutex);
  return state().score;
}

void TLConstant::Reset() {
  std::lock_guard lock(state().mutex);
  state().score = 0;
}

std::string TLConstant::getMoney() {
  std::lock_guard lock(state().mutex);
  return state().prefs->getString(kMoneyKey, "5000000");
}

void TLConstant::updateMoney(const std::string& money) {
  std::lock_guard lock(state().mutex);
  state().prefs->setString(kMoneyKey, money);
}
