/*
 * Checks how a match is dealt and who leads it. Most tests build a Table, deal either from a
 * seeded random source or from the fixed hands of kPlainDeal, and then read the game's public
 * state. The leader depends on what earlier matches left behind: the holder of the 3 of spades
 * opens while that rule is in force, and otherwise the previous winner does. One test works below
 * the game, comparing the deck's draw helper with plain erasing from a vector.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

#include "base/log.h"
#include "base/random.h"
#include "rules/deck_draw.h"
#include "rules/tl_game.h"
#include "support/match_fixture.h"

namespace {

// The set drops repeats, so 4 hands of 13 that still give 52 distinct ids prove that no card was
// dealt twice.
TEST(Deal, SplitsTheWholeDeckThirteenCardsASeatSorted) {
  Table table;
  table.random.seed(2024);
  table.game.startGame();
  std::set<int> seen;
  for (TLPlayer* seat : table.seats) {
    ASSERT_EQ(seat->hand.size(), 13u);
    EXPECT_TRUE(std::is_sorted(seat->hand.begin(), seat->hand.end()));
    seen.insert(seat->hand.begin(), seat->hand.end());
  }
  EXPECT_EQ(seen.size(), 52u);
  EXPECT_TRUE(table.game.cards.empty());
}

TEST(Deal, TheSameSeedDealsTheSameHands) {
  Table a, b;
  a.random.seed(77);
  b.random.seed(77);
  a.game.startGame();
  b.game.startGame();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a.seats[i]->hand, b.seats[i]->hand);
}

// Shifting the fixed hands by one seat puts the 3 of spades with "Two", so a game that simply let
// the first seat lead would fail. The card's id is 0, which is the value expected in minCard.
TEST(Deal, TheFirstMatchIsLedByTheHolderOfTheThreeOfSpades) {
  Table table;
  table.deal({kPlainDeal[3], kPlainDeal[0], kPlainDeal[1], kPlainDeal[2]});  // "Two" holds it
  ASSERT_TRUE(table.game.isPlaying);
  EXPECT_EQ(table.game.waitForPlayer, &table.seat("Two"));
  EXPECT_EQ(table.game.minCard, 0);
  EXPECT_TRUE(table.game.firstBlood);
  EXPECT_TRUE(table.game.forceDuel);
  EXPECT_EQ(table.game.freeRanks, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(table.events.lines, (std::vector<std::string>{"turn Two leads"}));
}

TEST(Deal, ALaterMatchIsLedByThePreviousWinner) {
  Table table;
  table.deal(kPlainDeal);
  table.setHands({"3♠", "", "", ""});
  table.play("One", "3♠");  // One goes out at once; everyone else still holds 13
  ASSERT_FALSE(table.game.isPlaying);
  // The finishing order is overwritten so that the winner, "Three", is not the holder of the 3 of
  // spades. The two leftover ranks show that the deal refills freeRanks instead of adding to it.
  table.game.ranks = {&table.seat("Three"), &table.seat("One"), &table.seat("Two")};
  table.game.freeRanks = {9, 9};
  table.deal(kPlainDeal);  // "One" holds the 3 of spades, but the rule is no longer in force
  ASSERT_TRUE(table.game.isPlaying);
  EXPECT_EQ(table.game.waitForPlayer, &table.seat("Three"));
  EXPECT_EQ(table.game.minCard, 1);
  EXPECT_FALSE(table.game.firstBlood);
  EXPECT_EQ(table.game.freeRanks, (std::vector<int>{1, 2, 3, 4}));
}

TEST(Deal, AfterTheNewGameOperationTheThreeOfSpadesRuleIsBack) {
  Table table;
  table.deal(kPlainDeal);
  table.game.onReplayGame();
  EXPECT_FALSE(table.game.isPlaying);
  EXPECT_EQ(table.game.waitForPlayer, nullptr);
  EXPECT_TRUE(table.game.freeRanks.empty());
  EXPECT_EQ(table.events.count("end game"), 1);
  // The controller's new-game operation then restores the rule.
  table.game.firstBlood = table.game.isLastFirstBlood = true;
  // Here the first fixed hand, the one with the 3 of spades, goes to the third seat.
  table.deal({kPlainDeal[2], kPlainDeal[3], kPlainDeal[0], kPlainDeal[1]});
  EXPECT_EQ(table.game.waitForPlayer, &table.seat("Three"));
  EXPECT_EQ(table.game.minCard, 0);
}

// The preset takes its 13 cards out of the deck, leaving 52 - 13 = 39. The normal deal then fills
// the other three seats with 13 each and uses the deck up. The deck has to be built before the
// preset can draw from it.
TEST(Deal, APresetTestHandIsKeptAndGetsNoMoreCards) {
  Table table;
  table.random.seed(11);
  table.game.initCardDeck();
  table.game.setCardTest();
  EXPECT_EQ(table.game.cards.size(), 39u);
  table.game.setCardNormal();
  EXPECT_EQ(table.seats[0]->hand, hand("5♠ 6♠ 6♣ 7♣ 8♥ 9♥ 10♥ J♠ K♥ 2♠ 2♣ 2♦ 2♥"));
  for (int i = 1; i < 4; ++i) EXPECT_EQ(table.seats[i]->hand.size(), 13u);
  EXPECT_TRUE(table.game.cards.empty());
}

TEST(Deal, EachDrawTakesWhatErasingTheIndexThEntryLeftWouldTake) {
  // The saved matches replay their deals from the seed, so the draws must pick exactly what
  // the deck did when every draw was erased from it; lists past one word of positions too.
  for (const std::size_t count :
       {std::size_t{1}, std::size_t{52}, std::size_t{64}, std::size_t{65}, std::size_t{130}}) {
    Random random(count);
    std::vector<int> list(count);
    // Values start at 100 so that a position can't be mistaken for the entry stored there.
    std::iota(list.begin(), list.end(), 100);
    std::vector<int> erasing = list;
    cards::Undrawn positions(count);
    // About a third of the entries stay undrawn, for example 52 - 17 = 35 draws out of 52, so
    // there is a remainder to compare at the end.
    const std::size_t draws = count - count / 3;
    for (std::size_t i = 0; i < draws; ++i) {
      const int index = random.range(0, static_cast<int>(erasing.size()));
      // The index counts only entries still left, while take answers with a position in the
      // untouched list. With three entries, taking index 1 twice gives position 1 and then
      // position 2.
      ASSERT_EQ(list[positions.take(static_cast<std::size_t>(index))], erasing[index])
          << count << " positions, draw " << i;
      erasing.erase(erasing.begin() + index);
    }
    positions.keepUndrawn(list);
    EXPECT_EQ(list, erasing) << count << " positions";
  }
}

TEST(Deal, ATableWithoutSeatsFailsToStartWithAnErrorLine) {
  logging::Capture log;
  TLGame game(100, 10);
  game.startGame();
  EXPECT_TRUE(log.contains("Start Game Fail"));
  EXPECT_FALSE(game.isPlaying);
}

// The stake is planted by hand, with the second seat as its victim, and must not survive into the
// next match.
TEST(Deal, AStakeLeftByThePreviousMatchIsClearedAtTheDeal) {
  Table table;
  table.deal(kPlainDeal);
  table.game.pigKillInfo.addPigBase(4, table.seats[1]);
  table.game.onReplayGame();
  table.random.seed(3);
  table.game.startGame();
  EXPECT_EQ(table.game.pigKillInfo.victim, nullptr);
  EXPECT_EQ(table.game.pigKillInfo.pigBase, 0);
}

}  // namespace
