#include "bot/own_policy.h"

#include <gtest/gtest.h>

#include "base/random.h"
#include "bot/default_decision.h"
#include "rules/public_view.h"
#include "support/cards.h"

namespace {

std::uint64_t maskOf(const std::string& text) {
  std::uint64_t mask = 0;
  for (int card : hand(text)) mask |= std::uint64_t{1} << card;
  return mask;
}

struct MoveCase {
  const char* name;
  const char* own;
  const char* table;    // "" when the seat leads
  const char* outside;  // every card still in another hand that matters here
  int fewestOther;
  int tableOwnerCards;
  const char* expected;  // "" for a pass
};

void PrintTo(const MoveCase& tried, std::ostream* out) { *out << tried.name; }

BotMove ownMoveIn(const MoveCase& tried, bool plan) {
  Random random(3);
  return decideOwnMove({.hand = hand(tried.own),
                        .table = hand(tried.table),
                        .outside = maskOf(tried.outside),
                        .fewestOther = tried.fewestOther,
                        .tableOwnerCards = tried.tableOwnerCards,
                        .plan = plan},
                       random);
}

class OwnPolicyMoves : public testing::TestWithParam<MoveCase> {};

TEST_P(OwnPolicyMoves, PlaysWhereTheRuleWouldNot) {
  const MoveCase& tried = GetParam();
  const BotMove move = ownMoveIn(tried, false);
  EXPECT_EQ(move.cards, hand(tried.expected));
  // Each case is one where the default bot's rule plays otherwise.
  Random ruleRandom(3);
  EXPECT_NE(decideDefaultMove({.hand = hand(tried.own), .table = hand(tried.table)}, ruleRandom)
                .move.cards,
            move.cards);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OwnPolicyMoves,
    testing::Values(
        // The rule leads the low pair and waits; nothing out beats the 2, so the 2 first keeps
        // the lead for the pair.
        MoveCase{"LeadsTheUnbeatableCardBeforeItsLastPlay", "3♠ 3♣ 2♥", "", "4♦ 5♦ K♠ A♥", 13, 13,
                 "2♥"},
        // Three plays nobody can answer (the ace, the 2, the pair), then the last single.
        MoveCase{"FinishesThroughUnbeatablePlays", "4♣ 9♠ 9♥ A♥ 2♥", "", "5♦ 7♣ 9♦ K♠", 13, 13,
                 "A♥"},
        // The rule keeps its pairs and passes; an ace nobody can top wins the lead, the other
        // ace and the pair follow.
        MoveCase{"AnswersOnItsWayOut", "6♣ 6♦ A♦ A♥", "9♠", "10♦ K♠", 13, 13, "A♦"},
        MoveCase{"LeadsAPairToASeatOnOneCard", "4♠ 7♦ 9♣ 9♥", "", "5♠ 8♦ 10♣ J♦ Q♠", 1, 13,
                 "9♣ 9♥"},
        MoveCase{"LeadsItsHighestSingleToASeatOnOneCard", "4♠ 7♦ J♣", "", "5♠ 8♦ Q♠", 1, 13, "J♣"},
        MoveCase{"LeadsNoPairToASeatOnTwoCards", "4♠ 4♦ 7♦ 7♥ 10♣ J♦ Q♠", "", "8♠ 8♦ A♠ A♣ K♥", 2,
                 13, "10♣ J♦ Q♠"},
        // The rule keeps its pair of 9s and passes, which hands the lead away.
        MoveCase{"BreaksAPairRatherThanPass", "5♣ 9♠ 9♥ K♦ K♣", "8♦", "10♦ A♠", 13, 5, "9♠"},
        MoveCase{"AnswersASeatOnOneCardWithItsHighest", "5♣ 9♠ 9♥ K♣ K♦", "8♦", "10♦ A♠", 13, 1,
                 "K♦"}),
    [](const testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

class PlanPolicyMoves : public testing::TestWithParam<MoveCase> {};

TEST_P(PlanPolicyMoves, FollowThePlanOfTheWholeHand) {
  EXPECT_EQ(ownMoveIn(GetParam(), true).cards, hand(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanPolicyMoves,
    testing::Values(
        // Every piece is beatable: the run goes first, the high singles wait.
        MoveCase{"LeadsItsLowestLoserARunBeforeASingle", "3♠ 4♣ 5♦ 9♥ K♠", "", "6♠ 7♦ 8♣ 10♦ A♠ 2♠",
                 13, 13, "3♠ 4♣ 5♦"},
        // Nothing out beats the 2: the low single goes, the 2 wins the lead back for the pair.
        MoveCase{"LeadsALoserBeforeItsWinner", "4♠ 8♦ 8♥ 2♥", "", "5♦ 9♣ 9♠ K♠", 13, 13, "4♠"},
        // The king is the one card the run of four, which nothing out tops, does not need.
        MoveCase{"AnswersWithTheCardItsPlanSpares", "6♦ 7♣ 8♥ 9♠ K♦", "5♠", "10♠ J♦ Q♣ A♠", 13, 13,
                 "K♦"},
        // A seat on one card: the pair first, the single it could take last.
        MoveCase{"KeepsItsSingleFromASeatOnOneCard", "5♣ 9♠ 9♥", "", "6♦ 10♦ A♠", 1, 13, "9♠ 9♥"}),
    [](const testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

TEST(OwnPolicy, KnowsWhatTheCardsOutsideCanBeat) {
  struct Case {
    const char* play;
    const char* outside;
    bool beatable;
  };
  const Case cases[] = {
      {"A♥", "4♠ 2♠", true},
      {"2♥", "3♠ 3♣ 3♦ 3♥", true},        // four of a kind on a 2
      {"2♥", "5♠ 5♣ 6♠ 6♣ 7♠ 7♣", true},  // three pairs in a row on a 2
      {"2♥", "5♠ 5♣ 6♠ 6♣ 8♠ 8♣ A♠", false},
      {"9♠ 9♥", "9♣ 9♦", false},  // the 9♥ tops any other pair of 9s
      {"9♠ 9♦", "9♣ 9♥", true},
      {"9♠ 9♥", "10♣ 10♦", true},
      {"2♠ 2♣", "4♠ 4♣ 5♠ 5♣ 6♠ 6♣", false},  // a pair of 2s needs four pairs in a row
      {"2♠ 2♣", "4♠ 4♣ 5♠ 5♣ 6♠ 6♣ 7♠ 7♣", true},
      {"5♠ 6♠ 7♦", "5♦ 6♦ 7♠", false},
      {"5♠ 6♠ 7♦", "5♥ 6♥ 7♥", true},
      {"5♠ 6♠ 7♦", "6♣ 7♣ 8♣", true},
      {"Q♠ K♠ A♦", "K♥ A♥ 2♥", false},  // runs stop at the ace
      {"8♠ 8♣ 8♦", "9♠ 9♣ J♦", false},
      {"8♠ 8♣ 8♦", "9♠ 9♣ 9♦", true},
  };
  for (const Case& tried : cases) {
    EXPECT_EQ(beatableFrom(hand(tried.play), maskOf(tried.outside)), tried.beatable)
        << tried.play << " against " << tried.outside;
  }
}

// A later round that "One" leads, after "Two" played `played` as singles.
PublicView leadAfter(const std::string& own, const std::string& played) {
  PublicView view;
  view.seat = 0;
  view.toMove = 0;
  view.lastStander = 0;
  view.hand = hand(own);
  const CardList gone = hand(played);
  for (int card : gone) view.history.push_back({1, {card}});
  const int others = 52 - static_cast<int>(view.hand.size() + gone.size());
  view.seats = {{"One", static_cast<int>(view.hand.size())},
                {"Two", others / 3},
                {"Three", others / 3},
                {"Four", others - 2 * (others / 3)}};
  return view;
}

TEST(OwnPolicy, CountsTheCardsTheHistoryShowsGone) {
  Random random(5);
  // Once every 2 is gone nothing beats the ace, which then comes first.
  EXPECT_EQ(ownMoveFor(leadAfter("3♠ 3♣ A♥", "2♠ 2♣ 2♦ 2♥"), random).cards, hand("A♥"));
  EXPECT_EQ(ownMoveFor(leadAfter("3♠ 3♣ A♥", "2♠ 2♣ 2♦"), random).cards, hand("3♠ 3♣"));
}

}  // namespace
