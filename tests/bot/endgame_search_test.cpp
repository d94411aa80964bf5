#include "bot/endgame_search.h"

#include <gtest/gtest.h>

#include "support/cards.h"

namespace {

// A later match's round that "One" leads, every hand known.
PlayoutMatch leadFor(const std::vector<std::string>& hands) {
  PublicView view;
  view.seat = 0;
  view.toMove = 0;
  view.lastStander = 0;
  const char* names[] = {"One", "Two", "Three", "Four"};
  std::vector<std::vector<int>> cards;
  for (std::size_t i = 0; i < hands.size(); ++i) {
    cards.push_back(hand(hands[i]));
    view.seats.push_back({names[i], static_cast<int>(cards.back().size())});
  }
  view.hand = cards.front();
  return PlayoutMatch(view, cards);
}

struct LineCase {
  const char* name;
  std::vector<std::string> hands;  // "One" first
  bool wins;                       // the best line takes first place
  bool ruleWins;                   // the default bot's rule in "One"'s place does
};

class EndgameLines : public testing::TestWithParam<LineCase> {};

TEST_P(EndgameLines, FindsTheBestLineOfTheSeat) {
  const LineCase& tried = GetParam();
  const PlayoutMatch start = leadFor(tried.hands);
  EndgameSearch search(0, 0.01);
  const std::optional<EndgameSearch::Line> line = search.solve(start, 7, 1000);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->won, tried.wins);
  EXPECT_EQ(line->won, line->value > 0.5);

  PlayoutMatch byRule = start;
  Random random(7);
  byRule.playOut(random, 200, 0);
  ASSERT_TRUE(byRule.over());
  EXPECT_EQ(byRule.winner() == 0, tried.ruleWins);
  // The search tries the rule's line too: it is never worse.
  EXPECT_GE(line->value + 1e-9, (byRule.winner() == 0 ? 1.0 : 0.0) + 0.01 * byRule.points()[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndgameLines,
    testing::Values(
        // The rule leads the low single and "Two" goes out over it; the 2 and the pair first
        // keep the lead for the low single last.
        LineCase{
            "PigAndPairBeforeTheLowSingle", {"3♦ 5♣ 5♦ 2♥", "4♠", "6♠ 7♠", "8♠ 9♠"}, true, false},
        // Nobody answers the low single, so the rule's line wins too.
        LineCase{"TheRulesLineWinsAsWell", {"3♦ 9♠ 9♣ 2♥", "4♠ 4♣", "5♠ 5♣", "6♠ 6♣"}, true, true},
        // Every line loses: "Two" beats any lead and goes out.
        LineCase{"NoLineWins", {"3♦ 4♦", "2♠", "5♠ 6♠", "7♠ 8♠"}, false, false}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST(EndgameSearch, GivesUpPastItsLimitAndOnlyAtItsSeatsTurn) {
  const PlayoutMatch start = leadFor({"3♦ 5♠ 7♣ 9♥ J♦ K♠", "4♠ 6♦ 8♣", "5♦ 8♦ 10♣", "6♥ 9♦ Q♣"});
  EndgameSearch search(0, 0.01);
  EXPECT_FALSE(search.solve(start, 1, 3));
  EXPECT_GT(search.nodes(), 3);
  EXPECT_FALSE(EndgameSearch(1, 0.01).solve(start, 1, 1000)) << "not its turn";
  EXPECT_TRUE(search.solve(start, 1, 100'000));
}

}  // namespace
