/*
 * Checks how the bot gathers candidate plays from a hand. The choose functions each extract one
 * kind of play, and prepareQuickChoice combines such plays into an ordered list that either leads
 * or answers the cards on the table. Order matters in the comparisons, both of the candidates and
 * of the cards within them. Pigs are the twos, and the suits rise in the order ♠ ♣ ♦ ♥.
 */
#include "bot/bot_choice.h"

#include <gtest/gtest.h>

#include "support/cards.h"

namespace {

CandidateList hands(std::initializer_list<const char*> texts) {
  CandidateList out;
  for (const char* text : texts) out.push_back(hand(text));
  return out;
}

TEST(ChooseSingle, OffersOnlyLoneCardsThenPigs) {
  // The flush takes 4 to 8 and ends with 9♥, which leaves 9♠ as a lone card beside K♣ and the pig.
  EXPECT_EQ(TLUtils::chooseSingle(hand("4♠ 5♣ 6♦ 7♥ 8♠ 9♠ 9♥ K♣ 2♦")), hands({"9♠", "K♣", "2♦"}));
  EXPECT_EQ(TLUtils::chooseSingle(hand("3♠ 3♣ 7♦ 8♦ 9♦ Q♥ 2♠ 2♥")), hands({"Q♥", "2♠", "2♥"}));
}

TEST(ChooseSingle, OneCardBesidePigsOffersThePigsTogether) {
  // With a single other card left, the pigs are offered as one play and the 5♠ is not offered at
  // all.
  EXPECT_EQ(TLUtils::chooseSingle(hand("5♠ 2♣ 2♥")), hands({"2♣ 2♥"}));
  EXPECT_EQ(TLUtils::chooseSingle(hand("5♠ 2♣")), hands({"2♣"}));
}

TEST(ChoosePair, CutsTheReducedHandIntoPairsLowestFirst) {
  // Three threes give one pair from the two lowest suits, and the third card is left out.
  EXPECT_EQ(TLUtils::choosePair(hand("3♠ 3♣ 3♦ 6♥ 9♠ 9♥ K♣ K♦ 2♠ 2♥")),
            hands({"3♠ 3♣", "9♠ 9♥", "K♣ K♦", "2♠ 2♥"}));
  // Pairs inside a bomb are not offered.
  EXPECT_EQ(TLUtils::choosePair(hand("5♠ 5♣ 6♠ 6♣ 7♠ 7♣ 9♦ 9♥ J♠ J♣ J♦ J♥")), hands({"9♦ 9♥"}));
}

TEST(ChooseThreeKind, NeverOffersThreePigsOrAFourOfAKind) {
  EXPECT_EQ(TLUtils::chooseThreeKind(hand("4♠ 4♣ 4♦ 8♠ 8♣ 8♦ 8♥ 2♠ 2♣ 2♦")), hands({"4♠ 4♣ 4♦"}));
}

TEST(ChooseButcher, FourOfAKindsThenEveryDoubleFlushMerged) {
  // The runs 3-4-5 and 8-9-10 come back as one candidate of twelve cards, not as two bombs. The
  // quick choice below depends on this: the merged play does not beat a pig.
  EXPECT_EQ(TLUtils::chooseButcher(hand("3♠ 3♣ 4♠ 4♣ 5♠ 5♣ 8♠ 8♣ 9♠ 9♣ 10♠ 10♣ K♦")),
            hands({"3♠ 3♣ 4♠ 4♣ 5♠ 5♣ 8♠ 8♣ 9♠ 9♣ 10♠ 10♣"}));
  EXPECT_EQ(TLUtils::chooseButcher(hand("6♠ 6♣ 6♦ 6♥ Q♠ Q♣ Q♦ Q♥ A♦")),
            hands({"6♠ 6♣ 6♦ 6♥", "Q♠ Q♣ Q♦ Q♥"}));
  // Two neighbouring pairs are too short for a double flush.
  EXPECT_TRUE(TLUtils::chooseButcher(hand("3♠ 3♣ 4♠ 4♣ 9♦")).empty());
}

struct QuickChoiceCase {
  const char* name;
  // An empty table text means the bot leads; otherwise these are the cards it has to beat.
  const char* table;
  const char* cards;
  CandidateList expected;
};

class PrepareQuickChoice : public testing::TestWithParam<QuickChoiceCase> {};

TEST_P(PrepareQuickChoice, BuildsTheCandidatesBestFirst) {
  EXPECT_EQ(TLUtils::prepareQuickChoice(hand(GetParam().table), hand(GetParam().cards)),
            GetParam().expected)
      << GetParam().name;
  CandidateList onMasks;
  // The same case runs through the version working on card masks. Each mask is turned back into a
  // card list, so both versions must give the same plays in the same order.
  for (cards::Mask play : TLUtils::masks::prepareQuickChoice(
           hand(GetParam().table), cards::maskOf(hand(GetParam().cards)))) {
    onMasks.push_back(cards::listOf(play));
  }
  EXPECT_EQ(onMasks, GetParam().expected) << "on masks: " << GetParam().name;
}

// In the lead that keeps five, 3♦ 4♥ 6♣ 8♠ 10♦ fill the places, Q♣, A♥ and 2♠ drop out, and the
// four sevens are added after them. Against 9♦, the 9♣ fails on suit and the kings are held back
// as a pair. Against 8♠ 8♥, the pair 8♣ 8♦ fails because its highest card is below 8♥.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrepareQuickChoice,
    testing::Values(QuickChoiceCase{"a lead that empties the hand goes last", "", "3♠ 3♣ 3♦",
                                    hands({"3♠ 3♣", "3♠ 3♣ 3♦"})},
                    QuickChoiceCase{"a lead orders by lowest card, longer first", "",
                                    "4♠ 5♣ 6♦ 7♥ 8♠ 9♠ 9♥ K♣ 2♦",
                                    hands({"4♠ 5♣ 6♦ 7♥ 8♠ 9♥", "9♠ 9♥", "9♠", "K♣", "2♦"})},
                    QuickChoiceCase{"a lead keeps five and adds the first bomb", "",
                                    "3♦ 4♥ 6♣ 8♠ 10♦ Q♣ A♥ 7♠ 7♣ 7♦ 7♥ 2♠",
                                    hands({"3♦", "4♥", "6♣", "8♠", "10♦", "7♠ 7♣ 7♦ 7♥"})},
                    QuickChoiceCase{"a single is answered by lone cards that beat it", "9♦",
                                    "3♠ 9♣ J♦ K♠ K♣ A♥ 2♣", hands({"J♦", "A♥", "2♣"})},
                    QuickChoiceCase{"a pig is met with bombs first", "2♠", "7♠ 7♣ 7♦ 7♥ 9♣ 2♥",
                                    hands({"7♠ 7♣ 7♦ 7♥"})},
                    QuickChoiceCase{"a pig without bombs is met with higher pigs", "2♠", "7♠ 9♣ 2♥",
                                    hands({"2♥"})},
                    QuickChoiceCase{"two merged double flushes cannot beat a pig", "2♥",
                                    "3♠ 3♣ 4♠ 4♣ 5♠ 5♣ 8♠ 8♣ 9♠ 9♣ 10♠ 10♣ K♦", CandidateList{}},
                    QuickChoiceCase{"a pair of pigs needs a four of a kind or four pairs", "2♠ 2♣",
                                    "5♠ 5♣ 6♠ 6♣ 7♠ 7♣ 2♦ 2♥", hands({"2♦ 2♥"})},
                    QuickChoiceCase{"a pair is answered by higher pairs", "8♠ 8♥",
                                    "8♣ 8♦ 9♠ 9♣ Q♦ Q♥", hands({"9♠ 9♣", "Q♦ Q♥"})},
                    QuickChoiceCase{"a three of a kind by a higher one", "5♠ 5♣ 5♦",
                                    "4♠ 4♣ 4♦ 9♠ 9♣ 9♥", hands({"9♠ 9♣ 9♥"})},
                    QuickChoiceCase{"a flush by a flush of its length", "3♠ 4♠ 5♠",
                                    "6♦ 7♦ 8♥ 9♣ K♠", hands({"6♦ 7♦ 8♥", "7♦ 8♥ 9♣"})},
                    QuickChoiceCase{"a four of a kind by a higher one", "5♠ 5♣ 5♦ 5♥",
                                    "4♠ 4♣ 4♦ 4♥ 9♠ 9♣ 9♦ 9♥", hands({"9♠ 9♣ 9♦ 9♥"})},
                    QuickChoiceCase{"a double flush by a bomb that beats it", "3♠ 3♣ 4♠ 4♣ 5♠ 5♣",
                                    "6♠ 6♣ 7♠ 7♣ 8♠ 8♣ J♦", hands({"6♠ 6♣ 7♠ 7♣ 8♠ 8♣"})},
                    QuickChoiceCase{"an illegal table gets no answer", "3♠ 5♦", "7♠ 8♠ 9♠",
                                    CandidateList{}}));

TEST(ChooseFlush, IsTheFlushExtraction) {
  EXPECT_EQ(TLUtils::chooseFlush(hand("4♠ 5♣ 6♦ 7♥ 8♠ 9♠ 9♥ K♣ 2♦"), 6),
            hands({"4♠ 5♣ 6♦ 7♥ 8♠ 9♥"}));
}

}  // namespace
