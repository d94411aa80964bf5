// What a settled match counts in the player's statistics: the user's own seat only.
#include "app/table/match_statistics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes its lists by value and moves them into the aggregate, in member order: seats, instant
// winners, pig kills. The last two default to empty, so a plain settled match needs seats alone.
MatchResult result(std::vector<MatchResult::Seat> seats, std::vector<std::string> instant = {},
                   std::vector<MatchResult::PigKill> kills = {}) {
  return {std::move(seats), std::move(instant), std::move(kills)};
}

TEST(MatchStatistics, OnlyTheGivenSeatCountsAsKillerOrVictimFirstByPlaceOrByAnInstantWin) {
  // A seat is its name, its place and its points. Several seats may share place 4, so place 1
  // alone marks the winner here.
  const std::vector<MatchResult::Seat> oneFirst = {
      {"One", 1, 3}, {"Two", 4, -4}, {"Three", 4, -18}, {"Four", 4, -2}};
  const std::vector<MatchResult::Seat> twoFirst = {
      {"One", 4, -12}, {"Two", 1, 8}, {"Three", 4, -2}, {"Four", 4, -6}};
  // With an instant win the seats hold place -1, so a first place has to come from the list of
  // instant winners instead.
  const std::vector<MatchResult::Seat> atOnce = {
      {"One", -1, 18}, {"Two", -1, -6}, {"Three", -1, -6}, {"Four", -1, -6}};
  const struct {
    const char* name;
    MatchResult match;
    // Fields a row leaves out stay at their defaults, and they are compared too. In the last row
    // seat One kills Three and Two and is killed by Two, giving 2 made and 1 suffered; Three
    // killing Four counts for nothing.
    MatchSummary expected;
  } cases[] = {
      {"first place", result(oneFirst), {.firstPlace = true, .points = 3}},
      {"last place", result(twoFirst), {.points = -12}},
      {"its own instant win",
       result(atOnce, {"One"}),
       {.firstPlace = true, .points = 18, .instantWin = true}},
      {"another seat's instant win",
       result({{"One", -1, -6}, {"Two", -1, 18}, {"Three", -1, -6}, {"Four", -1, -6}}, {"Two"}),
       {.points = -6}},
      {"kills of its own and of others",
       result(twoFirst, {},
              {{"One", "Three", 4}, {"Two", "One", 9}, {"Three", "Four", 2}, {"One", "Two", 1}}),
       {.points = -12, .pigKillsMade = 2, .pigKillsSuffered = 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const MatchSummary got = summaryOf(c.match, kUserSeatName);
    EXPECT_EQ(got.firstPlace, c.expected.firstPlace);
    EXPECT_EQ(got.points, c.expected.points);
    EXPECT_EQ(got.instantWin, c.expected.instantWin);
    EXPECT_EQ(got.pigKillsMade, c.expected.pigKillsMade);
    EXPECT_EQ(got.pigKillsSuffered, c.expected.pigKillsSuffered);
  }
}

}  // namespace
