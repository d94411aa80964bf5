#include "bot/hand_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/cards.h"

namespace {

std::uint64_t maskOf(const std::string& text) {
  std::uint64_t mask = 0;
  for (int card : hand(text)) mask |= std::uint64_t{1} << card;
  return mask;
}

struct PlanCase {
  const char* name;
  const char* own;
  const char* outside;
  std::vector<const char*> combos;  // in any order
  int losers;
  int winners;
};

void PrintTo(const PlanCase& tried, std::ostream* out) { *out << tried.name; }

class HandPlans : public testing::TestWithParam<PlanCase> {};

TEST_P(HandPlans, CutTheHandIntoTheFewestTricksToGiveUp) {
  const PlanCase& tried = GetParam();
  const std::uint64_t own = maskOf(tried.own);
  const HandPlan plan = planHand(own, outsideCardsOf(maskOf(tried.outside)));
  std::vector<CardList> got;
  std::uint64_t covered = 0;
  for (int i = 0; i < plan.count; ++i) {
    const CardList cards = comboCards(own, plan.combos[static_cast<std::size_t>(i)]);
    for (int card : cards) {
      EXPECT_EQ(covered & (std::uint64_t{1} << card), 0U) << "card " << card << " used twice";
      covered |= std::uint64_t{1} << card;
    }
    got.push_back(cards);
  }
  EXPECT_EQ(covered, own);
  std::vector<CardList> expected;
  for (const char* combo : tried.combos) expected.push_back(hand(combo));
  std::sort(got.begin(), got.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(got, expected);
  EXPECT_EQ(plan.losers, tried.losers);
  EXPECT_EQ(plan.winners, tried.winners);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HandPlans,
    testing::Values(
        // Nothing out makes a run of five: the run wins its lead back, the king does not.
        PlanCase{"ARunOverLoneCards", "3♠ 4♣ 5♦ 6♥ 7♠ K♦", "8♠ 9♣ 10♦ A♠", {"3♠ 4♣ 5♦ 6♥ 7♠", "K♦"},
                 1, 1},
        // One double run gives up one trick where three pairs or two runs give up more.
        PlanCase{"PairsMakeADoubleRun", "5♠ 5♥ 6♣ 6♦ 7♠ 7♥", "8♠ 8♦ 9♣ 9♥ 10♠ 10♦ J♣",
                 {"5♠ 5♥ 6♣ 6♦ 7♠ 7♥"}, 1, 0},
        PlanCase{"TheTopTwoWinsTheLeadBack", "4♠ 2♥", "2♠ 3♦ K♣", {"4♠", "2♥"}, 1, 1},
        PlanCase{"KeepsTheFourOfAKind", "9♠ 9♣ 9♦ 9♥ J♠", "10♠ 10♦ Q♦ 2♣", {"9♠ 9♣ 9♦ 9♥", "J♠"},
                 1, 1},
        // The run takes the lowest 4; the other 4 is left a single (the 8s top the pair).
        PlanCase{"ARunAndASingleShareARank", "3♠ 4♣ 4♦ 5♥", "6♠ 7♣ 8♦ 8♥ 2♠", {"3♠ 4♣ 5♥", "4♦"},
                 2, 0},
        PlanCase{"AnEmptyHand", "", "3♠", {}, 0, 0}),
    [](const testing::TestParamInfo<PlanCase>& info) { return info.param.name; });

}  // namespace
