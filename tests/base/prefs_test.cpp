#include "base/prefs.h"

#include <gtest/gtest.h>

TEST(MemoryPrefs, MissingKeysAndOtherKindsGiveTheDefault) {
  MemoryPrefs prefs;
  EXPECT_FALSE(prefs.hasKey("highscore"));
  EXPECT_EQ(prefs.getInt("highscore", 7), 7);
  prefs.setString("KEY_USER", "{}");
  EXPECT_EQ(prefs.getInt("KEY_USER", -1), -1);
  prefs.setInt("highscore", 12);
  EXPECT_EQ(prefs.getString("highscore", "none"), "none");
  EXPECT_EQ(prefs.getInt("highscore"), 12);
  EXPECT_EQ(prefs.getString("KEY_USER"), "{}");
  prefs.deleteKey("KEY_USER");
  EXPECT_FALSE(prefs.hasKey("KEY_USER"));
}
