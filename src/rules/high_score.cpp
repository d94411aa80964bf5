/*
 * Keeps a run's count in memory and reads the store afresh for each comparison, after the
 * constructor has moved aside a stored value that cannot be a count.
 */
#include "rules/high_score.h"

#include <algorithm>
#include <optional>

#include "base/log.h"
#include "base/prefs.h"

namespace {
constexpr const char* kHighScoreKey = "highscore";
constexpr const char* kMoneyKey = "money";
}  // namespace

HighScore::HighScore(Prefs& prefs, const Clock& clock) : prefs_(&prefs) {
  if (!prefs.hasKey(kHighScoreKey)) return;
  const std::optional<std::string> text = storedText(prefs, kHighScoreKey);
  const int number = prefs.getInt(kHighScoreKey, 0);
  if (!text && number >= 0) return;
  // Never written over unseen: the bad value is kept, then counting starts again.
  PrefsBatch batch(prefs);
  // The copy has to come before the delete, which would otherwise lose the value.
  const std::string aside = keepAside(prefs, kHighScoreKey, clock.now());
  prefs.deleteKey(kHighScoreKey);
  logging::error(
      "The high score \"{}\" holds {}, which is no count of matches; kept it as \"{}\" "
      "and count again from 0",
      kHighScoreKey, text ? "the text \"" + *text + "\"" : std::to_string(number), aside);
}

int HighScore::stored() const { return prefs_->getInt(kHighScoreKey, 0); }

int HighScore::getHighScore() {
  // With the key absent, the answer falls back to the highest value this object has seen.
  highscore_ = prefs_->getInt(kHighScoreKey, highscore_);
  return highscore_;
}

// With 5 stored and a run at 4, adding 1 ties and writes nothing; adding 1 more writes 6.
void HighScore::updateHighScore(int pointsToAdd) {
  score_ += pointsToAdd;
  const int now = stored();
  if (score_ > now) prefs_->setInt(kHighScoreKey, score_);
  highscore_ = std::max({highscore_, now, score_});
}

std::string HighScore::getMoney() const { return prefs_->getString(kMoneyKey, "5000000"); }

void HighScore::updateMoney(const std::string& money) { prefs_->setString(kMoneyKey, money); }
