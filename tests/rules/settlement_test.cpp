/*
 * Checks what a finished match costs each seat and what state it leaves in the game. Settlement
 * deals the plain hands, swaps in chosen ones and lets "One" play its last card, which runs the
 * whole settlement; points, events and log lines are then compared. HandPenalties and the coin
 * test skip play and call checkPlayerUng directly on a seat holding thirteen cards. The
 * RankBookkeeping tests drive the ranking and ratio helpers on a table that was never dealt.
 */
#include <gtest/gtest.h>

#include "base/log.h"
#include "base/prefs.h"
#include "rules/tl_game.h"
#include "support/match_fixture.h"

namespace {

// "Two"'s hand in the plain deal costs 6 (thirteen cards) + 4 (2♥) = 10 when caught.
class Settlement : public testing::Test {
 protected:
  void SetUp() override {
    table.deal(kPlainDeal);
    // Dealing already records an event for the first turn, so the list is emptied to let tests
    // compare it whole.
    table.events.lines.clear();
  }
  // Points are given in seat order, One to Four, and all four must be present because the loop
  // indexes 0 to 3 unchecked.
  void expectPoints(std::vector<int> expected) {
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(table.seats[i]->point, expected[i]) << table.seats[i]->name;
  }
  Table table;
};

TEST_F(Settlement, OneCaughtSeatPaysItsHandPenaltyToTheWinnerOnce) {
  // "Two" keeps its thirteen cards and is caught, while "Three" with seven cards is not, although
  // it has played nothing either. The card cost, 13 x 2 = 26 for "Two", is not credited to the
  // winner; only the 10 is.
  table.setHands({"3♠", kPlainDeal[1], "3♥ 4♦ 5♠ 5♣ 7♦ 8♣ 8♥", "9♦"});
  table.play("One", "3♠");
  // Cards left cost two points each; the caught hand's 10 moves to the winner.
  expectPoints({3 + 10, -26 - 10, -14, -2});
  EXPECT_EQ(table.events.lines,
            (std::vector<std::string>{"play One 3♠ ", "caught Two", "win One", "end game"}));
  EXPECT_TRUE(table.seat("Two").isDead);
  EXPECT_EQ(table.seat("Two").rank, 4);
}

TEST_F(Settlement, SeveralCaughtSeatsAreSettledOnceWithThePerLoserPass) {
  logging::Capture log;
  // Only the difference is compared later, so the test does not depend on the score the counter
  // starts with.
  const int scoreBefore = table.highScore.counter.getScore();
  table.setHands({"3♠", "2♦ 2♥ 7♠ 7♣ 7♦ 7♥ 3♦ 4♦ 6♠ 9♠ J♠ Q♠ A♥", kPlainDeal[2], "9♦ 10♦"});
  table.play("One", "3♠");
  // "Two": 6 + 3 + 4 + 4 = 17; "Three" (plain deal): 6 + 3 (2♦) = 9.
  expectPoints({3 + 17 + 9, -26 - 17, -26 - 9, -4});
  // Two caught seats must not end or settle the match twice, hence exact counts instead of mere
  // presence.
  EXPECT_EQ(table.events.count("end game"), 1);
  EXPECT_EQ(table.events.count("win One"), 1);
  EXPECT_EQ(table.events.count("caught Two"), 1);
  EXPECT_EQ(table.events.count("caught Three"), 1);
  EXPECT_EQ(log.count("Van bai ket thuc"), 1);
  EXPECT_EQ(table.highScore.counter.getScore(), scoreBefore + 1);
  EXPECT_TRUE(log.contains("Four thua chung 400 chip/gem"));
  EXPECT_TRUE(log.contains("Two point ung 17 chip/gem"));
  EXPECT_TRUE(log.contains("HighScore One=== "));
  // "Four" was not caught, yet it shares rank 4 with the caught seats.
  for (TLPlayer* seat : table.seats) EXPECT_EQ(seat->rank, seat->name == "One" ? 1 : 4);
}

TEST_F(Settlement, AWinWithNoCaughtSeatCostsEachLoserTwoPointsPerCard) {
  table.setHands({"3♠", "5♦ 6♦", "7♦ 8♦ 9♦", "J♦"});
  table.play("One", "3♠");
  expectPoints({3, -4, -6, -2});
  // Once a match is over, its turn pointers and free ranks must be cleared, while the order of
  // places stays in both ranks and lastRank for the next match.
  EXPECT_FALSE(table.game.isPlaying);
  EXPECT_TRUE(table.game.freeRanks.empty());
  EXPECT_EQ(table.game.waitForPlayer, nullptr);
  EXPECT_EQ(table.game.lastStandPlayer, nullptr);
  EXPECT_EQ(table.game.minCardPlayer, nullptr);
  EXPECT_EQ(table.game.ranks, table.game.lastRank);
  EXPECT_EQ(table.game.ranks.front(), &table.seat("One"));
  EXPECT_FALSE(table.game.isLastFirstBlood);
}

struct PenaltyCase {
  const char* cards;
  int points;
};

class HandPenalties : public Settlement, public testing::WithParamInterface<PenaltyCase> {};

TEST_P(HandPenalties, MoveFromTheCaughtSeatToTheFirstPlaced) {
  // The rank is set by hand because no match is played here, and the penalty is credited to the
  // seat placed first.
  table.seat("One").rank = 1;
  TLPlayer& caught = table.seat("Three");
  caught.hand = hand(GetParam().cards);
  TLUtils::sortCard(caught.hand);
  table.game.checkPlayerUng(&caught);
  EXPECT_EQ(caught.point, -GetParam().points) << GetParam().cards;
  EXPECT_EQ(table.seat("One").point, GetParam().points);
}

// Each sum starts with 6 for the full hand. A run of three pairs adds 3, a run of four adds 5, and
// two separate runs of three also add 5, not 6. Four of a kind adds 4 once, however many there
// are. The 2s add 1 to 4 by suit, so all four give 10, plus 4 as a four of a kind.
INSTANTIATE_TEST_SUITE_P(
    Parts, HandPenalties,
    testing::Values(PenaltyCase{"3♠ 3♣ 4♠ 4♣ 5♠ 5♣ 6♠ 6♣ 9♦ J♥ Q♠ K♦ A♥", 6 + 5},
                    PenaltyCase{"3♠ 3♣ 4♠ 4♣ 5♠ 5♣ 8♦ 9♥ J♠ Q♦ K♥ A♠ 2♥", 6 + 4 + 3},
                    PenaltyCase{"3♠ 3♣ 4♠ 4♣ 5♠ 5♣ 8♦ 8♥ 9♦ 9♥ 10♠ 10♣ A♥", 6 + 5},
                    PenaltyCase{"3♠ 3♣ 3♦ 3♥ 7♠ 7♣ 7♦ 7♥ J♠ J♣ J♦ J♥ A♥", 6 + 4},
                    PenaltyCase{"2♠ 2♣ 2♦ 2♥ 4♣ 5♠ 6♣ 8♦ 9♥ J♠ Q♦ K♥ A♠", 6 + 10 + 4},
                    PenaltyCase{"3♠ 4♣ 5♦ 6♥ 8♠ 9♣ 10♦ J♥ K♠ A♣ 2♠ 2♣ Q♦", 6 + 1 + 2}));

// The same hand costs 10 points in the cases above, but in coin the three sets are multiplied out:
// 1200 + 2400 = 3600.
TEST_F(Settlement, ThreeFourOfAKindsCountOnceInPointsButEachInCoin) {
  logging::Capture log;
  table.seat("One").rank = 1;
  TLPlayer& caught = table.seat("Three");
  caught.hand = hand("3♠ 3♣ 3♦ 3♥ 7♠ 7♣ 7♦ 7♥ J♠ J♣ J♦ J♥ A♥");
  table.game.checkPlayerUng(&caught);
  // 6 x 100 x 2 for the full hand, 4 x 100 x 3 x 2 for the three four of a kinds.
  EXPECT_TRUE(log.contains("Three ung bai mat 3600"));
}

// The third call is ignored because the seat already has place 2. lastRank follows the places, not
// the order of the calls.
TEST(RankBookkeeping, SetRankNeverReplacesAPlaceNorDuplicatesASeat) {
  Table table;
  table.game.setRank(table.seats[2], 2);
  table.game.setRank(table.seats[0], 1);
  table.game.setRank(table.seats[2], 4);
  EXPECT_EQ(table.seats[2]->rank, 2);
  EXPECT_EQ(table.game.lastRank, (std::vector<VNPlayer*>{table.seats[0], table.seats[2]}));
}

// A null result covers both ends: several seats still in play, and none left. Dead seats still
// count as players, so the count stays 4.
TEST(RankBookkeeping, CheckEndMatchFindsTheOneSeatStillInPlay) {
  Table table;
  EXPECT_EQ(table.game.checkEndMatch(), nullptr);
  table.seats[0]->rank = 1;
  table.seats[1]->isDead = true;
  table.seats[2]->isDead = true;
  EXPECT_EQ(table.game.checkEndMatch(), table.seats[3]);
  table.seats[3]->isDead = true;
  EXPECT_EQ(table.game.checkEndMatch(), nullptr);
  EXPECT_EQ(table.game.getCountIGPlayer(), 4);
  EXPECT_FLOAT_EQ(table.game.getMatchRatio(), 2.0f);
  EXPECT_FLOAT_EQ(table.game.getThreeWinRatio(), 0.0f);
}

// The 2s are ids 48 to 51 in suit order ♠ ♣ ♦ ♥ and score id - 47; other ids, even one past the
// deck, score 0.
TEST(RankBookkeeping, PigPointsBySuit) {
  EXPECT_EQ(TLGame::getPointPig(47), 0);
  EXPECT_EQ(TLGame::getPointPig(48), 1);
  EXPECT_EQ(TLGame::getPointPig(49), 2);
  EXPECT_EQ(TLGame::getPointPig(50), 3);
  EXPECT_EQ(TLGame::getPointPig(51), 4);
  EXPECT_EQ(TLGame::getPointPig(60), 0);
}

TEST(RankBookkeeping, AFirstPlaceFoundTakenRanksTheSeatLastWithAnErrorLine) {
  logging::Capture log;
  Table table;
  table.game.freeRanks.clear();
  table.game.processNormalFinish(table.seats[1]);
  EXPECT_TRUE(log.contains("Free ranks empty, player Two will be last"));
  EXPECT_EQ(table.seats[1]->rank, 4);
}

}  // namespace
