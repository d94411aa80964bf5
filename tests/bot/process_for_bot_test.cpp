#include <gtest/gtest.h>

#include "base/log.h"
#include "bot/default_bot.h"
#include "rules/tl_game.h"
#include "support/match_fixture.h"

namespace {

// The table of the rules' tests, its bot seats moved by the default bot.
struct BotTable : Table {
  BotTable() { game.setBot(&defaultBot()); }
};

// "One" opens with the 3 of spades, everyone passes, and "One" leads `pig` to "Two".
void leadPigToTwo(Table& table, const std::string& pig) {
  table.play("One", "3♠");
  table.pass("Two");
  table.pass("Three");
  table.pass("Four");
  table.play("One", pig);
}

// "One" leads the opening play under the 3 of spades rule unless a test says otherwise.
class ProcessForBot : public testing::Test {
 protected:
  void SetUp() override {
    table.deal(kPlainDeal);
    ASSERT_EQ(table.game.waitForPlayer, &table.seat("One"));
  }
  // Makes the next play "One"'s lead of a new round, past the 3 of spades rule.
  void openRound() {
    table.game.firstBlood = false;
    table.game.isLastFirstBlood = false;
  }
  void bot(const std::string& name) { table.game.processForBot(&table.seat(name)); }
  const CardList& onTable() const { return table.game.currentCard; }
  BotTable table;
};

TEST_F(ProcessForBot, LeadsTheFirstCandidate) {
  openRound();
  table.setHands({"4♠ 5♣ 6♦ 7♥ 8♠ 9♠ 9♥ K♣ 2♦", "3♣", "3♦", "3♥"});
  bot("One");
  EXPECT_EQ(onTable(), hand("4♠ 5♣ 6♦ 7♥ 8♠ 9♥"));
}

TEST_F(ProcessForBot, KeepsAPlayThatEmptiesTheHandForLast) {
  openRound();
  table.setHands({"3♠ 3♣ 3♦", "4♣", "4♦", "4♥"});
  bot("One");
  EXPECT_EQ(onTable(), hand("3♠ 3♣"));
}

TEST_F(ProcessForBot, UnderTheThreeOfSpadesRuleLeadsACandidateHoldingIt) {
  table.setHands({"3♠ 3♣ 6♦ 9♥ 9♠ K♣", "4♣", "4♦", "4♥"});
  bot("One");
  EXPECT_EQ(onTable(), hand("3♠ 3♣"));
  EXPECT_FALSE(table.game.firstBlood);
}

TEST_F(ProcessForBot, PlaysTheThreeOfSpadesAloneWhenNoCandidateHoldsIt) {
  logging::Capture log;
  // The 3-4-5 flush is not offered beside the longer 8-9-10-J one.
  table.setHands({"3♠ 4♣ 5♦ 8♠ 9♣ 10♦ J♥ K♠", "4♠", "4♦", "4♥"});
  bot("One");
  EXPECT_TRUE(log.contains("Lỗi AI chọn bài"));
  EXPECT_EQ(onTable(), hand("3♠"));
}

TEST_F(ProcessForBot, PassesWhenNothingBeatsTheTable) {
  table.setHands({"3♠ 9♥ K♠", "5♠ 2♣ 2♥", "4♦", "4♥"});
  table.play("One", "3♠");
  table.pass("Two");
  table.pass("Three");
  table.pass("Four");
  table.play("One", "9♥");  // "Two" holds only a pair of pigs beside one card: it cannot answer
  bot("Two");
  EXPECT_TRUE(table.seat("Two").isBanneds);
  EXPECT_EQ(table.game.waitForPlayer, &table.seat("Three"));
}

TEST_F(ProcessForBot, AnswersAPigWithItsLowestBomb) {
  table.setHands({"3♠ 2♦ K♠", "7♠ 7♣ 7♦ 7♥ 2♥ 4♠", "4♦", "4♥"});
  leadPigToTwo(table, "2♦");
  bot("Two");
  EXPECT_EQ(onTable(), hand("7♠ 7♣ 7♦ 7♥"));
}

TEST_F(ProcessForBot, AgainstAPigWithTenCardsOrMoreHoldsBackAboutHalfTheTime) {
  int played = 0;
  int heldBack = 0;
  for (int trial = 0; trial < 400; ++trial) {
    BotTable fresh;
    fresh.deal(kPlainDeal);
    fresh.random.seed(static_cast<std::uint64_t>(trial));
    fresh.setHands({"3♠ 2♦ K♠", "2♥ 4♠ 5♠ 6♣ 8♦ 9♥ 10♠ J♣ Q♦ K♥", "4♦", "4♥"});
    leadPigToTwo(fresh, "2♦");
    logging::Capture log;
    fresh.game.processForBot(&fresh.seat("Two"));
    if (fresh.game.currentCard == hand("2♥")) ++played;
    if (log.contains("Tao co heo nhung eo danh")) ++heldBack;
  }
  EXPECT_EQ(played + heldBack, 400);
  EXPECT_GT(played, 150);
  EXPECT_LT(played, 250);
}

TEST_F(ProcessForBot, AgainstAPigWithNineCardsAlwaysPlays) {
  for (int trial = 0; trial < 50; ++trial) {
    BotTable fresh;
    fresh.deal(kPlainDeal);
    fresh.random.seed(static_cast<std::uint64_t>(trial));
    fresh.setHands({"3♠ 2♦ K♠", "2♥ 4♠ 5♠ 6♣ 8♦ 9♥ 10♠ J♣ Q♦", "4♦", "4♥"});
    leadPigToTwo(fresh, "2♦");
    fresh.game.processForBot(&fresh.seat("Two"));
    ASSERT_EQ(fresh.game.currentCard, hand("2♥"));
  }
}

TEST_F(ProcessForBot, TwoSeparateDoubleFlushesLeadTheLowerOneAlone) {
  table.setHands({"3♠ 3♣ 4♠ 4♣ 5♠ 5♣ 8♠ 8♣ 9♠ 9♣ 10♠ 10♣", "4♦", "4♥", "6♦"});
  bot("One");
  EXPECT_EQ(onTable(), hand("3♠ 3♣ 4♠ 4♣ 5♠ 5♣"));
  EXPECT_EQ(table.game.waitForPlayer, &table.seat("Two"));
}

TEST_F(ProcessForBot, AMergedBombAgainstAPigFallsBackToSingles) {
  table.setHands({"3♠ 2♠ K♠", "4♠ 4♣ 5♠ 5♣ 6♠ 6♣ 9♠ 9♣ 10♠ 10♣ J♠ J♣ 2♥", "4♦", "4♥"});
  leadPigToTwo(table, "2♠");
  table.random.push(1);  // an odd draw: with 13 cards the bot does not hold back
  bot("Two");
  EXPECT_EQ(onTable(), hand("2♥"));
}

TEST_F(ProcessForBot, DoesNothingForASeatWhoseTurnItIsNot) {
  const MatchSnapshot before(table.game);
  bot("Three");
  table.game.processForBot(nullptr);
  EXPECT_EQ(MatchSnapshot(table.game), before);
}

}  // namespace
