#include "bot/legal_plays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "base/random.h"
#include "rules/card_id.h"
#include "rules/card_mask.h"
#include "support/cards.h"

namespace {

bool lists(const CandidateList& plays, const std::string& cards) {
  return std::find(plays.begin(), plays.end(), hand(cards)) != plays.end();
}

TEST(LegalPlays, ListEverySuitChoiceOfSameRankCombinations) {
  const CandidateList plays = legalPlays(hand("3♠ 3♣ 3♦ 7♥"));
  // Four singles, three pairs and one three of a kind.
  EXPECT_EQ(plays.size(), 8u);
  for (const char* play : {"3♠", "7♥", "3♠ 3♣", "3♠ 3♦", "3♣ 3♦", "3♠ 3♣ 3♦"}) {
    EXPECT_TRUE(lists(plays, play)) << play;
  }
  EXPECT_EQ(legalPlays(hand("9♠ 9♣ 9♦ 9♥")).size(), 4u + 6u + 4u + 1u);
}

TEST(LegalPlays, VaryOnlyTheTopCardOfARun) {
  const CandidateList plays = legalPlays(hand("3♠ 4♠ 4♥ 5♠ 5♥"));
  EXPECT_TRUE(lists(plays, "3♠ 4♠ 5♠"));
  EXPECT_TRUE(lists(plays, "3♠ 4♠ 5♥"));
  // The lower 4 is used below the top, which keeps the 4♥.
  EXPECT_FALSE(lists(plays, "3♠ 4♥ 5♥"));

  const CandidateList pairs = legalPlays(hand("3♠ 3♣ 4♠ 4♣ 5♠ 5♣ 5♥"));
  for (const char* run : {"3♠ 3♣ 4♠ 4♣ 5♠ 5♣", "3♠ 3♣ 4♠ 4♣ 5♠ 5♥", "3♠ 3♣ 4♠ 4♣ 5♣ 5♥"}) {
    EXPECT_TRUE(lists(pairs, run)) << run;
  }
}

TEST(LegalPlays, AHandWithARepeatedCardListsItAsTwoCards) {
  // No match deals such a hand; it is listed as the cards are, off the mask.
  const CandidateList plays = legalPlays(hand("5♠ 5♠ 6♦"));
  EXPECT_EQ(plays, (CandidateList{hand("5♠"), hand("5♠"), hand("6♦"), hand("5♠ 5♠")}));
}

TEST(LegalPlays, NeverRunIntoTheTwos) {
  const CandidateList plays = legalPlays(hand("Q♠ K♣ A♦ 2♥"));
  EXPECT_TRUE(lists(plays, "Q♠ K♣ A♦"));
  EXPECT_FALSE(lists(plays, "K♣ A♦ 2♥"));
  EXPECT_FALSE(lists(plays, "Q♠ K♣ A♦ 2♥"));
}

// Every combination a hand holds is listed, or one with the same ranks and the same top card
// whose lower cards are lower suits of the same ranks; and nothing else is listed.
TEST(LegalPlays, CoverEveryCombinationOfRandomHands) {
  Random random(404);
  for (int round = 0; round < 40; ++round) {
    std::vector<int> deck(cards::kDeckSize);
    std::iota(deck.begin(), deck.end(), 0);
    for (int k = cards::kDeckSize - 1; k > 0; --k) std::swap(deck[k], deck[random.range(0, k + 1)]);
    CardList handCards(deck.begin(), deck.begin() + cards::kHandSize);
    std::sort(handCards.begin(), handCards.end());
    const CandidateList plays = legalPlays(handCards);
    std::vector<cards::Mask> masks;
    listLegalPlays(cards::maskOf(handCards), masks);
    ASSERT_EQ(masks.size(), plays.size());
    for (std::size_t i = 0; i < plays.size(); ++i) {
      EXPECT_EQ(cards::listOf(masks[i]), plays[i]) << "the mask form, play " << i;
    }

    for (const CardList& play : plays) {
      EXPECT_NE(TLUtils::checkCardType(play), TLUtils::kNone) << TLUtils::showCard(play);
      EXPECT_TRUE(std::includes(handCards.begin(), handCards.end(), play.begin(), play.end()));
    }
    for (unsigned mask = 1; mask < (1u << cards::kHandSize); ++mask) {
      CardList subset;
      for (int i = 0; i < cards::kHandSize; ++i) {
        if (mask & (1u << i)) subset.push_back(handCards[static_cast<std::size_t>(i)]);
      }
      if (TLUtils::checkCardType(subset) == TLUtils::kNone) continue;
      const bool covered = std::any_of(plays.begin(), plays.end(), [&](const CardList& play) {
        if (play.size() != subset.size() || play.back() != subset.back()) return false;
        for (std::size_t i = 0; i < play.size(); ++i) {
          if (cards::rankOf(play[i]) != cards::rankOf(subset[i]) || play[i] > subset[i]) {
            return false;
          }
        }
        return true;
      });
      EXPECT_TRUE(covered) << "not covered: " << TLUtils::showCard(subset);
      if (!covered) return;
    }
  }
}

}  // namespace
