/*
 * Covers hands that win at the deal, before a card is played. The parameterised cases ask
 * checkEarlyWinGame for the kind of win and the cards that form it. The table tests then run a
 * full deal, or processDrawCard on replaced hands, and check who pays whom. They also check that
 * the match either ends at once or goes on to its first turn.
 */
#include <gtest/gtest.h>

#include "base/log.h"
#include "rules/tl_game.h"
#include "support/match_fixture.h"

namespace {

struct WhiteWinCase {
  const char* cards;
  bool firstMatch;
  TLWhiteWinType kind;
  const char* winning;  // "" for the whole hand
};

class CheckEarlyWinGame : public testing::TestWithParam<WhiteWinCase> {};

TEST_P(CheckEarlyWinGame, FindsTheKindAndItsCards) {
  TLGame game(100, 10);
  game.isLastFirstBlood = GetParam().firstMatch;
  CardList cards = hand(GetParam().cards);
  TLUtils::sortCard(cards);
  // No card has id 99, so the marker shows that the list is left untouched when nothing wins and
  // replaced, not appended to, when something does.
  CardList winning = {99};
  EXPECT_EQ(game.checkEarlyWinGame(cards, winning), GetParam().kind) << GetParam().cards;
  if (GetParam().kind == TLWhiteWinType::NONE) {
    EXPECT_EQ(winning, CardList{99});
  } else {
    // An empty text starts with its terminating zero, which selects the whole sorted hand as the
    // expected cards.
    CardList expected = *GetParam().winning ? hand(GetParam().winning) : cards;
    TLUtils::sortCard(expected);
    EXPECT_EQ(winning, expected);
  }
}

// Some hands fit several kinds, and the order of the checks decides. The black hand from 3♠ to 2♠
// also holds all thirteen ranks but counts as DONG_MAU, not SANH_RONG; six pairs in a row from 4
// to 9 are SAU_DOI, not NAM_DOI_THONG. TU_QUY_BA and BA_BON_DOI_THONG_CO_BA need a first match:
// the same hands give NONE when firstMatch is false.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CheckEarlyWinGame,
    testing::Values(
        WhiteWinCase{"2♠ 2♣ 2♦ 2♥ 3♠ 5♦ 6♥ 7♣ 8♠ 9♦ J♥ Q♣ K♠", false, TLWhiteWinType::TU_QUY_HEO,
                     "2♠ 2♣ 2♦ 2♥"},
        WhiteWinCase{"3♠ 4♣ 5♠ 6♣ 7♠ 8♣ 9♠ 10♣ J♠ Q♣ K♠ A♣ 2♠", false, TLWhiteWinType::DONG_MAU,
                     ""},
        WhiteWinCase{"3♦ 3♥ 5♦ 6♥ 7♦ 8♥ 9♦ 9♥ J♦ Q♥ K♦ A♥ 2♦", false, TLWhiteWinType::DONG_MAU, ""},
        WhiteWinCase{"3♠ 4♣ 5♦ 6♥ 7♠ 8♣ 9♦ 10♥ J♠ Q♣ K♦ A♥ 2♠", false, TLWhiteWinType::SANH_RONG,
                     ""},
        WhiteWinCase{"3♠ 3♣ 3♦ 3♥ 5♦ 6♥ 7♣ 8♠ 9♦ J♥ Q♣ K♠ A♦", true, TLWhiteWinType::TU_QUY_BA,
                     "3♠ 3♣ 3♦ 3♥"},
        WhiteWinCase{"3♠ 3♣ 3♦ 3♥ 5♦ 6♥ 7♣ 8♠ 9♦ J♥ Q♣ K♠ A♦", false, TLWhiteWinType::NONE, ""},
        WhiteWinCase{"5♠ 5♣ 6♠ 6♣ 7♠ 7♣ 8♠ 8♣ 9♠ 9♣ 3♦ J♥ K♣", false, TLWhiteWinType::NAM_DOI_THONG,
                     "5♠ 5♣ 6♠ 6♣ 7♠ 7♣ 8♠ 8♣ 9♠ 9♣"},
        WhiteWinCase{"4♠ 4♣ 5♠ 5♣ 6♠ 6♣ 7♠ 7♣ 8♠ 8♣ 9♠ 9♣ K♦", false, TLWhiteWinType::SAU_DOI, ""},
        WhiteWinCase{"3♠ 3♣ 4♠ 4♣ 5♠ 5♣ 7♦ 9♥ 10♦ J♥ Q♦ K♥ A♦", true,
                     TLWhiteWinType::BA_BON_DOI_THONG_CO_BA, "3♠ 3♣ 4♠ 4♣ 5♠ 5♣"},
        WhiteWinCase{"3♠ 3♣ 4♠ 4♣ 5♠ 5♣ 7♦ 9♥ 10♦ J♥ Q♦ K♥ A♦", false, TLWhiteWinType::NONE, ""},
        WhiteWinCase{"3♠ 3♣ 5♠ 5♣ 7♦ 7♥ 9♠ 9♣ J♦ J♥ K♠ K♣ K♦", false, TLWhiteWinType::SAU_DOI, ""},
        WhiteWinCase{"3♠ 3♣ 4♠ 4♣ 4♥ 6♠ 10♠ J♣ Q♠ Q♦ K♣ A♣ 2♣", true, TLWhiteWinType::NONE, ""},
        // Four of a rank are two pairs, two 2s are one, a three is a pair and a card.
        WhiteWinCase{"4♠ 4♣ 4♦ 4♥ 6♠ 6♣ 8♠ 8♣ 10♠ 10♣ Q♠ Q♣ A♦", false, TLWhiteWinType::SAU_DOI,
                     ""},
        WhiteWinCase{"3♠ 3♣ 5♠ 5♣ 7♦ 7♥ 9♠ 9♣ J♦ J♥ K♦ 2♠ 2♣", false, TLWhiteWinType::SAU_DOI, ""},
        WhiteWinCase{"3♠ 3♣ 3♦ 5♠ 5♣ 7♦ 7♥ 9♠ 9♣ J♦ J♥ K♦ K♥", false, TLWhiteWinType::SAU_DOI, ""},
        WhiteWinCase{"3♠ 3♣ 3♦ 5♠ 5♣ 7♦ 7♥ 9♠ 9♣ J♦ J♥ K♦ A♥", false, TLWhiteWinType::NONE, ""},
        // Lists no deal makes (a card twice) are taken apart as lists, card by card.
        WhiteWinCase{"2♠ 2♠ 2♣ 2♦ 2♥ 5♦ 6♥ 7♣ 8♠ 9♦ J♥ Q♣ K♠", false, TLWhiteWinType::TU_QUY_HEO,
                     "2♠ 2♠ 2♣ 2♦"},
        WhiteWinCase{"3♠ 3♠ 4♣ 4♣ 5♦ 5♦ 6♥ 6♥ 8♠ 9♣ 10♦ J♥ K♠", true,
                     TLWhiteWinType::BA_BON_DOI_THONG_CO_BA, "3♠ 3♠ 4♣ 4♣ 5♦ 5♦ 6♥ 6♥"}));

