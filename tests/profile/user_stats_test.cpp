// The player's statistics: how matches add up, the stored record and its strict reading, and
// the record across launches of the game (kept, repaired, reset, following the balance).
#include "profile/user_stats.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "base/log.h"
#include "profile/game_define.h"
#include "profile_fixture.h"

namespace {

// The expected totals below are worked out from these 3 and -8 points, so changing either means
// redoing them.
constexpr MatchSummary kWon{.firstPlace = true, .points = 3};
constexpr MatchSummary kLost{.points = -8};

// A screen that shows the statistics while it is active.
struct StatsScreen : Behaviour {
  // Copies of the figures as they were at each call, so a reset does not rewrite the earlier
  // entries.
  std::vector<StatsModel> seen;
  void OnStatsChanged(const StatsModel& stats) { seen.push_back(stats); }
};

// Adds the matches in the order given. The order matters: the current and best run depend on it,
// while the sums do not.
StatsModel played(std::vector<MatchSummary> matches) {
  StatsModel stats;
  for (const MatchSummary& match : matches) stats.addMatch(match);
  return stats;
}

}  // namespace

TEST(StatsModel, MatchesAddUpToPlacesPointsRunsInstantWinsAndKills) {
  struct Case {
    const char* name;
    std::vector<MatchSummary> matches;
    StatsModel expected;
  };
  // In the second row the run goes 1, 2, 0, 1, 2, 3, so both runs end at 3 and the points are 5 ×
  // 3 - 8 = 7. In the third a loss sets the current run to 0 but leaves the best at 3, with 9 - 8
  // = 1 point.
  const Case cases[] = {
      {"nothing played", {}, {}},
      {"a run broken, then a longer one still going",
       {kWon, kWon, kLost, kWon, kWon, kWon},
       {.matchesPlayed = 6, .firstPlaces = 5, .totalPoints = 7, .currentRun = 3, .bestRun = 3}},
      {"the best run ended",
       {kWon, kWon, kWon, kLost},
       {.matchesPlayed = 4, .firstPlaces = 3, .totalPoints = 1, .currentRun = 0, .bestRun = 3}},
      {"an instant win is a first place that carries the run",
       {kWon, {.firstPlace = true, .points = 18, .instantWin = true}},
       {.matchesPlayed = 2,
        .firstPlaces = 2,
        .totalPoints = 21,
        .currentRun = 2,
        .bestRun = 2,
        .instantWins = 1}},
      {"pig kills made and suffered add up",
       {{.points = 5, .pigKillsMade = 2}, {.points = -30, .pigKillsSuffered = 1}},
       {.matchesPlayed = 2, .totalPoints = -25, .pigKillsMade = 2, .pigKillsSuffered = 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(played(c.matches), c.expected) << toJson(played(c.matches));
  }
}

TEST(StatsModel, TheShareAndTheAverageWaitForTheFirstMatch) {
  // With no match played there is nothing to divide by, so both figures are absent instead of 0.
  EXPECT_EQ(StatsModel().firstPlaceShare(), std::nullopt);
  EXPECT_EQ(StatsModel().averagePoints(), std::nullopt);
  // One first place in four is 0.25, and the points are 3 - 24 = -21.
  const StatsModel stats = played({kWon, kLost, kLost, kLost});
  EXPECT_DOUBLE_EQ(*stats.firstPlaceShare(), 0.25);
  EXPECT_DOUBLE_EQ(*stats.averagePoints(), -21.0 / 4);
}

TEST(StatsRecord, IsOneCompactTextInFieldOrderThatReadsBackWhole) {
  // The figures have to agree with each other, or reading them back would be refused: instant wins
  // and the best run within the first places, those within the matches, and the current run within
  // the best.
  const StatsModel stats{.matchesPlayed = 12,
                         .firstPlaces = 5,
                         .totalPoints = -8,
                         .currentRun = 1,
                         .bestRun = 3,
                         .instantWins = 1,
                         .pigKillsMade = 2,
                         .pigKillsSuffered = 1,
                         .highestBalance = 9'000'000};
  const std::string text = toJson(stats);
  EXPECT_EQ(text,
            R"({"matchesPlayed":12,"firstPlaces":5,"totalPoints":-8,"currentRun":1,"bestRun":3,)"
            R"("instantWins":1,"pigKillsMade":2,"pigKillsSuffered":1,"highestBalance":9000000})");
  EXPECT_EQ(readStatsRecord(text).stats, stats);
  // A field it does not know (a later version's) is passed over.
  EXPECT_EQ(readStatsRecord(text.substr(0, text.size() - 1) + R"(,"later":true})").stats, stats);
}

TEST(StatsRecord, ATextThatCannotBeTrustedIsRefusedWithWhatWasWrong) {
  // A whole record, with `field` set to the given JSON value.
  auto with = [](const std::string& field, const std::string& value) {
    // Two matches, one first place and a best run of 1: each count changed to 2 or 3 below is too
    // large for this record.
    std::string text = toJson(played({kWon, kLost}));
    // The 3 stands for the two quotes and the colon, so `at` is the first character of the value.
    // For bestRun that is 7 + 3 = 10 characters past the opening quote.
    const std::size_t at = text.find("\"" + field + "\":") + field.size() + 3;
    return text.replace(at, text.find_first_of(",}", at) - at, value);
  };
  std::string missing = toJson(StatsModel());
  // Erasing starts behind the opening brace and its length is the comma's position, so the comma
  // goes too and the rest is still valid JSON.
  missing.erase(1, missing.find(','));  // without "matchesPlayed"
  // The rows move from text that does not parse, through single fields of the wrong kind or range,
  // to numbers that are valid alone but contradict each other, such as 3 first places in 2
  // matches.
  const struct {
    std::string text;
    const char* problem;
  } cases[] = {
      {"", "not JSON"},
      {R"({"matchesPlayed":3,)", "not JSON"},
      {"[3,1]", "not a JSON object"},
      {missing, "\"matchesPlayed\" is missing or not a count"},
      {with("firstPlaces", "0.5"), "\"firstPlaces\" is missing or not a count"},
      {with("pigKillsMade", "-1"), "\"pigKillsMade\" is missing or not a count"},
      {with("bestRun", "\"1\""), "\"bestRun\" is missing or not a count"},
      {with("totalPoints", "true"), "\"totalPoints\" is missing or not a 64-bit integer"},
      {with("highestBalance", "9223372036854775808"), "\"highestBalance\" is missing"},
      {with("firstPlaces", "3"), "more first places than matches"},
      {with("instantWins", "2"), "more instant wins than first places"},
      {with("bestRun", "2"), "a best run longer than the first places"},
      {with("currentRun", "2"), "a current run longer than the best"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const StatsReading reading = readStatsRecord(c.text);
    // One bad field refuses the whole record; no partly filled statistics come back.
    EXPECT_EQ(reading.stats, std::nullopt);
    EXPECT_THAT(reading.problem, ::testing::HasSubstr(c.problem));
  }
}

TEST(UserStats, ARestartKeepsTheFiguresAndEachMatchIsOneWrite) {
  Device device;
  UserStats& stats = device.launchWithStats();
  // Starting already writes the statistics once, so the matches are counted from here.
  const std::size_t writesAtStart = device.savedStats.size();
  stats.recordMatch(kWon);
  stats.recordMatch(kLost);
  EXPECT_EQ(device.savedStats.size(), writesAtStart + 2);
  // A copy, because the launch below brings a new statistics object to compare it with.
  const StatsModel before = stats.stats();
  EXPECT_EQ(device.store.getString(UserStats::KEY_STATS), toJson(before));

  UserStats& again = device.launchWithStats();
  EXPECT_EQ(again.stats(), before);
  EXPECT_EQ(again.stats().matchesPlayed, 2);
  EXPECT_TRUE(device.engine().scene().keptAcrossScenes(again.node()));
}

TEST(UserStats, TheHighestBalanceStartsFromTheBalanceAtStartAndOnlyRises) {
  Device device;
  UserStats& stats = device.launchWithStats();
  EXPECT_EQ(stats.stats().highestBalance, GameDefine::MONEY_DEFAULT) << "a new user's 5M";
  UserProfile& profile = *UserProfile::Instance();
  profile.addMoney(GameDefine::MONEY_WATCH_VIDEO);
  ASSERT_TRUE(profile.reduceMoney(GameDefine::MONEY_JOIN_TABLE));
  ASSERT_TRUE(profile.reduceMoney(GameDefine::MONEY_JOIN_TABLE));
  // The balance went from 5,000,000 to 8,000,000 and then down to 6,000,000 by two table fees; the
  // highest stays at the top of that path.
  EXPECT_EQ(stats.stats().highestBalance, 8'000'000);
  // One write when the start raised it to 5,000,000 and one at 8,000,000.
  EXPECT_EQ(device.savedStats.size(), 2u) << "written when it rose, not when it fell";

  // The statistics made before the profile follow the balance from their first frame.
  device.start();
  UserStats& early = device.engine().scene().createRoot("UserStats").add<UserStats>();
  device.engine().scene().createRoot("UserProfile").add<UserProfile>();
  // No profile existed when the statistics were built, so they need this frame to find it and
  // begin following the balance.
  device.backend().frames(1);
  EXPECT_EQ(early.stats().highestBalance, 8'000'000) << "6M now, below the 8M kept";
  // 6,000,000 + 4,000,000 passes the 8,000,000 kept, so the highest rises again.
  UserProfile::Instance()->addMoney(4'000'000);
  EXPECT_EQ(early.stats().highestBalance, 10'000'000);
}

TEST(UserStats, AnUnreadableRecordIsKeptAsideAndEmptyStatisticsStart) {
  std::string disagreeing = toJson(played({kLost}));
  // The 15 is the length of the text being replaced. The result is valid JSON claiming 4 first
  // places in 1 match, so it fails on its sense and not on its form.
  disagreeing.replace(disagreeing.find("\"firstPlaces\":0"), 15, "\"firstPlaces\":4");
  for (const std::string& stored : {std::string("{\"matchesPlayed\":"), disagreeing}) {
    SCOPED_TRACE(stored);
    Device device;
    device.setNow({2026, 2, 3, 8, 15, 30});
    device.store.setString(UserStats::KEY_STATS, stored);
    logging::Capture log;
    UserStats& stats = device.launchWithStats();
    EXPECT_EQ(device.store.getString("KEY_STATS.corrupt.20260203-081530"), stored);
    // Empty apart from the highest balance, which starts from the profile's balance during the
    // same launch.
    EXPECT_EQ(stats.stats(), StatsModel{.highestBalance = GameDefine::MONEY_DEFAULT});
    EXPECT_EQ(device.store.getString(UserStats::KEY_STATS), toJson(stats.stats()));
    EXPECT_EQ(log.count("The statistics record \"KEY_STATS\" cannot be read"), 1);
    EXPECT_TRUE(log.contains("KEY_STATS.corrupt.20260203-081530"));
    EXPECT_EQ(device.stored().money, GameDefine::MONEY_DEFAULT) << "the user record is not touched";
  }

  Device device;
  logging::Capture log;
  // A number where text is expected: it is kept aside as a number, under a key made from the
  // device's unchanged clock.
  device.store.setInt(UserStats::KEY_STATS, 42);
  device.launchWithStats();
  EXPECT_EQ(device.store.getInt("KEY_STATS.corrupt.20260131-090000", -1), 42);
  EXPECT_TRUE(log.contains("not a text"));
}

TEST(UserStats, ResetEmptiesEveryCountRestartsTheHighestAtTheBalanceAndTellsTheScreens) {
  Device device;
  UserStats& stats = device.launchWithStats();
  // Up to 15,000,000 and then down to 8,000,000, so the highest balance and the current one differ
  // before the reset.
  UserProfile::Instance()->addMoney(10'000'000);
  ASSERT_TRUE(UserProfile::Instance()->reduceMoney(7'000'000));
  stats.recordMatch(kWon);
  stats.recordMatch({.points = -4, .pigKillsSuffered = 1});

  StatsScreen& screen = device.engine().scene().createRoot("Screen").add<StatsScreen>();
  stats.AddOnChange(screen, &StatsScreen::OnStatsChanged);
  stats.AddOnChange(screen, &StatsScreen::OnStatsChanged);
  ASSERT_EQ(screen.seen.size(), 1u) << "called once, at once";
  EXPECT_EQ(screen.seen.back().matchesPlayed, 2);

  stats.reset();
  // The highest balance restarts at what the player has now, neither 0 nor the old 15,000,000.
  const StatsModel empty{.highestBalance = 8'000'000};
  EXPECT_EQ(stats.stats(), empty) << "15M was the highest; 8M is the balance now";
  ASSERT_EQ(screen.seen.size(), 2u);
  EXPECT_EQ(screen.seen.back(), empty);
  // The reset is saved at once, without waiting for the next match.
  EXPECT_EQ(device.store.getString(UserStats::KEY_STATS), toJson(empty));

  stats.RemoveOnChange(screen, &StatsScreen::OnStatsChanged);
  stats.recordMatch(kWon);
  EXPECT_EQ(screen.seen.size(), 2u);
  // Just the match played after the reset is left; the two before it are gone from the store as
  // well.
  EXPECT_EQ(device.launchWithStats().stats().matchesPlayed, 1);
}
