/*
 * Checks the stake that builds up when twos and bombs are played, and who pays whom for it. A play
 * puts its value at stake with its player as the victim, and a bomb on top names a killer. Points
 * move only when the round closes, so the tests first read pigKillInfo during the round and then
 * let the remaining seats pass. A stake without a killer is dropped.
 */
#include <gtest/gtest.h>

#include "base/log.h"
#include "rules/tl_game.h"
#include "support/match_fixture.h"

namespace {

// The hands are replaced after the deal to give "Two" and "Three" a two and "Four" and "One" bombs
// of different strength. The opening 3♠ leaves "Two" to answer.
class PigKills : public testing::Test {
 protected:
  void SetUp() override {
    table.deal(kPlainDeal);
    table.setHands(
        {"3♠ 4♦ 5♥ 8♠ 8♣ 9♠ 9♣ 10♠ 10♣ J♠ J♣ K♦ A♠", "2♠ 3♣ 4♠ 5♠ 6♦ Q♠ Q♣ K♠ A♣ 8♦ 9♦ 10♦ J♦",
         "2♥ 3♦ 4♣ 5♣ 6♠ 8♥ 9♥ 10♥ J♥ Q♦ K♣ A♦ 2♦", "7♠ 7♣ 7♦ 7♥ 3♥ 4♥ 5♦ 6♣ 6♥ Q♥ K♥ A♥ 2♣"});
    table.play("One", "3♠");
  }
  const TLPigKillInfo& info() const { return table.game.pigKillInfo; }
  Table table;
};

// The 2♥ is worth 4, but nobody beats it with a bomb, so no seat gains or loses points. countBig
// goes from 4 to 3 because one of the four twos has been played.
TEST_F(PigKills, AStakeNobodyKilledIsDroppedWhenTheRoundCloses) {
  table.pass("Two");
  table.play("Three", "2♥");
  EXPECT_EQ(info().pigBase, 4);
  EXPECT_EQ(info().victim, &table.seat("Three"));
  table.pass("Four");
  table.pass("One");
  EXPECT_EQ(table.game.waitForPlayer, &table.seat("Three"));
  EXPECT_EQ(info().victim, nullptr);
  EXPECT_EQ(info().pigBase, 0);
  for (TLPlayer* seat : table.seats) EXPECT_EQ(seat->point, 0);
  EXPECT_EQ(table.game.countBig, 3);
}

// The 2♠ adds 1 and the 2♥ adds 4. The whole 5 falls on "Three", whose two was on top when the
// bomb came, and "Two" pays nothing.
TEST_F(PigKills, TheLastVictimPaysTheKillerWhenTheRoundCloses) {
  logging::Capture log;
  table.play("Two", "2♠");
  table.play("Three", "2♥");
  EXPECT_EQ(info().pigBase, 5);
  EXPECT_EQ(info().victim, &table.seat("Three"));
  table.play("Four", "7♠ 7♣ 7♦ 7♥");
  EXPECT_TRUE(info().isActive);
  EXPECT_EQ(info().killer, &table.seat("Four"));
  table.pass("One");
  table.pass("Two");
  table.pass("Three");
  EXPECT_EQ(table.seat("Three").point, -5);
  EXPECT_EQ(table.seat("Four").point, 5);
  EXPECT_EQ(table.events.count("kill Four Three 5"), 1);
  EXPECT_TRUE(log.contains("Four Chat Three logic win 500 real win -400"));
  // The round closes before the kill is paid.
  const auto& lines = table.events.lines;
  // Both lines are searched in the same list, so comparing the iterators compares when the events
  // happened.
  EXPECT_LT(std::find(lines.begin(), lines.end(), "new round"),
            std::find(lines.begin(), lines.end(), "kill Four Three 5"));
  EXPECT_FALSE(info().isActive);
}

// The four of a kind adds its own 4 to the 5 already there, giving 9, while cacheBase keeps the 5
// from before. "Four" becomes the victim and owes the full 9, and "Three" is let off.
TEST_F(PigKills, ABiggerBombKillsTheKillerAndTakesTheWholeStake) {
  table.play("Two", "2♠");
  table.play("Three", "2♥");
  table.play("Four", "7♠ 7♣ 7♦ 7♥");
  table.play("One", "8♠ 8♣ 9♠ 9♣ 10♠ 10♣ J♠ J♣");
  EXPECT_EQ(info().victim, &table.seat("Four"));
  EXPECT_EQ(info().killer, &table.seat("One"));
  EXPECT_EQ(info().pigBase, 9);
  EXPECT_EQ(info().cacheBase, 5);
  table.pass("Two");
  table.pass("Three");
  table.pass("Four");
  EXPECT_EQ(table.seat("Four").point, -9);
  EXPECT_EQ(table.seat("One").point, 9);
  EXPECT_EQ(table.seat("Three").point, 0);
  EXPECT_EQ(table.events.count("kill One Four 9"), 1);
}

// The three passes close the round opened by the 3♠, so the bomb is a lead and not an answer. The
// loser pays 4, the value of the beaten bomb; the winning bomb's own value is not added.
TEST_F(PigKills, ALeadingBombIsItselfAtStake) {
  table.setHands({"6♠ 6♣ 6♦ 6♥ K♦", "8♠ 8♣ 9♠ 9♣ 10♠ 10♣ J♠ J♣ A♠", "Q♦", "Q♥"});
  table.pass("Two");
  table.pass("Three");
  table.pass("Four");
  table.play("One", "6♠ 6♣ 6♦ 6♥");
  EXPECT_EQ(info().victim, &table.seat("One"));
  EXPECT_EQ(info().pigBase, 4);
  table.play("Two", "8♠ 8♣ 9♠ 9♣ 10♠ 10♣ J♠ J♣");
  table.pass("Three");
  table.pass("Four");
  table.pass("One");
  EXPECT_EQ(table.seat("One").point, -4);
  EXPECT_EQ(table.seat("Two").point, 4);
}

// countBig is the number of twos still unplayed after the lead, so it drops by 2 for a pair of
// twos and stays at 4 for a lead without any.
struct StakeCase {
  const char* lead;
  float stake;
  int countBig;
};

class LeadStakes : public PigKills, public testing::WithParamInterface<StakeCase> {};

TEST_P(LeadStakes, PutTheirValueAtStake) {
  // The extra 3♣ keeps the lead from being the seat's last cards, which would end the match.
  table.setHands({std::string(GetParam().lead) + " 3♣", "A♥", "A♦", "A♣"});
  table.pass("Two");
  table.pass("Three");
  table.pass("Four");
  table.play("One", GetParam().lead);
  EXPECT_EQ(info().pigBase, GetParam().stake) << GetParam().lead;
  EXPECT_EQ(table.game.countBig, GetParam().countBig) << GetParam().lead;
}

// A pair of twos adds up its cards, here 1 + 4 = 5. Three pairs in a row are worth 3, and four or
// five pairs are worth 5. An ordinary flush or a triple puts nothing at stake.
INSTANTIATE_TEST_SUITE_P(Values, LeadStakes,
                         testing::Values(StakeCase{"2♣ 2♦", 5, 2}, StakeCase{"2♠", 1, 3},
                                         StakeCase{"6♠ 6♣ 6♦ 6♥", 4, 4},
                                         StakeCase{"8♠ 8♣ 9♠ 9♣ 10♠ 10♣", 3, 4},
                                         StakeCase{"8♠ 8♣ 9♠ 9♣ 10♠ 10♣ J♠ J♣", 5, 4},
                                         StakeCase{"8♠ 8♣ 9♠ 9♣ 10♠ 10♣ J♠ J♣ Q♠ Q♣", 5, 4},
                                         StakeCase{"8♠ 9♣ 10♠", 0, 4},
                                         StakeCase{"8♠ 8♣ 8♦", 0, 4}));

// With nothing at stake there is nobody to pay, so the call must not leave a killer behind for the
// round's close.
TEST(PigKillRecord, KillingWithoutAVictimDoesNothing) {
  TLPigKillInfo info;
  TLPlayer seat("One", "You", 1, 100, 0, false);
  info.killPig(&seat, 4);
  EXPECT_FALSE(info.isActive);
  EXPECT_EQ(info.killer, nullptr);
}

}  // namespace
