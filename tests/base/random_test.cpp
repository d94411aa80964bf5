/*
 * Checks the seeded random source: the bounds of its draws, replay from a seed, and saving and
 * restoring its state. Most tests use a fixed seed, so a failure repeats on every run. The last
 * test compares TwisterEngine with std::mt19937_64 number by number, and swaps state text between
 * the two.
 */
#include "base/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <set>
#include <sstream>
#include <string>

TEST(Random, SameSeedReplaysTheSameDraws) {
  Random a(42), b(42);
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(a.range(0, 52), b.range(0, 52));
    ASSERT_FLOAT_EQ(a.range(1.5f, 2.5f), b.range(1.5f, 2.5f));
  }
}

TEST(Random, IntegerRangeIsHalfOpenAndCoversEveryValue) {
  Random random(7);
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    const int value = random.range(-3, 4);
    ASSERT_GE(value, -3);
    ASSERT_LT(value, 4);
    seen.insert(value);
  }
  // The seven values are -3 to 3; the upper bound 4 is excluded.
  EXPECT_EQ(seen.size(), 7u);
}

TEST(Random, EmptyOrInvertedRangesGiveTheLowerBound) {
  Random random(1);
  EXPECT_EQ(random.range(5, 5), 5);
  EXPECT_EQ(random.range(5, 2), 5);
  EXPECT_EQ(random.range(2.0f, 2.0f), 2.0f);
}

TEST(Random, FloatRangeStaysInsideTheClosedRange) {
  Random random(3);
  float lowest = 10, highest = 0;
  for (int i = 0; i < 20000; ++i) {
    const float value = random.range(1.5f, 2.5f);
    ASSERT_GE(value, 1.5f);
    ASSERT_LE(value, 2.5f);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  EXPECT_LT(lowest, 1.51f);
  EXPECT_GT(highest, 2.49f);
}

TEST(Random, ExtremeIntegerSpanDoesNotOverflow) {
  Random random(9);
  for (int i = 0; i < 100; ++i) {
    // The span is 2^32 - 1, which does not fit in an int, so computing it in int arithmetic would
    // overflow.
    const int value = random.range(INT_MIN, INT_MAX);
    ASSERT_LT(value, INT_MAX);
  }
}

TEST(Random, ARestoredStateDrawsWhatTheOriginalDrawsNext) {
  Random original(11);
  for (int i = 0; i < 1000; ++i) original.range(0, 52);
  // A float draw after the integer ones makes the saved state cover both kinds of draw.
  original.range(1.5f, 2.5f);
  const RandomState state = original.state();

  Random restored(99);
  ASSERT_TRUE(restored.restore(state));
  EXPECT_EQ(restored.seedValue(), 11u);
  EXPECT_EQ(restored.state(), state);
  for (int i = 0; i < 500; ++i) {
    ASSERT_EQ(restored.range(0, 7), original.range(0, 7));
    ASSERT_EQ(restored.range(0.0f, 1.0f), original.range(0.0f, 1.0f));
  }
}

TEST(Random, ATextThatIsNoStateIsRefusedAndChangesNothing) {
  const std::string whole = Random(5).state().engine;
  // Besides text that is plainly wrong, a state cut in half and a complete one with an extra
  // number must both be refused.
  const std::string cases[] = {"", "not a state", whole.substr(0, whole.size() / 2), whole + " 17"};
  for (const std::string& text : cases) {
    Random source(3);
    const RandomState before = source.state();
    EXPECT_FALSE(source.restore({8, text})) << "\"" << text.substr(0, 40) << "\"";
    // The refused state carried seed 8, so this also shows that restore does not take over part of
    // its input before failing.
    EXPECT_EQ(source.state(), before);
  }
}

// The source's engine is the standard 64-bit twister worked out lazily: from any seed, before, at
// and past a block's end, it draws what the standard engine draws and writes the same state text
// (saved matches hold that text), and from that text it draws on as the standard engine does.
TEST(TwisterEngine, DrawsAndWritesWhatTheStandardEngineDoes) {
  const std::uint64_t seeds[] = {0, 1, 5489, 0xFFFFFFFFFFFFFFFFULL, 0x0123456789ABCDEFULL};
  // The engine's block is 312 words with its midpoint at 156. The counts stop just before, on and
  // after both, and at two blocks.
  const int counts[] = {0, 1, 155, 156, 157, 311, 312, 313, 624, 1000};
  for (const std::uint64_t seed : seeds) {
    for (const int count : counts) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(count) + " draws");
      std::mt19937_64 standard(seed);
      TwisterEngine lazy(seed);
      for (int i = 0; i < count; ++i) ASSERT_EQ(lazy(), standard());
      std::ostringstream ours;
      std::ostringstream theirs;
      lazy.write(ours);
      theirs << standard;
      ASSERT_EQ(ours.str(), theirs.str());
      std::istringstream text(theirs.str());
      TwisterEngine restored(7);
      ASSERT_TRUE(restored.read(text));
      // 400 draws are more than one block, so the restored engine must also refill correctly.
      for (int i = 0; i < 400; ++i) ASSERT_EQ(restored(), standard());
    }
  }
}
