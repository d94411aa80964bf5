/*
 * Runs the match simulator and checks that its results can be reproduced and that its figures add
 * up. The SimulatorRun tests play real matches: the same seed must give the same totals on one
 * thread or several, a single match must be replayable by its number, and the totals must follow
 * from the listed matches. The SimulatorPairs and SimulatorReport tests play nothing and feed
 * small hand-made figures to the statistics, the match list reader and the report, so the expected
 * numbers can be worked out on paper.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/log.h"
#include <sstream>

#include "sim/sim_pairs.h"
#include "sim/sim_report.h"
#include "sim/sim_run.h"
#include "support/expected_errors.h"

namespace {

class SimulatorRun : public ::testing::Test {
 protected:
  // The log level is shared by the whole program, so it is switched off for the run and set back
  // to Info afterwards.
  void SetUp() override { logging::setLevel(logging::Level::Off); }
  void TearDown() override { logging::setLevel(logging::Level::Info); }

  // A bot that cannot find the 3 of spades among its candidates in a first match logs this and
  // leads its lowest card; thousands of matches meet it now and then.
  static std::vector<std::string> botFallbackError() { return {"Lỗi AI chọn bài"}; }

  // The report without the figures that depend on the machine's speed.
  static nlohmann::ordered_json timeless(const sim::SimResult& result) {
    // The number of strong playouts stays in the report: unlike the rate per second, it has to be
    // the same on every run.
    nlohmann::ordered_json report = sim::reportJson(result);
    report.erase("seconds");
    report.erase("matches_per_second");
    report.erase("strong_playouts_per_second");
    return report;
  }
};

TEST_F(SimulatorRun, GivesTheSameReportForTheSameSeedWhateverTheNumberOfThreads) {
  const ExpectedErrors expected(botFallbackError());
  // A full block and a partial one, so the threads really split the work.
  const sim::SimResult single = sim::runSimulation({.matches = 1400, .seed = 77, .threads = 1});
  // A block holds 1000 matches here, so the run is made of matches 1 to 1000 and 1001 to 1400.
  // Whichever thread finishes first, the merged result must not show it.
  const sim::SimResult several = sim::runSimulation({.matches = 1400, .seed = 77, .threads = 3});

  ASSERT_FALSE(single.violation) << single.violation->what;
  EXPECT_EQ(single.totals.matches, 1400);
  EXPECT_EQ(timeless(single), timeless(several));
  // The report gives averages, so the exact sums behind them are compared as well.
  EXPECT_EQ(single.totals, several.totals);
}

TEST_F(SimulatorRun, PlaysOtherMatchesForAnotherSeed) {
  const ExpectedErrors expected(botFallbackError());
  const sim::SimResult first = sim::runSimulation({.matches = 200, .seed = 1, .threads = 1});
  const sim::SimResult second = sim::runSimulation({.matches = 200, .seed = 2, .threads = 1});
  // Without this, a simulator that ignored its seed would still pass the test above.
  EXPECT_NE(first.totals, second.totals);
}

TEST_F(SimulatorRun, TotalsAddUpAcrossSeatsAndMatches) {
  const ExpectedErrors expected(botFallbackError());
  const sim::SimResult result = sim::runSimulation({.matches = 1000, .seed = 5, .threads = 2});
  ASSERT_FALSE(result.violation) << result.violation->what;
  const sim::SimTotals& totals = result.totals;

  // Suppose 10 of the 1000 matches were instant wins with 11 winners between them: the seats' wins
  // must then sum to 1000 - 10 + 11 = 1001.
  std::int64_t wins = 0;
  for (std::int64_t seatWins : totals.wins) wins += seatWins;
  std::int64_t instantWinners = 0;
  for (const auto& [kind, count] : totals.instantWins) instantWinners += count;
  // Every played-out match has one winner; an instant win has one or more.
  EXPECT_EQ(wins, totals.matches - totals.instantWinMatches + instantWinners);
  EXPECT_GE(instantWinners, totals.instantWinMatches);
  // A low floor of ten moves a match on average, enough to show that the matches were really
  // played.
  EXPECT_GT(totals.moves, totals.matches * 10);
  EXPECT_LE(totals.longestMatchMoves, sim::kMaxMovesPerMatch);
  // A pig kill is worth at least one point, so the points cannot fall below the number of kills.
  EXPECT_GE(totals.pigKillPoints, totals.pigKills);
}

TEST_F(SimulatorRun, ReplayPlaysTheBlockHistoryAndReproducesTheMatch) {
  // Match 1003 is the third match of the second block, played on that block's own record.
  sim::SimTable table(sim::blockSeed(9, 1));
  // The first two matches of the block must be played and not skipped, because a match depends on
  // what the earlier ones left behind: the previous winner leads, and the random source has moved
  // on. Block numbers count from 0, so blockSeed(9, 1) belongs to matches 1001 onwards.
  table.playMatch();
  table.playMatch();
  const sim::MatchOutcome expected = table.playMatch();

  const std::optional<sim::MatchOutcome> replayed =
      sim::replayMatch({.seed = 9}, 1003, logging::Level::Off);
  // ASSERT guards the dereferences that follow, since replayMatch gives nothing for a number it
  // refuses.
  ASSERT_TRUE(replayed);
  EXPECT_EQ(replayed->moves, expected.moves);
  EXPECT_EQ(replayed->points, expected.points);
  EXPECT_EQ(replayed->won, expected.won);
  EXPECT_FALSE(replayed->violation);
}

TEST_F(SimulatorRun, ReplayRefusesAMatchNumberBelowOne) {
  // Matches are numbered from 1, so 0 is the nearest number that has to be refused.
  EXPECT_FALSE(sim::replayMatch({.seed = 9}, 0, logging::Level::Off));
}

TEST_F(SimulatorRun, ReplayWritesTheMatchLogAtTheLevelAsked) {
  logging::Capture capture;
  logging::setLevel(logging::Level::Off);
  sim::replayMatch({.seed = 3}, 2, logging::Level::Info);
  // The replayed match logs its own deal once; the history before it stays silent.
  EXPECT_EQ(capture.count("STARTGAME:"), 1);
  EXPECT_TRUE(capture.contains("ENDGAME:"));
  // The level asked for holds only during the replay; the caller's own level has to be back
  // afterwards.
  EXPECT_EQ(logging::level(), logging::Level::Off);
}

// One strong seat, rotated, with few playouts so the test stays quick.
sim::SimOptions strongRun(std::int64_t matches, int threads) {
  // The seed is the same whatever the length, so a run of six matches is the beginning of a run of
  // seven; the replay test further down relies on that.
  return {.matches = matches,
          .seed = 13,
          .threads = threads,
          .bots = {BotKind::Strong, BotKind::Default, BotKind::Default, BotKind::Default},
          .rotate = true,
          .playouts = 8};
}

TEST_F(SimulatorRun, RunsWithStrongBotsGiveTheSameReportWhateverTheNumberOfThreads) {
  // For this to hold, what a strong bot chooses may depend on the seed and the match, but not on
  // the thread that plays it or on how long it thinks.
  const sim::SimResult single = sim::runSimulation(strongRun(80, 1));
  const sim::SimResult several = sim::runSimulation(strongRun(80, 3));
  ASSERT_FALSE(single.violation) << single.violation->what;
  EXPECT_EQ(single.totals, several.totals);
  EXPECT_EQ(timeless(single), timeless(several));
}

TEST_F(SimulatorRun, ThePlayoutPoliciesAloneKeepEveryRuleOfTheMatch) {
  const ExpectedErrors expected(botFallbackError());
  const sim::SimResult result = sim::runSimulation(
      {.matches = 400,
       .seed = 13,
       .bots = {BotKind::OwnPolicy, BotKind::Default, BotKind::PlanPolicy, BotKind::Default},
       .rotate = true});
  ASSERT_FALSE(result.violation) << result.violation->what;
  // One seat of this kind in each of the 400 matches makes 400 seats, wherever the rotation puts
  // it.
  EXPECT_EQ(result.totals.kinds.at(BotKind::OwnPolicy).seats, 400);
  EXPECT_EQ(result.totals.kinds.at(BotKind::PlanPolicy).seats, 400);
}

TEST_F(SimulatorRun, RotationSeatsEveryKindOnEveryDealInEverySeat) {
  const sim::SimOptions options = strongRun(8, 1);
  for (std::int64_t match = 1; match <= 8; ++match) {
    const sim::SeatKinds kinds = sim::seatKinds(options, match);
    // The strong bot is first in the options, so match 1 has it in seat 0, match 4 in seat 3 and
    // match 5 in seat 0 again. If it were not found, the distance would be 4, which no match
    // expects.
    const auto strongSeat = std::find(kinds.begin(), kinds.end(), BotKind::Strong) - kinds.begin();
    EXPECT_EQ(strongSeat, (match - 1) % 4) << "match " << match;
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), BotKind::Strong), 1);
  }

  const sim::SimResult result = sim::runSimulation(options);
  ASSERT_FALSE(result.violation) << result.violation->what;
  const sim::KindTotals& strong = result.totals.kinds.at(BotKind::Strong);
  const sim::KindTotals& defaults = result.totals.kinds.at(BotKind::Default);
  // Eight matches are two deals, each played four times: one strong seat a match gives 8, three
  // default seats give 24.
  EXPECT_EQ(strong.seats, 8);
  EXPECT_EQ(defaults.seats, 24);
  std::int64_t wins = 0;
  for (std::int64_t seatWins : result.totals.wins) wins += seatWins;
  // The firsts are compared with the seats' wins and not with 8, because an instant win can have
  // several winners.
  EXPECT_EQ(strong.firsts + defaults.firsts, wins);
}

TEST_F(SimulatorRun, ARestoredRecordDealsAndStartsTheSameMatchAgain) {
  sim::SimTable table(sim::blockSeed(4, 0));
  table.playMatch();  // a later match: the previous winner leads the next
  // The carry is taken before the first reseeded deal, so it holds what the finished match hands
  // on to the next one.
  const sim::SimTable::Carry carry = table.carry();
  auto dealtHands = [&] {
    std::vector<std::vector<int>> hands;
    for (std::size_t i = 0; i < 4; ++i) hands.push_back(table.game().seat(i)->hand);
    // waitForPlayer is compared as a pointer, which works only because both deals are on the same
    // table and restoring keeps its seats in place.
    return std::make_pair(hands, table.game().waitForPlayer);
  };
  table.reseed(99);
  table.deal();
  const auto first = dealtHands();
  // Another match changes what the record carries, so that restore() has something to undo.
  // Without it the second deal could agree even if restore() did nothing.
  table.playMatch();
  table.restore(carry);
  // The source is seeded again by hand, to start the second deal from the same random numbers as
  // the first.
  table.reseed(99);
  table.deal();
  EXPECT_EQ(dealtHands(), first);
}

TEST_F(SimulatorRun, ReplayReproducesAMatchOfAStrongRotatedRun) {
  // Match 7's result is what a run of seven matches adds to a run of six.
  const sim::SimTotals seven = sim::runSimulation(strongRun(7, 1)).totals;
  const sim::SimTotals six = sim::runSimulation(strongRun(6, 1)).totals;
  // The options ask for 8 matches while the totals came from runs of 7 and 6: the length of a run
  // must not change the matches in it.
  const std::optional<sim::MatchOutcome> replayed =
      sim::replayMatch(strongRun(8, 1), 7, logging::Level::Off);
  ASSERT_TRUE(replayed);
  EXPECT_FALSE(replayed->violation);
  EXPECT_EQ(replayed->kinds, sim::seatKinds(strongRun(8, 1), 7));
  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_EQ(seven.points[seat] - six.points[seat], replayed->points[seat]) << seat;
    EXPECT_EQ(seven.wins[seat] - six.wins[seat], replayed->won[seat] ? 1 : 0) << seat;
  }
  // The command names what decides the match, namely seed, number, bots, rotation and playouts.
  // The number of matches and threads is left out, as neither changes the outcome.
  EXPECT_EQ(sim::replayCommand(strongRun(8, 1), 7),
            "tienlen-sim --replay 13 --match 7 --bots strong,default,default,default --rotate "
            "--playouts 8");
}

TEST_F(SimulatorRun, ListsEveryMatchSoThatTheLinesAddUpToTheTotals) {
  const ExpectedErrors expected(botFallbackError());
  // With 1200 matches on two threads the run goes past one block of 1000, so the kept matches must
  // come out in order of number and not in the order the threads finished.
  const sim::SimResult result = sim::runSimulation(
      {.matches = 1200,
       .seed = 13,
       .threads = 2,
       .bots = {BotKind::OwnPolicy, BotKind::Default, BotKind::Default, BotKind::Default},
       .rotate = true,
       .keepMatches = true});
  ASSERT_FALSE(result.violation) << result.violation->what;
  std::stringstream file;
  sim::writeMatchLines(file, result);
  std::string error;
  const std::optional<sim::MatchList> read = sim::readMatchLines(file, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->seed, 13u);
  ASSERT_EQ(read->lines.size(), 1200u);
  ASSERT_EQ(result.matches.size(), 1200u);

  // Built up from the lines read back, so a loss in writing, in reading or in the simulator's own
  // summing would show.
  sim::SimTotals sums;
  for (std::size_t i = 0; i < read->lines.size(); ++i) {
    const sim::ReadMatch& line = read->lines[i];
    const sim::MatchLine& played = result.matches[i];
    EXPECT_EQ(line.match, static_cast<std::int64_t>(i) + 1);
    // Under rotation a deal is played four times in a row: matches 1 to 4 are deal 1, match 5
    // opens deal 2.
    EXPECT_EQ(line.deal, static_cast<std::int64_t>(i) / 4 + 1);
    EXPECT_EQ(played.kinds, sim::seatKinds(result.options, line.match));
    EXPECT_EQ(line.ranks, played.ranks);
    EXPECT_EQ(line.points, played.points);
    EXPECT_EQ(line.won, played.won);
    for (std::size_t seat = 0; seat < 4; ++seat) {
      // The list holds kinds as words and the simulator as enum values, so they are compared by
      // name, and the enum serves as the key for the sums.
      EXPECT_EQ(line.kinds[seat], sim::kindName(played.kinds[seat]));
      sums.wins[seat] += line.won[seat] ? 1 : 0;
      sums.points[seat] += line.points[seat];
      sums.kinds[played.kinds[seat]].add(line.won[seat], line.points[seat], line.ranks[seat]);
    }
  }
  EXPECT_EQ(sums.wins, result.totals.wins);
  EXPECT_EQ(sums.points, result.totals.points);
  EXPECT_EQ(sums.kinds, result.totals.kinds);
}

// Two deals of one seat of kind `kind` rotated four times; `wins[d]` of deal d's four matches
// are first places, and each match gives the seat `points[d]`.
sim::MatchList twoDeals(const std::string& kind, std::array<int, 2> wins,
                        std::array<int, 2> points) {
  sim::MatchList list{.seed = 3, .lines = {}};
  for (std::int64_t match = 1; match <= 8; ++match) {
    const std::size_t deal = (match - 1) / 4;
    const std::size_t seat = (match - 1) % 4;
    sim::ReadMatch line;
    line.match = match;
    line.deal = static_cast<std::int64_t>(deal) + 1;
    line.kinds.fill("default");
    line.kinds[seat] = kind;
    line.points[seat] = points[deal];
    // `seat` is also the match's place within its deal, so with wins of 3 the first three matches
    // are won and the fourth is not.
    line.won[seat] = static_cast<int>(seat) < wins[deal];
    // When the seat does not win, its neighbour does, which gives every match exactly one winner;
    // that neighbour is always a default seat.
    line.won[(seat + 1) % 4] = !line.won[seat];
    list.lines.push_back(line);
  }
  return list;
}

TEST(SimulatorPairs, GivesTheMeanPerDealDifferenceOfTwoRuns) {
  std::string error;
  const sim::MatchList a = twoDeals("strong", {1, 0}, {-4, -6});
  // With no kind named, the figures are for the one that is not default. A run compared with
  // itself must differ by exactly zero, with an interval of no width.
  const std::optional<sim::PairedFigures> self = sim::pairedFigures(a, a, {}, {}, error);
  ASSERT_TRUE(self) << error;
  EXPECT_EQ(self->kindA, "strong");
  EXPECT_EQ(self->deals, 2);
  for (const sim::Estimate& zero : {self->shareDifference, self->pointsDifference}) {
    EXPECT_EQ(zero.value, 0.0);
    EXPECT_EQ(zero.low, 0.0);
    EXPECT_EQ(zero.high, 0.0);
  }

  // Deal 1: 3 of 4 against 1 of 4; deal 2: 1 of 4 against none.
  // A kind this build may not have: the lists name kinds by their words.
  const sim::MatchList b = twoDeals("strong-shared", {3, 1}, {-1, -5});
  const std::optional<sim::PairedFigures> paired = sim::pairedFigures(a, b, {}, {}, error);
  ASSERT_TRUE(paired) << error;
  EXPECT_EQ(paired->kindB, "strong-shared");
  // The share is the mean over deals: (1/4 + 0/4) / 2 = 0.125 for the first list and (3/4 + 1/4) /
  // 2 = 0.5 for the second. Differences are the second list minus the first.
  EXPECT_DOUBLE_EQ(paired->shareA.value, 0.125);
  EXPECT_DOUBLE_EQ(paired->shareB.value, 0.5);
  EXPECT_DOUBLE_EQ(paired->shareDifference.value, 0.375);
  // The points rise from -4 to -1 and from -6 to -5, by 3 and 1, so by 2 on average.
  EXPECT_DOUBLE_EQ(paired->pointsDifference.value, 2.0);
  // Per-deal differences 0.5 and 0.25: a standard error of 0.125.
  EXPECT_NEAR(paired->shareDifference.high - paired->shareDifference.value, 1.959964 * 0.125,
              1e-9);
  // The seat of the other kind in each match is a default seat.
  const std::optional<sim::PairedFigures> defaults =
      sim::pairedFigures(a, b, "default", "default", error);
  ASSERT_TRUE(defaults) << error;
  EXPECT_EQ(defaults->deals, 2);

  // Two runs can be paired only when they played the same deals, which another seed rules out even
  // though the lines here are identical.
  sim::MatchList otherSeed = b;
  otherSeed.seed = 4;
  EXPECT_FALSE(sim::pairedFigures(a, otherSeed, {}, {}, error));
  EXPECT_NE(error.find("seeds 3 and 4"), std::string::npos) << error;
  // The first list has no seat of this kind, so there is nothing to pair.
  EXPECT_FALSE(sim::pairedFigures(a, b, "strong-1", {}, error));
}

TEST(SimulatorPairs, RefusesALineThatIsNotAMatch) {
  // Three ways to fail: text that is not JSON, one kind where four seats need one each, and a line
  // without its "won" list.
  for (const char* text :
       {"not json", R"({"seed":1,"match":1,"deal":1,"kinds":["strong"],"ranks":[1,2,3,4],)"
                    R"("points":[3,-1,-2,-4],"won":[true,false,false,false]})",
        R"({"seed":1,"match":1,"deal":1,"kinds":["strong","default","default","default"],)"
        R"("ranks":[1,2,3,4],"points":[3,-1,-2,-4]})"}) {
    std::stringstream in(text);
    std::string error;
    EXPECT_FALSE(sim::readMatchLines(in, error)) << text;
    // rfind with position 0 tests only the beginning, so the message has to open with the number
    // of the offending line.
    EXPECT_EQ(error.rfind("line 1: ", 0), 0u) << error;
  }
}

TEST(SimulatorReport, GivesEachKindItsShareWithAWilsonInterval) {
  struct Case {
    std::int64_t firsts, seats;
    double low, high;
  };
  // The bounds are 95% Wilson intervals. For 0 of 10 the upper bound is z² / (n + z²) = 3.84 /
  // 13.84 = 0.2775, so a share of 0 or 1 still gets an interval with some width, and it never
  // leaves the range from 0 to 1.
  for (const Case& c : {Case{50, 100, 0.4038, 0.5962}, Case{0, 10, 0.0, 0.2775},
                        Case{10, 10, 0.7225, 1.0}, Case{400, 1000, 0.3700, 0.4307}}) {
    sim::KindTotals totals;
    totals.seats = c.seats;
    totals.firsts = c.firsts;
    const sim::Estimate share = sim::firstShare(totals);
    EXPECT_NEAR(share.value, static_cast<double>(c.firsts) / c.seats, 1e-12);
    // The expected bounds are written to four decimals, hence the wider tolerance than for the
    // share itself.
    EXPECT_NEAR(share.low, c.low, 5e-4) << c.firsts << " of " << c.seats;
    EXPECT_NEAR(share.high, c.high, 5e-4) << c.firsts << " of " << c.seats;
  }
  sim::KindTotals points;
  // The four points sum to -8, a mean of -2; the ranks are 4, 1, 4 and 1, a mean of 2.5. The
  // points vary, so the interval must be strictly wider than the mean on both sides.
  for (int point : {-10, 3, -4, 3}) points.add(point == 3, point, point == 3 ? 1 : 4);
  const sim::Estimate mean = sim::averagePoints(points);
  EXPECT_DOUBLE_EQ(mean.value, -2.0);
  EXPECT_LT(mean.low, -2.0);
  EXPECT_GT(mean.high, -2.0);
  EXPECT_DOUBLE_EQ(sim::averageRank(points).value, 2.5);
}

TEST(SimulatorReport, NamesTheReplayCommandOfAViolation) {
  sim::SimResult result;
  result.options.seed = 42;
  result.violation = sim::FoundViolation{17, "points sum to 5 instead of 3"};
  const nlohmann::ordered_json report = sim::reportJson(result);
  EXPECT_EQ(report["violations"], 1);
  // The other options have their default values, so the command needs only the seed and the match
  // number.
  EXPECT_EQ(report["violation"]["replay"], "tienlen-sim --replay 42 --match 17");
  EXPECT_NE(sim::reportText(result).find("VIOLATION in match 17 (seed 42)"), std::string::npos);
}

TEST(SimulatorReport, HasEveryTotalItPromises) {
  // An empty result, with no match played and no time spent, must still give every key, so a
  // reader of the report need not test for them.
  const nlohmann::ordered_json report = sim::reportJson(sim::SimResult{});
  for (const char* key : {"matches", "moves", "seconds", "matches_per_second", "wins", "avg_points",
                          "instant_wins", "pig_kills", "caught", "longest_match_moves",
                          "strong_playouts", "strong_playouts_per_second", "violations"}) {
    EXPECT_TRUE(report.contains(key)) << key;
  }
  EXPECT_EQ(report["wins"].size(), 4u);
  // The kinds of instant win are listed even when none occurred, here all seven with nothing to
  // count.
  EXPECT_EQ(report["instant_wins"].size(), 7u);
  EXPECT_TRUE(report["instant_wins"].contains("SAU_DOI"));
}

TEST(SimulatorReport, ListsEveryKindThatPlayedWithItsFigures) {
  for (BotKind kind :
       {BotKind::Default, BotKind::Strong, BotKind::StrongFirst, BotKind::OwnPolicy,
        BotKind::StrongExact, BotKind::PlanPolicy, BotKind::StrongPlan, BotKind::StrongCount}) {
    // Going from kind to name and back must give the same kind, which also proves that no two of
    // these names are alike. The list is written by hand, so a new kind has to be added to it.
    EXPECT_EQ(sim::kindNamed(sim::kindName(kind)), kind) << sim::kindName(kind);
  }
  EXPECT_STREQ(sim::kindName(BotKind::StrongFirst), "strong-1");
  sim::SimResult result;
  result.totals.kinds[BotKind::Strong].add(true, 3, 1);
  result.totals.kinds[BotKind::Default].add(false, -8, 4);
  const nlohmann::ordered_json kinds = sim::reportJson(result)["kinds"];
  ASSERT_TRUE(kinds.contains("strong"));
  ASSERT_TRUE(kinds.contains("default"));
  for (const char* key :
       {"seats_played", "firsts", "first_share", "first_share_ci95", "avg_points", "avg_rank"}) {
    EXPECT_TRUE(kinds["strong"].contains(key)) << key;
  }
  EXPECT_EQ(kinds["strong"]["firsts"], 1);
  // One seat with -8 points has an average of -8, and even from that single seat the interval
  // comes as a pair, low and high.
  EXPECT_EQ(kinds["default"]["avg_points"], -8.0);
  EXPECT_EQ(kinds["default"]["first_share_ci95"].size(), 2u);
}

}  // namespace
