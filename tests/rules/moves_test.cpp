/*
 * Checks how a running match answers plays, passes and bot turns. Moves go in through the table's
 * helpers or logicMakeMove, and the tests then read the game's fields, the recorded events and the
 * captured log. Refused moves are compared through a MatchSnapshot taken beforehand, which shows
 * that nothing it covers has changed. The fixture starts with "One" to lead a fresh deal, so the 3
 * of spades rule is still in force at the start of each of its tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/log.h"
#include "rules/match_bot.h"
#include "rules/tl_game.h"
#include "support/match_fixture.h"

namespace {

class Moves : public testing::Test {
 protected:
  // A fatal assertion here keeps the test body from running on a table that isn't ready. The
  // events of the deal are cleared last, so the expected lists begin with the first move.
  void SetUp() override {
    table.deal(kPlainDeal);
    ASSERT_TRUE(table.game.isPlaying);
    ASSERT_EQ(table.game.waitForPlayer, &table.seat("One"));
    table.events.lines.clear();
  }
  TLPlayer* turn() const { return table.game.waitForPlayer; }
  Table table;
};

// Both a play and a pass are tried out of turn. Unlike a refused play by the seat to move, they
// leave no log line.
TEST_F(Moves, AMoveFromASeatWhoseTurnItIsNotIsIgnoredSilently) {
  logging::Capture log;
  const MatchSnapshot before(table.game);
  table.play("Two", "5♦");
  table.pass("Three");
  EXPECT_EQ(MatchSnapshot(table.game), before);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(table.events.lines.empty());
}

// A legal pair isn't enough for the opening play; it must contain the 3 of spades. The refusal
// keeps the turn and the rule, so the same seat can try again. The accepted pair then lifts the
// rule and takes the hand from 13 cards to 11.
TEST_F(Moves, TheFirstPlayMustHoldTheThreeOfSpades) {
  logging::Capture log;
  table.play("One", "4♠ 4♣");
  EXPECT_TRUE(log.contains("One danh bai khong hop le, khong co la nho nhat 4♠ 4♣ "));
  EXPECT_EQ(log.lines().back().level, logging::Level::Error);
  EXPECT_EQ(turn(), &table.seat("One"));
  EXPECT_TRUE(table.game.firstBlood);

  table.play("One", "3♠ 3♣");
  EXPECT_FALSE(table.game.firstBlood);
  EXPECT_FALSE(table.game.forceDuel);
  EXPECT_EQ(table.game.currentCard, hand("3♠ 3♣"));
  EXPECT_EQ(table.game.lastStandPlayer, &table.seat("One"));
  EXPECT_EQ(table.seat("One").hand.size(), 11u);
  EXPECT_TRUE(log.contains("One fire 3♠ 3♣ "));
  EXPECT_TRUE(log.contains("---------------------Luot tiep theo : Two"));
  EXPECT_EQ(table.events.lines,
            (std::vector<std::string>{"play One 3♠ 3♣ ", "end turn One", "turn Two"}));
}

// A leader can't pass, so the game plays the seat's lowest card for it. The log has two wordings:
// the first belongs to the match's opening play, the second to a later lead. With 3♠ already gone,
// the second forced card is 3♣.
TEST_F(Moves, APassWhileLeadingPlaysTheLowestCardInstead) {
  logging::Capture log;
  table.pass("One");
  EXPECT_TRUE(log.contains("One Muon skip luot, nhung bi force danh con nho nhat. KHONG HOP LE"));
  EXPECT_EQ(table.game.currentCard, hand("3♠"));
  EXPECT_EQ(turn(), &table.seat("Two"));

  // Everyone passes; "One" leads again and may not pass.
  table.pass("Two");
  table.pass("Three");
  table.pass("Four");
  ASSERT_EQ(turn(), &table.seat("One"));
  table.pass("One");
  EXPECT_TRUE(log.contains("One Muon skip luot, nhung bi force danh. KHONG HOP LE"));
  EXPECT_EQ(table.game.currentCard, hand("3♣"));
}

// Three passes after one play close the round. The flag that marks a seat as having passed is
// cleared for the whole table, the cards on it are removed and "One" has to lead.
TEST_F(Moves, WhenEveryOtherSeatPassesANewRoundBeginsWithTheLastPlayer) {
  logging::Capture log;
  table.play("One", "3♠");
  table.pass("Two");
  table.pass("Three");
  EXPECT_TRUE(table.seat("Two").isBanneds);
  table.pass("Four");
  EXPECT_TRUE(log.contains("BO LUOT : Four"));
  EXPECT_TRUE(log.contains("--------------------- Luot tiep theo : One"));
  EXPECT_TRUE(log.contains("----- Luot danh moi"));
  EXPECT_TRUE(table.game.currentCard.empty());
  EXPECT_TRUE(table.game.forceDuel);
  for (TLPlayer* seat : table.seats) EXPECT_FALSE(seat->isBanneds);
  EXPECT_EQ(turn(), &table.seat("One"));
  // The order matters to listeners: the new round is announced after the last pass but before that
  // seat's turn ends, and the next turn comes last.
  EXPECT_EQ(table.events.lines,
            (std::vector<std::string>{"play One 3♠ ", "end turn One", "turn Two", "pass Two",
                                      "end turn Two", "turn Three", "pass Three", "end turn Three",
                                      "turn Four", "pass Four", "new round", "end turn Four",
                                      "turn One leads"}));
}

// After "One" passes, the next seat in order would be "Two", but its earlier pass still counts.
// The turn moves on to "Three", who made the last play, and that closes the round.
TEST_F(Moves, ASeatThatPassedIsSkippedUntilTheRoundEnds) {
  table.play("One", "3♠");
  table.pass("Two");
  table.play("Three", "3♥");
  table.pass("Four");
  table.pass("One");
  // "Two" passed earlier, so the round ends at "Three", which leads.
  EXPECT_EQ(turn(), &table.seat("Three"));
  EXPECT_TRUE(table.game.forceDuel);
  EXPECT_TRUE(table.game.currentCard.empty());
  EXPECT_EQ(table.events.count("new round"), 1);
}

// The first round is played out so that "One" can lead the 2♥. Its close also lifts the pass of
// "Two", who could not answer otherwise. The spare 8♠ keeps "Two" from going out with the bomb.
TEST_F(Moves, ABombBeatsAPigLikeAnyOtherPlay) {
  table.setHands({"3♠ 2♥ 5♦", "6♠ 6♣ 6♦ 6♥ 8♠", "9♦", "10♦"});
  table.play("One", "3♠");
  table.pass("Two");
  table.pass("Three");
  table.pass("Four");
  table.play("One", "2♥");
  table.play("Two", "6♠ 6♣ 6♦ 6♥");
  EXPECT_EQ(table.game.currentCard, hand("6♠ 6♣ 6♦ 6♥"));
  EXPECT_EQ(table.game.lastStandPlayer, &table.seat("Two"));
}

// The cards are raw bytes rather than card text, because some rows hold ids that no card has.
struct BadMove {
  const char* name;
  std::vector<std::uint8_t> bytes;
  const char* logged;
};

// The shared fixture is a plain test class, so the parameter comes in through the separate
// interface.
class RefusedMoves : public Moves, public testing::WithParamInterface<BadMove> {};

TEST_P(RefusedMoves, ChangeNothingAndKeepTheTurn) {
  table.play("One", "3♠");  // "Two" now answers the 3 of spades
  table.events.lines.clear();
  // The snapshot is taken after the opening 3♠, so it holds the state in which "Two" is to move. A
  // refusal must leave that turn in place.
  const MatchSnapshot before(table.game);
  logging::Capture log;
  table.game.logicMakeMove("Two", GetParam().bytes, false, false);
  EXPECT_EQ(MatchSnapshot(table.game), before) << GetParam().name;
  EXPECT_TRUE(table.events.lines.empty());
  EXPECT_TRUE(log.contains(GetParam().logged)) << GetParam().name;
}

// "Two" holds 5♦ 5♥ 6♦ 6♥ 7♣ 8♠ 10♣ J♦ J♥ Q♥ K♦ A♠ 2♥ (ids 10 11 14 15 17 20 29 34 35 39 42 44 51).
INSTANTIATE_TEST_SUITE_P(
    BadInput, RefusedMoves,
    testing::Values(
        BadMove{"card not held", {10, 0}, "Two danh bai khong hop le 5♦ 3♠ "},
        BadMove{"held cards that are no combination", {10, 20}, "Two danh bai khong hop le 5♦ 8♠ "},
        BadMove{"an empty play", {}, "Two danh bai khong hop le"},
        BadMove{"a pair on a single", {10, 11}, "Two danh bai khong hop le 5♦ 5♥ "},
        BadMove{"an id outside the deck", {10, 200}, "Two danh bai khong hop le 5♦ #200 "},
        BadMove{"a duplicated id", {10, 10}, "Two danh bai khong hop le 5♦ 5♦ "},
        BadMove{"a byte of 255", {255}, "Two danh bai khong hop le #255 "}));

// Going out with the 3♠ ends the match at once. A play, a pass and a bot request that arrive
// afterwards must each be dropped without an event.
TEST_F(Moves, AMoveAfterTheMatchEndedIsIgnored) {
  table.setHands({"3♠", "", "", ""});
  table.play("One", "3♠");
  ASSERT_FALSE(table.game.isPlaying);
  const MatchSnapshot before(table.game);
  table.events.lines.clear();
  table.play("Two", "5♦");
  table.pass("One");
  table.game.processForBot(&table.seat("Two"));
  EXPECT_EQ(MatchSnapshot(table.game), before);
  EXPECT_TRUE(table.events.lines.empty());
}

// A bot of the test's own: notes whom it was asked to move for, and passes.
class PassingBot : public MatchBot {
 public:
  std::vector<std::string> askedFor;
  // The bot moves through the same entry point as a player. The third argument marks a pass, which
  // is why the card list can be empty.
  void moveFor(TLGame& game, TLPlayer& seat) override {
    askedFor.push_back(seat.name);
    game.logicMakeMove(seat.name, {}, true, false);
  }
};

// "Three" is requested first, while "Two" is to move, and the bot must not hear of it. The request
// for "Two" goes through, and the bot's pass hands the turn to "Three".
TEST_F(Moves, ABotSeatIsMovedByTheMatchsBotOnItsTurnOnly) {
  PassingBot bot;
  table.game.setBot(&bot);
  table.play("One", "3♠");
  table.game.processForBot(&table.seat("Three"));
  table.game.processForBot(&table.seat("Two"));
  EXPECT_EQ(bot.askedFor, std::vector<std::string>{"Two"});
  EXPECT_EQ(table.events.count("pass Two"), 1);
  EXPECT_EQ(turn(), &table.seat("Three"));
}

// The requested seat really is the one to move, so the missing bot is the reason for the refusal.
// The turn stays with "Two".
TEST_F(Moves, WithoutABotProcessForBotRefusesAndChangesNothing) {
  table.play("One", "3♠");
  const MatchSnapshot before(table.game);
  logging::Capture log;
  table.game.processForBot(&table.seat("Two"));
  EXPECT_EQ(MatchSnapshot(table.game), before);
  EXPECT_TRUE(log.contains("No bot to move for Two"));
  EXPECT_EQ(log.lines().back().level, logging::Level::Error);
}

// "Three" goes out while the other seats still hold cards, and that is enough to end the match. No
// turn is announced for "Four", and the end of the match is the last event.
TEST_F(Moves, TheLastCardOutEndsTheMatchWithoutAnotherTurn) {
  table.setHands({"3♠ 4♠", "5♦ 6♦", "7♦", "8♦ 9♦"});
  table.play("One", "3♠");
  table.play("Two", "5♦");
  table.play("Three", "7♦");
  EXPECT_FALSE(table.game.isPlaying);
  EXPECT_EQ(table.seat("Three").rank, 1);
  EXPECT_EQ(table.events.lines.back(), "end game");
  EXPECT_EQ(table.events.count("win Three"), 1);
  EXPECT_EQ(table.events.count("turn Four"), 0);
}

}  // namespace
