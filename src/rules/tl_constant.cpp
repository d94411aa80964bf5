#include "rules/tl_constant.h"

#include <mutex>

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
  bool loadedStored = false;

  // The stored value raises the in-memory one, never lowers it.
  void adoptStored() {
    loadedStored = true;
    const int stored = prefs->getInt(kHighScoreKey, highscore);
    if (stored > highscore) highscore = stored;
  }
  void adoptStoredOnce() {
    if (!loadedStored) adoptStored();
  }
};

HighScoreState& state() {
  static HighScoreState instance;
  return instance;
}

}  // namespace

void TLConstant::resetPrefs() { setPrefs(state().fallback); }

void TLConstant::setPrefs(Prefs& prefs) {
  std::lock_guard lock(state().mutex);
  state().prefs = &prefs;
  state().score = 0;
  state().highscore = 0;
  state().loadedStored = false;
}

int TLConstant::getHighScore() {
  HighScoreState& s = state();
  std::lock_guard lock(s.mutex);
  s.adoptStored();
  return s.highscore;
}

void TLConstant::updateHighScore(int pointsToAdd) {
  HighScoreState& s = state();
  std::lock_guard lock(s.mutex);
  s.adoptStoredOnce();
  s.score += pointsToAdd;
  if (s.highscore < s.score) s.highscore = s.score;
  s.prefs->setInt(kHighScoreKey, s.highscore);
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
