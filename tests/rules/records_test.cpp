/*
 * Pins the starting values and small helpers that the rules build on: a new TLGame and TLPlayer,
 * the seat lookups, the card list helpers of VNGame, and HighScore over a preference store. The
 * HighScore tests plant a value in a MemoryPrefs first, then construct the run, because
 * construction is when a stored value is examined. They then read both the run and the store,
 * since a run's own score and the stored best move separately.
 */
#include <gtest/gtest.h>

#include <functional>

#include "base/clock.h"
#include "base/log.h"
#include "base/prefs.h"
#include "rules/high_score.h"
#include "rules/tl_game.h"
#include "support/match_fixture.h"

namespace {

TEST(MatchRecord, ANewTableStartsUnderTheThreeOfSpadesRule) {
  TLGame game(100, 10);
  EXPECT_TRUE(game.firstBlood);
  EXPECT_TRUE(game.forceDuel);
  EXPECT_TRUE(game.isLastFirstBlood);
  // This is the value before any deal; dealing a match that opens under the 3 of spades rule sets
  // the bound to 0, the 3♠ itself.
  EXPECT_EQ(game.minCard, 1);
  EXPECT_EQ(game.countBig, 4);
  EXPECT_FALSE(game.isPlaying);
  EXPECT_EQ(game.waitForPlayer, nullptr);
  // With the bet of 100 the four places get 4, 2, -2 and -4 times the bet, which adds up to zero.
  // The inner list has one entry for each seat at a table of that size.
  EXPECT_EQ(game.reward[4], (std::vector<int>{400, 200, -200, -400}));
  EXPECT_EQ(game.reward[2], (std::vector<int>{-200, 200}));
  EXPECT_EQ(game.penaltyKillIndex, (std::vector<int>{1, 2, 4, 8, 16}));
  EXPECT_EQ(game.getBetMoney(), 100);
}

TEST(MatchRecord, ANewSeatIsUnrankedWithAnEmptyHand) {
  TLPlayer seat("Two", "Player 1", 2, 100, 1, true);
  // -1 means no place yet; real places count from 1.
  EXPECT_EQ(seat.rank, -1);
  EXPECT_EQ(seat.point, 0);
  EXPECT_EQ(seat.total, 0);
  EXPECT_TRUE(seat.hand.empty());
  EXPECT_TRUE(seat.isBot());
  EXPECT_EQ(seat.getMoney(), 100);
  EXPECT_EQ(seat.getPosition(), 1);
}

TEST(SeatLookups, WrapAroundAndFallBackForUnknownNames) {
  Table table;
  TLGame& game = table.game;
  EXPECT_EQ(game.getNextPlayer("Two"), "Three");
  EXPECT_EQ(game.getNextPlayer("Four"), "One");
  // An unknown name yields the first seat going forward and, below, the last seat going back, so
  // callers get a seated name and no error.
  EXPECT_EQ(game.getNextPlayer("Nobody"), "One");
  EXPECT_EQ(game.getPreviousPlayer("One"), "Four");
  EXPECT_EQ(game.getPreviousPlayer("Nobody"), "Four");
  // Names match by exact case, and unlike the two neighbour lookups this one reports a miss, as a
  // null pointer.
  EXPECT_EQ(game.getPlayer("one"), nullptr);
  EXPECT_EQ(game.getPlayer("Three")->nickName, "Player 2");
}

TEST(SeatLookups, TheTableRefusesDuplicateNamesForeignSeatsAndAFifthSeat) {
  logging::Capture log;
  Table table;
  // The seat is handed over as a unique_ptr, so a null return is the caller's only sign of refusal
  // besides the log line.
  EXPECT_EQ(table.game.addPlayer(std::make_unique<TLPlayer>("Two", "x", 9, 100, 4, true)), nullptr);
  EXPECT_EQ(table.game.addPlayer(std::make_unique<VNPlayer>("Five", "x", 9, 100, 0, 4)), nullptr);
  EXPECT_EQ(table.game.addPlayer(std::make_unique<TLPlayer>("Five", "x", 9, 100, 4, true)),
            nullptr);
  EXPECT_EQ(table.game.players.size(), 4u);
  EXPECT_EQ(log.count("refused"), 3);
}

TEST(CardLists, RemoveFromListTakesOneOccurrence) {
  std::vector<int> list = {3, 7, 7};
  EXPECT_TRUE(VNGame::removeFromList(list, 7));
  EXPECT_EQ(list, (std::vector<int>{3, 7}));
  EXPECT_FALSE(VNGame::removeFromList(list, 9));
}

TEST(CardLists, TheBaseRecordTextsUseAnAceLowOrder) {
  EXPECT_EQ(VNGame::cardstring(0), "A♠");
  // The number is rank * 4 + suit, with suits in the order ♠ ♣ ♦ ♥ and the ace as rank 0. So 51 =
  // 12 * 4 + 3 is K♥, and 39 = 9 * 4 + 3 is 10♥.
  EXPECT_EQ(VNGame::cardstring(51), "K♥");
  EXPECT_EQ(VNGame::showCard({0, 5}), "A♠  2♣  ");
  EXPECT_EQ(VNGame::createCardArrayFromstring({"A♠", "2♣", "10♥", "K♦"}),
            (std::vector<int>{0, 5, 39, 50}));
}

TEST(HighScore, TheStoredValueIsNeverLoweredByANewRun) {
  MemoryPrefs store;
  store.setInt("highscore", 5);
  HighScore run(store);  // a new run over a store written by an earlier one
  // The argument is added to the run's own score, which starts at 0 whatever is stored. 1 is below
  // 5, so the store stays; five more bring the run to 6, which passes it.
  run.updateHighScore(1);
  EXPECT_EQ(store.getInt("highscore"), 5);
  EXPECT_EQ(run.getHighScore(), 5);
  for (int i = 0; i < 5; ++i) run.updateHighScore(1);
  EXPECT_EQ(store.getInt("highscore"), 6);
  EXPECT_EQ(run.getHighScore(), 6);
  EXPECT_EQ(run.getScore(), 6);
}

// A value that is no count of matches is kept aside under its own key, never counted from nor
// written over unseen.
TEST(HighScore, AStoredValueThatIsNoCountIsKeptAsideAndCountingStartsAgain) {
  struct Case {
    std::function<void(MemoryPrefs&)> plant;
    const char* told;
  };
  const Case cases[] = {
      {[](MemoryPrefs& store) { store.setString("highscore", "abc"); }, "the text \"abc\""},
      {[](MemoryPrefs& store) { store.setString("highscore", "40"); }, "the text \"40\""},
      {[](MemoryPrefs& store) { store.setInt("highscore", -3); }, "-3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    MemoryPrefs store;
    c.plant(store);
    // Copied before HighScore is constructed, because the constructor moves the bad value to
    // another key.
    const MemoryPrefs::Values planted = store.saved();
    logging::Capture log;
    // The fixed clock makes the key predictable: 2026-03-04 05:06:07 becomes the suffix
    // 20260304-050607.
    HighScore run(store, FixedClock({2026, 3, 4, 5, 6, 7}));
    // Compares the stored value itself, so the text "40" must be kept as text and not turned into
    // a number.
    EXPECT_EQ(store.saved().at("highscore.corrupt.20260304-050607"), planted.at("highscore"));
    EXPECT_FALSE(store.hasKey("highscore"));
    EXPECT_TRUE(log.contains(c.told));
    EXPECT_TRUE(log.contains("\"highscore\"") && log.contains("highscore.corrupt.20260304-050607"))
        << ::testing::PrintToString(log.texts());
    EXPECT_EQ(run.getHighScore(), 0);
    run.updateHighScore(1);
    EXPECT_EQ(store.getInt("highscore"), 1);
  }
  // A good count is left as it is, and read without a word.
  MemoryPrefs store;
  // Zero is the lowest good count, next to the -3 refused above. The single entry expected at the
  // end shows that nothing was set aside.
  store.setInt("highscore", 0);
  logging::Capture log;
  HighScore run(store, FixedClock({2026, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(store.saved().size(), 1u);
}

TEST(HighScore, AFreshStoreCountsFromZeroAndKeepsMoneyUnderItsKey) {
  MemoryPrefs store;
  HighScore run(store);
  EXPECT_EQ(run.getHighScore(), 0);
  run.updateHighScore(1);
  EXPECT_EQ(store.getInt("highscore"), 1);
  // Money is held as text, and this default is returned although nothing was planted in the store.
  EXPECT_EQ(run.getMoney(), "5000000");
  run.updateMoney("42");
  EXPECT_EQ(store.getString("money"), "42");
  run.Reset();
  EXPECT_EQ(run.getScore(), 0);
}

}  // namespace
