#pragma once

#include <string>

#include "base/clock.h"

class Prefs;

// The high-score counter over a preference store: `score`, the settlements counted for the
// user's seat in this run, and the high score kept under "highscore". The run's count is
// written only when it passes the stored value, so the stored value never goes down. One
// object a run: the program's scene owns it (profile/high_score_store.h) and the table hands
// it to its match (TLGame::setHighScore); a match without one counts nothing.
//
// A stored "highscore" that is not a count (a text, a number below 0) is kept aside under
// "highscore.corrupt.<time>" in `clock`'s local time when the counter is made, and counting
// starts again from 0. The store must outlive the counter.
class HighScore {
 public:
  explicit HighScore(Prefs& prefs, const Clock& clock = SystemClock::shared());

  // The most settlements counted for the user's seat in one run: the stored value, or this
  // run's own when it is higher.
  int getHighScore();
  void updateHighScore(int pointsToAdd);
  int getScore() const { return score_; }
  void Reset() { score_ = 0; }

  // The "money" key of the same store, which the game itself never writes.
  std::string getMoney() const;
  void updateMoney(const std::string& money);

 private:
  int stored() const;

  Prefs* prefs_;
  int score_ = 0;
  int highscore_ = 0;
};