// One winner: "Two" holds six pairs; "Three" holds 2♦ 2♥ and four 7s.
const std::vector<std::string> kSixPairsDeal = {
    "3♠ 4♠ 4♥ 5♦ 6♣ 6♦ 6♥ 9♣ 10♦ Q♦ K♦ A♦ 2♠",
    "3♣ 3♥ 5♣ 5♥ 8♣ 8♥ 10♣ 10♥ Q♣ Q♥ K♣ K♥ A♣",
    "3♦ 4♦ 6♠ 7♠ 7♣ 7♦ 7♥ 9♠ J♠ Q♠ A♥ 2♦ 2♥",
    "4♣ 5♠ 8♠ 8♦ 9♦ 9♥ 10♠ J♣ J♦ J♥ K♠ A♠ 2♣",
};

// Each loser pays 6 plus its penalties: "One" 6 + 1 for 2♠, "Four" 6 + 2 for 2♣, and "Three" 6 + 3
// + 4 for its 2s + 4 for the 7s = 17. The winner receives 7 + 17 + 8 = 32. No turn is announced,
// so the end is the only event.
TEST(WhiteWin, EveryOtherSeatPaysTheWinnerAndTheMatchEndsAtTheDeal) {
  logging::Capture log;
  Table table;
  table.deal(kSixPairsDeal);
  EXPECT_FALSE(table.game.isPlaying);
  EXPECT_EQ(table.seat("One").point, -7);
  EXPECT_EQ(table.seat("Two").point, 32);
  EXPECT_EQ(table.seat("Three").point, -17);
  EXPECT_EQ(table.seat("Four").point, -8);
  EXPECT_TRUE(log.contains("------------------------- KET THUC THANG TRANG ------------------"));
  EXPECT_TRUE(log.contains("Player Two tới trắng kiểu: SAU_DOI"));
  EXPECT_TRUE(log.contains("Player Three bị phạt thêm tiền hàng họ là: 800(trên lý thuyết)"));
  EXPECT_TRUE(log.contains("Player Three bị trừ tiền: -900"));
  EXPECT_EQ(table.events.lines, (std::vector<std::string>{"end game"}));
  // The next match is a first match again.
  EXPECT_TRUE(table.game.isLastFirstBlood);
  EXPECT_TRUE(table.game.firstBlood);
  EXPECT_TRUE(table.game.ranks.empty());
  EXPECT_TRUE(table.game.lastRank.empty());
  for (TLPlayer* seat : table.seats) EXPECT_EQ(seat->rank, -1);
}

TEST(WhiteWin, WithTwoWinnersEachOtherSeatPaysBoth) {
  Table table;
  // The plain deal only brings the table into a normal state. The hands are then replaced and the
  // check is run again by hand, because these hands share cards such as 8♣ and could not come from
  // one deck.
  table.deal(kPlainDeal);
  table.setHands({kSixPairsDeal[1], "3♠ 4♣ 5♠ 6♣ 7♠ 8♣ 9♠ 10♣ J♠ Q♣ K♠ A♣ 2♠", kSixPairsDeal[2],
                  kSixPairsDeal[3]});
  table.game.processDrawCard();
  // Both losers pay twice, 2 x 17 and 2 x 8. Each winner gets 17 + 8 = 25, and the winners pay
  // each other nothing.
  EXPECT_EQ(table.seat("Three").point, -34);
  EXPECT_EQ(table.seat("Four").point, -16);
  EXPECT_EQ(table.seat("One").point, 25);
  EXPECT_EQ(table.seat("Two").point, 25);
}

TEST(WhiteWin, WithoutAWinnerTheFirstTurnStarts) {
  Table table;
  table.deal(kPlainDeal);
  EXPECT_TRUE(table.game.isPlaying);
  EXPECT_TRUE(table.game.lastRank.empty());
  // The plain deal holds no early win, so the deal leads straight into the first turn and nothing
  // is settled.
  EXPECT_EQ(table.events.lines, (std::vector<std::string>{"turn One leads"}));
}

}  // namespace
