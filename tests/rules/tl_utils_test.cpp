/*
 * Pins down the card rules that the game builds on: classifying a combination, deciding whether a
 * play beats the table, and converting ids to and from texts and bit masks. A card id is rank x 4
 * + suit, with ranks running from 3 up to 2 and suits ♠ ♣ ♦ ♥, so 3♠ is 0 and 2♥ is 51.
 * Classification and beating each exist for lists and for masks, and the tables of cases run
 * through both forms so that they cannot drift apart.
 */
#include "rules/tl_utils.h"

#include <gtest/gtest.h>

#include "rules/card_mask.h"
#include "support/cards.h"

namespace {

// The type codes used below are 0 for no combination, 1 to 4 for that many cards of one rank, 5
// for a straight and 6 for a run of pairs.
struct TypeCase {
  const char* cards;
  int type;
};

class CheckCardType : public testing::TestWithParam<TypeCase> {};

TEST_P(CheckCardType, ClassifiesASortedList) {
  CardList cards = hand(GetParam().cards);
  // The list form reads cards in the order given, so it needs sorting first; a mask has no order
  // to get wrong.
  TLUtils::sortCard(cards);
  EXPECT_EQ(TLUtils::checkCardType(cards), GetParam().type) << GetParam().cards;
  EXPECT_EQ(TLUtils::maskType(cards::maskOf(cards)), GetParam().type)
      << "as a mask: " << GetParam().cards;
}

// A 2 takes no part in straights or runs of pairs: Q K A is a straight but K A 2 is not. A run
// needs at least three pairs, so two neighbouring pairs give 0, and so does a run with an odd card
// left over.
INSTANTIATE_TEST_SUITE_P(
    Combinations, CheckCardType,
    testing::Values(TypeCase{"", 0}, TypeCase{"7♦", 1}, TypeCase{"7♠ 7♥", 2}, TypeCase{"7♠ 8♠", 0},
                    TypeCase{"9♠ 9♣ 9♥", 3}, TypeCase{"2♠ 2♣ 2♦ 2♥", 4}, TypeCase{"3♠ 4♣ 5♦", 5},
                    TypeCase{"Q♠ K♦ A♥", 5}, TypeCase{"K♠ A♦ 2♥", 0}, TypeCase{"3♠ 3♣ 4♠ 4♣", 0},
                    TypeCase{"3♠ 3♣ 4♠ 4♣ 5♠ 5♣", 6}, TypeCase{"A♠ A♣ 2♠ 2♣ 3♠ 3♣", 0},
                    TypeCase{"3♠ 4♣ 5♦ 6♦ 7♠ 8♠ 9♠ 10♠ J♠ Q♠ K♠ A♠", 5}, TypeCase{"3♠ 3♣ 3♦ 4♠", 0},
                    TypeCase{"3♠ 3♣ 4♠ 4♣ 5♠ 5♣ 6♠", 0}, TypeCase{"Q♠ Q♣ K♠ K♣ A♠ A♣ 2♠ 2♣", 0},
                    TypeCase{"3♠ 5♠ 7♠", 0}));

TEST(CheckCardTypeOrder, AnUnsortedListIsClassifiedInTheOrderGiven) {
  EXPECT_EQ(TLUtils::checkCardType(hand("5♦ 3♠ 4♣")), 0);
}

struct BeatCase {
  const char* table;
  const char* play;
  bool beats;
};

class CheckCardValid : public testing::TestWithParam<BeatCase> {};

TEST_P(CheckCardValid, AppliesTheBeatingRule) {
  CardList table = hand(GetParam().table);
  CardList play = hand(GetParam().play);
  // The mask form is asked first because checkCardValid sorts both lists in place.
  EXPECT_EQ(TLUtils::TableToBeat(table).beatenBy(cards::maskOf(play)), GetParam().beats)
      << GetParam().play << " as a mask on " << GetParam().table;
  EXPECT_EQ(TLUtils::checkCardValid(table, play), GetParam().beats)
      << GetParam().play << " on " << GetParam().table;
}

// Equal shapes compare by their highest card, so 3♠ 4♠ 5♥ (top id 11) beats 3♣ 4♣ 5♣ (top id 9).
// Three pairs in a row beat a single 2 but not two; four of a kind and four pairs beat both. Four
// pairs beat any three pairs shown, even higher ones, but five pairs beat four only with a higher
// top card: 7♥ (19) loses to 10♣ (29), while 8♥ (23) beats 6♣ (13).
INSTANTIATE_TEST_SUITE_P(
    Rules, CheckCardValid,
    testing::Values(
        // leading
        BeatCase{"", "3♠ 4♠ 5♠", true}, BeatCase{"", "3♠ 5♠", false},
        // like for like
        BeatCase{"7♣", "7♦", true}, BeatCase{"7♦", "7♦", false}, BeatCase{"8♠", "7♥", false},
        BeatCase{"7♣ 7♦", "7♠ 7♥", true}, BeatCase{"7♠ 7♥", "7♣ 7♦", false},
        BeatCase{"9♠ 9♣ 9♦", "10♠ 10♣ 10♦", true}, BeatCase{"3♠ 4♠ 5♠", "4♣ 5♣ 6♣", true},
        BeatCase{"3♠ 4♠ 5♠", "9♣ 10♣ J♣ Q♣", false}, BeatCase{"3♠ 4♠ 5♠", "3♣ 4♣ 5♣", true},
        BeatCase{"3♣ 4♣ 5♣", "3♠ 4♠ 5♥", true}, BeatCase{"7♠", "7♣ 7♦", false},
        BeatCase{"3♠ 4♠ 5♠", "6♠ 6♣ 6♦", false},
        // pigs and bombs
        BeatCase{"2♠", "2♥", true}, BeatCase{"2♥", "2♠", false},
        BeatCase{"2♠", "5♠ 5♣ 6♦ 6♥ 7♠ 7♣", true}, BeatCase{"2♥", "3♠ 3♣ 3♦ 3♥", true},
        BeatCase{"2♠ 2♣", "2♦ 2♥", true}, BeatCase{"2♦ 2♥", "5♠ 5♣ 6♦ 6♥ 7♠ 7♣", false},
        BeatCase{"2♦ 2♥", "5♠ 5♣ 6♦ 6♥ 7♠ 7♣ 8♠ 8♣", true}, BeatCase{"2♦ 2♥", "4♠ 4♣ 4♦ 4♥", true},
        BeatCase{"5♠ 5♣ 6♦ 6♥ 7♠ 7♣", "3♠ 3♣ 3♦ 3♥", true},
        BeatCase{"5♠ 5♣ 6♦ 6♥ 7♠ 7♣", "5♦ 5♥ 6♠ 6♣ 7♦ 7♥", true},
        BeatCase{"5♠ 5♣ 6♦ 6♥ 7♠ 7♣", "3♠ 3♣ 4♦ 4♥ 5♦ 5♥ 6♠ 6♣", true},
        BeatCase{"9♠ 9♣ 9♦ 9♥", "10♠ 10♣ 10♦ 10♥", true},
        BeatCase{"9♠ 9♣ 9♦ 9♥", "3♠ 3♣ 4♦ 4♥ 5♦ 5♥ 6♠ 6♣", true},
        BeatCase{"9♠ 9♣ 9♦ 9♥", "5♦ 5♥ 6♠ 6♣ 7♦ 7♥", false},
        BeatCase{"3♠ 3♣ 4♦ 4♥ 5♦ 5♥ 6♠ 6♣", "9♠ 9♣ 9♦ 9♥", false},
        BeatCase{"3♠ 3♣ 4♦ 4♥ 5♦ 5♥ 6♠ 6♣", "7♠ 7♣ 8♦ 8♥ 9♦ 9♥ 10♠ 10♣", true},
        BeatCase{"7♠ 7♣ 8♦ 8♥ 9♦ 9♥ 10♠ 10♣", "3♠ 3♣ 4♦ 4♥ 5♦ 5♥ 6♠ 6♣ 7♦ 7♥", false},
        BeatCase{"3♠ 3♣ 4♦ 4♥ 5♦ 5♥ 6♠ 6♣", "4♠ 4♣ 5♠ 5♣ 6♦ 6♥ 7♠ 7♣ 8♦ 8♥", true},
        BeatCase{"K♠", "3♠ 3♣ 3♦ 3♥", false}, BeatCase{"2♠", "3♠ 3♣ 3♦", false}));

TEST(CheckCardValidSorting, LeavesBothListsAscending) {
  CardList table = hand("9♥ 9♠");
  CardList play = hand("10♥ 10♣");
  EXPECT_TRUE(TLUtils::TableToBeat(table).beatenBy(cards::maskOf(play)));
  EXPECT_TRUE(TLUtils::checkCardValid(table, play));
  EXPECT_EQ(table, hand("9♠ 9♥"));
  EXPECT_EQ(play, hand("10♣ 10♥"));
}

// Id 30 is rank 30 / 4 = 7, the "10", and suit 30 % 4 = 2, ♦. Picture names put the suit letter
// first (c, a, b, d for ♠ ♣ ♦ ♥) and number the ace 1 and the king 13.
TEST(CardTexts, DisplayAndPictureForms) {
  EXPECT_EQ(TLUtils::cardString(0), "3♠");
  EXPECT_EQ(TLUtils::cardString(30), "10♦");
  EXPECT_EQ(TLUtils::cardString(51), "2♥");
  EXPECT_EQ(TLUtils::showCard({0, 51}), "3♠ 2♥ ");
  EXPECT_EQ(TLUtils::showCard({}), "");
  EXPECT_EQ(TLUtils::convertCardToString(0), "c3");
  EXPECT_EQ(TLUtils::convertCardToString(47), "d1");
  EXPECT_EQ(TLUtils::convertCardToString(41), "a13");
  EXPECT_EQ(TLUtils::convertCardToString(50), "b2");
  EXPECT_EQ(TLUtils::cardName(47), 11);
}

TEST(CardTexts, IdsOutsideTheDeckAreShownWithoutLookingThemUp) {
  EXPECT_EQ(TLUtils::cardString(200), "#200");
  EXPECT_EQ(TLUtils::cardString(-1), "#-1");
  EXPECT_EQ(TLUtils::convertCardToString(52), "");
}

TEST(CreateCardArrayFromString, ParsesDisplayTexts) {
  EXPECT_EQ(TLUtils::createCardArrayFromString({"10♣", "A♥", "2♠", "3♠", "J♦", "10♥"}),
            (CardList{29, 47, 48, 0, 34, 31}));
}

TEST(CreateCardArrayFromString, OddEntriesNeverReadPastTheirEnd) {
  // Unknown first characters take the previous rank base; missing suits add nothing.
  EXPECT_EQ(TLUtils::createCardArrayFromString({"", "K", "x♥", "1", "\xE2\x99", "\xFF"}),
            (CardList{0, 40, 43, 28, 28, 28}));
}

TEST(CreateCardLong, MasksOfListsAndTheWholeDeck) {
  EXPECT_EQ(TLUtils::createCardLong({}), 0);
  EXPECT_EQ(TLUtils::createCardLong({0, 3, 51}), (std::int64_t{1} | 8 | (std::int64_t{1} << 51)));
  CardList deck;
  for (int id = 0; id < 52; ++id) deck.push_back(id);
  EXPECT_EQ(TLUtils::createCardLong(deck), (std::int64_t{1} << 52) - 1);
  // Ids outside 0 to 51 set no bit; they must be dropped before shifting, since a negative shift
  // count or one of 64 and more is undefined.
  EXPECT_EQ(TLUtils::createCardLong({-4, 52, 99}), 0);
}

}  // namespace
