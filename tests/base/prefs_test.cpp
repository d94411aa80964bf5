/*
 * Checks reading and writing of stored values by key, and how an unreadable value is copied to a
 * key of its own before anything replaces it.
 */
#include "base/prefs.h"

#include <gtest/gtest.h>

#include "base/clock.h"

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

TEST(KeepAside, KeepsEachBadValueUnderAKeyOfItsOwnAndLeavesTheOriginal) {
  MemoryPrefs prefs;
  DateTime now;
  now.year = 2026, now.month = 3, now.day = 9, now.hour = 7, now.minute = 5, now.second = 4;
  prefs.setString("KEY_MATCH", "{trunc");
  // The new key joins the old one, a marker and the given time. A second copy within the same
  // second gets "-1", so the first is not overwritten.
  EXPECT_EQ(keepAside(prefs, "KEY_MATCH", now), "KEY_MATCH.corrupt.20260309-070504");
  prefs.setInt("KEY_MATCH", 12);  // a second bad value in the same second, and of another kind
  EXPECT_EQ(keepAside(prefs, "KEY_MATCH", now), "KEY_MATCH.corrupt.20260309-070504-1");

  EXPECT_EQ(prefs.getString("KEY_MATCH.corrupt.20260309-070504"), "{trunc");
  EXPECT_EQ(prefs.getInt("KEY_MATCH.corrupt.20260309-070504-1"), 12);
  EXPECT_EQ(prefs.getInt("KEY_MATCH"), 12);
  // KEY_MATCH holds the integer 12 here, so there is no text to return.
  EXPECT_EQ(storedText(prefs, "KEY_MATCH"), std::nullopt);
  prefs.setString("KEY_MATCH", "\x01");
  EXPECT_EQ(storedText(prefs, "KEY_MATCH"), "\x01");
}
