/*
 * Plays one whole match move by move from a fixed deal and compares the full event list, the
 * points and the stored win count with values worked out by hand. It then deals again on the same
 * record to show what carries over, the winner's lead, and what starts afresh.
 */
#include <gtest/gtest.h>

#include "base/log.h"
#include "base/prefs.h"
#include "rules/tl_game.h"
#include "support/match_fixture.h"

namespace {

// "One" holds the 3♠ and can go out in five plays, 5 + 3 + 2 + 2 + 1 = 13 cards, while "Three" and
// "Four" never play a card.
const std::vector<std::string> kShortMatch = {
    "3♠ 4♦ 5♥ 6♠ 7♣ 9♠ 9♣ 9♦ K♠ K♣ A♦ A♥ 2♥",
    "3♣ 4♥ 5♣ 6♦ 7♥ 8♦ 9♥ 10♣ 10♦ Q♦ A♠ A♣ 2♠",
    "3♦ 4♠ 4♣ 5♠ 5♦ 7♦ 8♥ 10♠ 10♥ J♥ Q♠ K♥ 2♦",
    "3♥ 6♣ 6♥ 7♠ 8♠ 8♣ J♠ J♣ J♦ Q♣ Q♥ K♦ 2♣",
};

TEST(ScriptedMatch, FromTheDealToTheSettlement) {
  Table table;
  MemoryPrefs& store = table.highScore.store;
  table.deal(kShortMatch);
  ASSERT_TRUE(table.game.isPlaying);

  table.play("One", "3♠ 4♦ 5♥ 6♠ 7♣");
  table.pass("Two");
  table.pass("Three");
  table.pass("Four");
  table.play("One", "9♠ 9♣ 9♦");
  table.pass("Two");
  table.pass("Three");
  table.pass("Four");
  table.play("One", "K♠ K♣");
  table.play("Two", "A♠ A♣");
  table.pass("Three");
  table.pass("Four");
  table.play("One", "A♦ A♥");
  // A single pass ends this round, because "Three" and "Four" already passed on the aces of "Two"
  // and stay out until a new round.
  table.pass("Two");
  table.play("One", "2♥");

  const std::vector<std::string> expected = {
      "turn One leads",     "play One 3♠ 4♦ 5♥ 6♠ 7♣ ",
      "end turn One",       "turn Two",
      "pass Two",           "end turn Two",
      "turn Three",         "pass Three",
      "end turn Three",     "turn Four",
      "pass Four",          "new round",
      "end turn Four",      "turn One leads",
      "play One 9♠ 9♣ 9♦ ", "end turn One",
      "turn Two",           "pass Two",
      "end turn Two",       "turn Three",
      "pass Three",         "end turn Three",
      "turn Four",          "pass Four",
      "new round",          "end turn Four",
      "turn One leads",     "play One K♠ K♣ ",
      "end turn One",       "turn Two",
      "play Two A♠ A♣ ",    "end turn Two",
      "turn Three",         "pass Three",
      "end turn Three",     "turn Four",
      "pass Four",          "end turn Four",
      "turn One",           "play One A♦ A♥ ",
      "end turn One",       "turn Two",
      "pass Two",           "new round",
      "end turn Two",       "turn One leads",
      "play One 2♥ ",       "caught Three",
      "caught Four",        "win One",
      "end game",
  };
  EXPECT_EQ(table.events.lines, expected);

  // "Three" pays 6 + 3 (2♦), "Four" 6 + 2 (2♣); "Two" kept 11 cards.
  EXPECT_EQ(table.seat("One").point, 3 + 9 + 8);
  // Each card kept costs 2 points: 11 * 2 = 22 here, and 13 * 2 = 26 for the two caught seats
  // before their extra payment.
  EXPECT_EQ(table.seat("Two").point, -22);
  EXPECT_EQ(table.seat("Three").point, -26 - 9);
  EXPECT_EQ(table.seat("Four").point, -26 - 8);
  EXPECT_EQ(store.getInt("highscore"), 1);

  // The next match on the same record is led by the winner, without the 3 of spades rule.
  table.deal(kShortMatch);
  ASSERT_TRUE(table.game.isPlaying);
  EXPECT_EQ(table.game.waitForPlayer, &table.seat("One"));
  // The same hands give "One" the 3♠ again, so the lead alone would not show which rule chose it;
  // this bound and firstBlood do.
  EXPECT_EQ(table.game.minCard, 1);
  EXPECT_FALSE(table.game.firstBlood);
  EXPECT_EQ(table.game.pigKillInfo.pigBase, 0);  // the last 2♥ stake did not carry over
  // Points belong to one match, so the 20, -22, -35 and -34 above must be gone after the new deal.
  for (TLPlayer* seat : table.seats) EXPECT_EQ(seat->point, 0);
}

}  // namespace
