#include <gtest/gtest.h>

#include "base/log.h"
#include "sim/sim_report.h"
#include "sim/sim_run.h"
#include "support/expected_errors.h"

namespace {

class SimulatorRun : public ::testing::Test {
 protected:
  void SetUp() override { logging::setLevel(logging::Level::Off); }
  void TearDown() override { logging::setLevel(logging::Level::Info); }

  // A bot that cannot find the 3 of spades among its candidates in a first match logs this and
  // leads its lowest card; thousands of matches meet it now and then.
  static std::vector<std::string> botFallbackError() { return {"Lỗi AI chọn bài"}; }

  // The report without the figures that depend on the machine's speed.
  static nlohmann::ordered_json timeless(const sim::SimResult& result) {
    nlohmann::ordered_json report = sim::reportJson(result);
    report.erase("seconds");
    report.erase("matches_per_second");
    return report;
  }
};

TEST_F(SimulatorRun, GivesTheSameReportForTheSameSeedWhateverTheNumberOfThreads) {
  const ExpectedErrors expected(botFallbackError());
  // A full block and a partial one, so the threads really split the work.
  const sim::SimResult single = sim::runSimulation({.matches = 1400, .seed = 77, .threads = 1});
  const sim::SimResult several = sim::runSimulation({.matches = 1400, .seed = 77, .threads = 3});

  ASSERT_FALSE(single.violation) << single.violation->what;
  EXPECT_EQ(single.totals.matches, 1400);
  EXPECT_EQ(timeless(single), timeless(several));
  EXPECT_EQ(single.totals, several.totals);
}

TEST_F(SimulatorRun, PlaysOtherMatchesForAnotherSeed) {
  const ExpectedErrors expected(botFallbackError());
  const sim::SimResult first = sim::runSimulation({.matches = 200, .seed = 1, .threads = 1});
  const sim::SimResult second = sim::runSimulation({.matches = 200, .seed = 2, .threads = 1});
  EXPECT_NE(first.totals, second.totals);
}

TEST_F(SimulatorRun, TotalsAddUpAcrossSeatsAndMatches) {
  const ExpectedErrors expected(botFallbackError());
  const sim::SimResult result = sim::runSimulation({.matches = 1000, .seed = 5, .threads = 2});
  ASSERT_FALSE(result.violation) << result.violation->what;
  const sim::SimTotals& totals = result.totals;

  std::int64_t wins = 0;
  for (std::int64_t seatWins : totals.wins) wins += seatWins;
  std::int64_t instantWinners = 0;
  for (const auto& [kind, count] : totals.instantWins) instantWinners += count;
  // Every played-out match has one winner; an instant win has one or more.
  EXPECT_EQ(wins, totals.matches - totals.instantWinMatches + instantWinners);
  EXPECT_GE(instantWinners, totals.instantWinMatches);
  EXPECT_GT(totals.moves, totals.matches * 10);
  EXPECT_LE(totals.longestMatchMoves, sim::kMaxMovesPerMatch);
  EXPECT_GE(totals.pigKillPoints, totals.pigKills);
}

TEST_F(SimulatorRun, ReplayPlaysTheBlockHistoryAndReproducesTheMatch) {
  // Match 1003 is the third match of the second block, played on that block's own record.
  sim::SimTable table(sim::blockSeed(9, 1));
  table.playMatch();
  table.playMatch();
  const sim::MatchOutcome expected = table.playMatch();

  const std::optional<sim::MatchOutcome> replayed = sim::replayMatch(9, 1003, logging::Level::Off);
  ASSERT_TRUE(replayed);
  EXPECT_EQ(replayed->moves, expected.moves);
  EXPECT_EQ(replayed->points, expected.points);
  EXPECT_EQ(replayed->won, expected.won);
  EXPECT_FALSE(replayed->violation);
}

TEST_F(SimulatorRun, ReplayRefusesAMatchNumberBelowOne) {
  EXPECT_FALSE(sim::replayMatch(9, 0, logging::Level::Off));
}

TEST_F(SimulatorRun, ReplayWritesTheMatchLogAtTheLevelAsked) {
  logging::Capture capture;
  logging::setLevel(logging::Level::Off);
  sim::replayMatch(3, 2, logging::Level::Info);
  // The replayed match logs its own deal once; the history before it stays silent.
  EXPECT_EQ(capture.count("STARTGAME:"), 1);
  EXPECT_TRUE(capture.contains("ENDGAME:"));
  EXPECT_EQ(logging::level(), logging::Level::Off);
}

TEST(SimulatorReport, NamesTheReplayCommandOfAViolation) {
  sim::SimResult result;
  result.options.seed = 42;
  result.violation = sim::FoundViolation{17, "points sum to 5 instead of 3"};
  const nlohmann::ordered_json report = sim::reportJson(result);
  EXPECT_EQ(report["violations"], 1);
  EXPECT_EQ(report["violation"]["replay"], "tienlen-sim --replay 42 --match 17");
  EXPECT_NE(sim::reportText(result).find("VIOLATION in match 17 (seed 42)"), std::string::npos);
}

TEST(SimulatorReport, HasEveryTotalItPromises) {
  const nlohmann::ordered_json report = sim::reportJson(sim::SimResult{});
  for (const char* key :
       {"matches", "moves", "seconds", "matches_per_second", "wins", "avg_points", "instant_wins",
        "pig_kills", "caught", "longest_match_moves", "violations"}) {
    EXPECT_TRUE(report.contains(key)) << key;
  }
  EXPECT_EQ(report["wins"].size(), 4u);
  EXPECT_EQ(report["instant_wins"].size(), 7u);
  EXPECT_TRUE(report["instant_wins"].contains("SAU_DOI"));
}

}  // namespace
