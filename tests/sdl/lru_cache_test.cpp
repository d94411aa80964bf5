/*
 * Exercises a cache bounded both by entry count and by total cost, the two constructor arguments.
 * put adds an entry and then drops the least recently used ones until both limits hold, and find
 * makes an entry recent again.
 */
#include "engine/sdl/lru_cache.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Cache = LruCache<std::string, int>;

TEST(LruCache, ForgetsTheLeastRecentlyUsedEntryWhenFull) {
  Cache cache(3, 1000);
  cache.put("a", 1, 1);
  cache.put("b", 2, 1);
  cache.put("c", 3, 1);
  ASSERT_NE(cache.find("a"), nullptr);  // "a" is now the most recent; "b" the oldest
  cache.put("d", 4, 1);
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_FALSE(cache.contains("b"));
  EXPECT_TRUE(cache.contains("a"));
  EXPECT_TRUE(cache.contains("c"));
  EXPECT_EQ(*cache.find("d"), 4);
}

TEST(LruCache, ForgetsOldEntriesUntilTheirCostsFit) {
  Cache cache(100, 10);
  cache.put("a", 1, 4);
  cache.put("b", 2, 4);
  cache.put("c", 3, 6);  // 14 > 10: "a" goes, leaving 10
  EXPECT_FALSE(cache.contains("a"));
  EXPECT_TRUE(cache.contains("b"));
  EXPECT_EQ(cache.totalCost(), 10u);
}

// The total of 52 evicts "small", but eviction stops at the entry just added, so the cost may stay
// above the limit.
TEST(LruCache, KeepsTheNewestEntryEvenWhenItAloneIsOverTheLimit) {
  Cache cache(100, 10);
  cache.put("small", 1, 2);
  cache.put("huge", 2, 50);
  EXPECT_EQ(cache.size(), 1u);
  ASSERT_NE(cache.find("huge"), nullptr);
  EXPECT_EQ(cache.totalCost(), 50u);
}

// The old cost of 30 must be taken off first, or the total would drift to 35.
TEST(LruCache, ReplacingAnEntryCountsOnlyItsNewCost) {
  Cache cache(100, 100);
  cache.put("a", 1, 30);
  cache.put("a", 2, 5);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.totalCost(), 5u);
  EXPECT_EQ(*cache.find("a"), 2);
  cache.erase("a");
  EXPECT_EQ(cache.totalCost(), 0u);
  EXPECT_EQ(cache.find("a"), nullptr);
}

}  // namespace
