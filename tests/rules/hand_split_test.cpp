/*
 * Checks the functions that split a hand into combinations, and those that filter, weigh and
 * extract candidate plays. Each removal is run on a card list and, when the list can be written as
 * a mask, on its mask form too, and both must leave the same cards. The later tests cover in-place
 * filtering against the cards on the table, the order of extracted flushes, and the agreement
 * between longestFlush and flushExtract.
 */
#include "rules/hand_split.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "support/cards.h"

namespace {

// The two forms answer opposite questions: remove returns the cards that stay, while taken returns
// the cards that go. The expected text describes what stays.
struct RemoveCase {
  const char* name;
  std::function<CardList(const CardList&)> remove;
  cards::Mask (*taken)(cards::Mask);  // the mask form: what remove takes out
  const char* input;
  const char* expected;
};

class RemoveOperations : public testing::TestWithParam<RemoveCase> {};

// The copy guards against a removal that edits the list it was given, since callers go on using
// the same hand for other splits in these tests.
TEST_P(RemoveOperations, LeaveTheExpectedRemainder) {
  const CardList input = hand(GetParam().input);
  const CardList copy = input;
  EXPECT_EQ(GetParam().remove(input), hand(GetParam().expected))
      << GetParam().name << "(" << GetParam().input << ")";
  EXPECT_EQ(input, copy) << "the argument must not change";
  // A hand of distinct cards in ascending order splits the same as a mask; other lists are
  // walked as they are (repeats and all).
  if (const std::optional<cards::Mask> held = cards::asMask(input)) {
    // Clearing the taken bits from the held ones turns the mask form's answer into a remainder
    // that can be compared with the list form's.
    EXPECT_EQ(cards::listOf(*held & ~GetParam().taken(*held)), hand(GetParam().expected))
        << "the mask form of " << GetParam().name << "(" << GetParam().input << ")";
  }
}

// The rows fix which card of a rank is used. A flush takes the lowest card of a rank but the
// highest at its end: 3♠ 3♥ 4♣ 5♦ 5♥ loses 3♠ 4♣ 5♥ and keeps 3♥ 5♦. A double flush ends likewise,
// so sevens ♠ ♣ ♦ lose ♠ and ♦ and keep ♣. Twos join neither kind of run, and three of them stay
// in removeThreeKind, yet removePair and removeFourKind do take them. removeSingle leaves the last
// card even when it stands alone: 3♠ 4♣ 5♦ keeps 5♦.
INSTANTIATE_TEST_SUITE_P(
    Decomposition, RemoveOperations,
    testing::Values(
        RemoveCase{"removePig", TLUtils::removePig, TLUtils::masks::pigs, "3♠ 9♦ K♥", "3♠ 9♦ K♥"},
        RemoveCase{"removePig", TLUtils::removePig, TLUtils::masks::pigs, "2♠ 2♣ 2♦ 2♥", ""},
        RemoveCase{"removePig", TLUtils::removePig, TLUtils::masks::pigs, "5♦ 2♣ 2♥", "5♦"},
        RemoveCase{"removeFourKind", TLUtils::removeFourKind, TLUtils::masks::fourKinds,
                   "3♠ 3♣ 3♦ 3♥ 4♠ 7♠ 7♣ 7♦ 7♥", "4♠"},
        RemoveCase{"removeFourKind", TLUtils::removeFourKind, TLUtils::masks::fourKinds,
                   "9♠ 2♠ 2♣ 2♦ 2♥", "9♠"},
        RemoveCase{"removeThreeKind", TLUtils::removeThreeKind, TLUtils::masks::threeKinds,
                   "3♠ 3♣ 3♦ 2♠ 2♣ 2♥", "2♠ 2♣ 2♥"},
        RemoveCase{"removeThreeKind", TLUtils::removeThreeKind, TLUtils::masks::threeKinds,
                   "8♠ 8♣ 8♦ 8♥", "8♥"},
        RemoveCase{"removePair", TLUtils::removePair, TLUtils::masks::pairs, "3♠ 3♣ 3♦ 4♠",
                   "3♦ 4♠"},
        RemoveCase{"removePair", TLUtils::removePair, TLUtils::masks::pairs, "2♦ 2♥ 5♠", "5♠"},
        RemoveCase{"removeSingle", TLUtils::removeSingle, TLUtils::masks::singles, "3♠ 3♣ 3♦ 4♠",
                   "3♠ 3♣ 4♠"},
        RemoveCase{"removeSingle", TLUtils::removeSingle, TLUtils::masks::singles, "3♠ 3♣ 3♦ 5♠ 5♣",
                   "3♠ 3♣ 5♠ 5♣"},
        RemoveCase{"removeSingle", TLUtils::removeSingle, TLUtils::masks::singles, "3♠ 4♣ 5♦",
                   "5♦"},
        RemoveCase{"removeFlush", TLUtils::removeFlush, TLUtils::masks::flushes, "3♠ 3♥ 4♣ 5♦ 5♥",
                   "3♥ 5♦"},
        RemoveCase{"removeFlush", TLUtils::removeFlush, TLUtils::masks::flushes,
                   "3♠ 4♣ 5♦ 7♥ 8♠ 9♠", ""},
        RemoveCase{"removeFlush", TLUtils::removeFlush, TLUtils::masks::flushes, "Q♠ K♣ A♦ 2♥",
                   "2♥"},
        RemoveCase{"removeFlush", TLUtils::removeFlush, TLUtils::masks::flushes, "3♠ 4♠ 4♣ 5♠",
                   "4♣"},
        RemoveCase{"removeFlush", TLUtils::removeFlush, TLUtils::masks::flushes, "3♠ 4♣", "3♠ 4♣"},
        RemoveCase{"removeDoubleFlush", TLUtils::removeDoubleFlush, TLUtils::masks::doubleFlushes,
                   "5♠ 5♣ 6♠ 6♣ 7♠ 7♣ 7♦", "7♣"},
        RemoveCase{"removeDoubleFlush", TLUtils::removeDoubleFlush, TLUtils::masks::doubleFlushes,
                   "3♠ 3♣ 3♦ 4♠ 4♣ 5♠ 5♣", "3♦"},
        RemoveCase{"removeDoubleFlush", TLUtils::removeDoubleFlush, TLUtils::masks::doubleFlushes,
                   "3♠ 3♣ 4♠ 4♣ 5♠ 5♣ 5♦", "5♣"},
        RemoveCase{"removeDoubleFlush", TLUtils::removeDoubleFlush, TLUtils::masks::doubleFlushes,
                   "3♠ 3♣ 4♦ 5♠ 5♣ 6♠ 6♣", "3♠ 3♣ 4♦ 5♠ 5♣ 6♠ 6♣"},
        RemoveCase{"removeDoubleFlush", TLUtils::removeDoubleFlush, TLUtils::masks::doubleFlushes,
                   "3♠ 3♣ 4♠ 4♣ 5♠ 5♣ 6♠ 6♣", ""},
        RemoveCase{"removeDoubleFlush", TLUtils::removeDoubleFlush, TLUtils::masks::doubleFlushes,
                   "3♠ 3♣ 4♠ 4♣ 5♠ 5♣ 7♠ 7♣ 8♠ 8♣ 9♠ 9♣", ""},
        RemoveCase{"removeDoubleFlush", TLUtils::removeDoubleFlush, TLUtils::masks::doubleFlushes,
                   "3♠ 3♣ 4♠ 4♣", "3♠ 3♣ 4♠ 4♣"},
        RemoveCase{"removeDoubleFlush", TLUtils::removeDoubleFlush, TLUtils::masks::doubleFlushes,
                   "Q♠ Q♣ K♠ K♣ A♠ A♣ 2♠ 2♣", "2♠ 2♣"},
        // lists no match deals: repeats, out of order
        RemoveCase{"removePair", TLUtils::removePair, TLUtils::masks::pairs, "5♠ 5♠ 5♣", "5♣"},
        RemoveCase{"removeDoubleFlush", TLUtils::removeDoubleFlush, TLUtils::masks::doubleFlushes,
                   "3♠ 3♠ 4♠ 4♠ 5♠ 5♠", ""},
        RemoveCase{"removeSingle", TLUtils::removeSingle, TLUtils::masks::singles, "9♦ 3♠ 3♣",
                   "3♠ 3♣"}));

// The second 3♠ to subtract finds nothing left to match and is ignored, so 3♣ stays. A card that
// isn't in the list at all changes nothing either.
TEST(SubList, RemovesEachCardOncePerOccurrenceAndOnlyIfPresent) {
  EXPECT_EQ(TLUtils::subList(hand("3♠ 3♣"), hand("3♠ 3♠")), hand("3♣"));
  EXPECT_EQ(TLUtils::subList(hand("3♠ 3♣"), hand("9♥")), hand("3♠ 3♣"));
}

// The exact values fit 1000 for each card beyond the first, less the sum of the ids: 3♠ 5♦ gives
// 1000 - (0 + 10) = 990, and no cards give -1000. The number of cards therefore outweighs their
// height, and among equal counts the higher card gives the smaller weight.
TEST(SingleWeight, FewerAndHigherCardsWeighLess) {
  EXPECT_EQ(TLUtils::singleWeight(hand("3♠ 5♦")), 990);
  EXPECT_EQ(TLUtils::singleWeight({}), -1000);
  EXPECT_LT(TLUtils::singleWeight(hand("9♠")), TLUtils::singleWeight(hand("3♠ 4♠")));
  EXPECT_LT(TLUtils::singleWeight(hand("9♠")), TLUtils::singleWeight(hand("8♠")));
}

// With nothing to beat, being a combination is enough, so 3♠ 4♣ is the one dropped. The survivors
// keep their order.
TEST(CleanList, AgainstAnEmptyTableKeepsOnlyLegalCombinations) {
  CandidateList candidates = {hand("3♠ 4♣"), hand("5♠ 5♦"), hand("9♥"), hand("3♠ 4♠ 5♠")};
  CandidateList& same = TLUtils::cleanList({}, candidates);
  // The list is filtered in place and handed back by reference, so a caller may use the result or
  // its own variable.
  EXPECT_EQ(&same, &candidates);
  EXPECT_EQ(candidates, (CandidateList{hand("5♠ 5♦"), hand("9♥"), hand("3♠ 4♠ 5♠")}));
}

// 6♠ is too low for 8♣, and the pair is dropped because it can't answer a single. The return value
// can be ignored here since the list itself is changed.
TEST(CleanList, KeepsOnlyCandidatesThatBeatTheTable) {
  CandidateList candidates = {hand("6♠"), hand("9♥"), hand("2♠"), hand("5♠ 5♦")};
  TLUtils::cleanList(hand("8♣"), candidates);
  EXPECT_EQ(candidates, (CandidateList{hand("9♥"), hand("2♠")}));
}

// The hand runs from 4 to 9, which gives three windows of length 4 and one of length 6. Where a
// window ends on the nines it uses 9♥, the higher of the two, and leaves 9♠.
TEST(FlushExtract, OrdersCandidatesByWhatTheyLeaveBehind) {
  const CardList cards = hand("4♠ 5♣ 6♦ 7♥ 8♠ 9♠ 9♥ K♣ 2♦");
  EXPECT_EQ(TLUtils::flushExtract(cards, 4),
            (CandidateList{hand("4♠ 5♣ 6♦ 7♥"), hand("5♣ 6♦ 7♥ 8♠"), hand("6♦ 7♥ 8♠ 9♥")}));
  EXPECT_EQ(TLUtils::flushExtract(cards, 6), (CandidateList{hand("4♠ 5♣ 6♦ 7♥ 8♠ 9♥")}));
}

// The first hand's longest run is 6, so 7 is one too many. The second has no three ranks in a row,
// the third shows that a 2 doesn't extend K A, and a length of 0 yields nothing rather than an
// empty candidate.
TEST(FlushExtract, NoneWhenTooLongOrWithoutFlush) {
  EXPECT_TRUE(TLUtils::flushExtract(hand("4♠ 5♣ 6♦ 7♥ 8♠ 9♠ 9♥ K♣ 2♦"), 7).empty());
  EXPECT_TRUE(TLUtils::flushExtract(hand("3♠ 4♣ 6♦ 8♥ 9♠ J♥"), 3).empty());
  EXPECT_TRUE(TLUtils::flushExtract(hand("K♠ A♣ 2♦"), 3).empty());
  EXPECT_TRUE(TLUtils::flushExtract(hand("3♠ 4♣ 5♦"), 0).empty());
}

// Taken by ranks alone the hand runs from 5 to 10, and 5 6 7 would be a candidate as well. Using
// it would break up the three pairs.
TEST(FlushExtract, SparesCardsCommittedToBombs) {
  // 5 5 6 6 7 7 is a double flush, so only 8 9 10 is left for a flush.
  EXPECT_EQ(TLUtils::flushExtract(hand("5♠ 5♣ 6♠ 6♣ 7♠ 7♣ 8♦ 9♦ 10♥"), 3),
            (CandidateList{hand("8♦ 9♦ 10♥")}));
}

TEST(LongestFlush, IsTheLongestLengthFlushExtractFinds) {
  const std::pair<const char*, int> cases[] = {
      {"4♠ 5♣ 6♦ 7♥ 8♠ 9♠ 9♥ K♣ 2♦", 6},
      {"3♠ 4♣ 6♦ 8♥ 9♠ J♥", 0},
      {"5♠ 5♣ 6♠ 6♣ 7♠ 7♣ 8♦ 9♦ 10♥", 3},  // the double flush is spared
      {"3♠ 4♠ 5♠ 6♠ 7♠ 8♠ 9♠ 10♠ J♠ Q♠ K♠ A♠ 2♠", 12},
      {"3♠ 4♣ 5♦ 7♥ 8♠ 9♠ 10♦", 4},
  };
  // Asking for one card more must find nothing and asking for the exact length must find
  // something, which pins the result from both sides. The full run from 3 to A gives 12, as the 2
  // is not part of it.
  for (const auto& [cards, longest] : cases) {
    const CardList held = hand(cards);
    EXPECT_EQ(TLUtils::longestFlush(held), longest) << cards;
    EXPECT_TRUE(TLUtils::flushExtract(held, longest + 1).empty()) << cards;
    // A length of 0 finds no candidates by rule, so the second half of the check makes sense only
    // when there is a flush.
    if (longest > 0) {
      EXPECT_FALSE(TLUtils::flushExtract(held, longest).empty()) << cards;
    }
  }
}

}  // namespace
