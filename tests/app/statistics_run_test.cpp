// The player's statistics kept by the real table: matches played by the autoplayer through the
// hand and the buttons, counted against what the match record wrote of each; and across two
// runs of the program on one data folder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>

#include "base/log.h"
#include "profile/user_stats.h"
#include "support/child_process.h"
#include "table/table_autoplay.h"
#include "table_scene_fixture.h"

namespace {

using namespace std::chrono_literals;

// What the match record's own log lines say the user's seat came to, match by match: a match
// ends at "ENDGAME:", is the user's first place when it went out first or won at once, and
// its settled pig kills name the killer and then the victim.
StatsModel countedFromTheLog(const logging::Capture& log) {
  StatsModel stats;
  bool first = false, instant = false;
  int made = 0, suffered = 0;
  for (const logging::Line& line : log.lines()) {
    const std::string& text = line.text;
    if (text == "*********One ve 1") first = true;
    if (text.starts_with("Player One tới trắng kiểu")) first = instant = true;
    if (text.starts_with("One Chat ")) ++made;
    if (text.find(" Chat One logic win") != std::string::npos) ++suffered;
    if (text == "ENDGAME:") {
      stats.addMatch({.firstPlace = first,
                      .instantWin = instant,
                      .pigKillsMade = made,
                      .pigKillsSuffered = suffered});
      first = instant = false;
      made = suffered = 0;
    }
  }
  return stats;
}

class StatisticsRunTest : public TableSceneTest {
 protected:
  // A seed whose first matches hold a run of first places that breaks, and pig kills of the
  // user's both ways, more made than suffered (so a swap of the two shows).
  static constexpr std::uint64_t kSeed = 7;
  static constexpr int kMatches = 8;

  StatisticsRunTest() : TableSceneTest(autoplaying()) { random.seed(kSeed); }

  logging::Capture log;
  UserStats& stats = engine.scene().createRoot("UserStats").add<UserStats>();
  TableAutoplay& autoplay() { return *engine.scene().findActive<TableAutoplay>(); }
};

TEST_F(StatisticsRunTest, EveryMatchTheTablePlaysCountsWhatItsRecordSaysOfTheUsersSeat) {
  ASSERT_TRUE(runUntil([&] { return autoplay().matchesPlayed() >= kMatches; }, 400.0 * kMatches));
  const StatsModel& counted = stats.stats();
  StatsModel expected = countedFromTheLog(log);
  expected.totalPoints = seat("One").total;  // the score board's total over these matches
  EXPECT_EQ(toJson(counted), toJson(expected));
  EXPECT_GE(counted.matchesPlayed, kMatches);
  EXPECT_EQ(engine.prefs().getString(UserStats::KEY_STATS), toJson(counted));

  // The seed is chosen so that the case covers more than losses.
  EXPECT_GE(counted.bestRun, 2);
  EXPECT_LT(counted.firstPlaces, counted.matchesPlayed);
  EXPECT_GT(counted.pigKillsSuffered, 0);
  EXPECT_GT(counted.pigKillsMade, counted.pigKillsSuffered);
}

// The counts the program logs after each match: "Statistics: N matches, F first places...".
std::vector<std::string> statisticsLines(const std::string& output) {
  std::vector<std::string> found;
  const std::regex line("Statistics: [0-9]+ matches, [0-9]+ first places, best run [0-9]+");
  for (auto it = std::sregex_iterator(output.begin(), output.end(), line);
       it != std::sregex_iterator(); ++it) {
    found.push_back(it->str());
  }
  return found;
}

TEST(StatisticsAcrossRuns, ASecondRunOnTheSameDataFolderCountsOnFromWhereTheFirstStopped) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tienlen-stats-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::vector<std::string> lines;
  for (const char* matches : {"3", "2"}) {
    auto child =
        ChildProcess::start(TIENLEN_PROGRAM, {"--headless", "--autoplay", "--matches", matches,
                                              "--seed", "4", "--data-dir", folder.string()});
    ASSERT_TRUE(child);
    const std::optional<ExitStatus> status = child->waitFor(120s);
    ASSERT_TRUE(status && status->ok()) << child->output();
    for (const std::string& line : statisticsLines(child->output())) lines.push_back(line);
  }
  std::filesystem::remove_all(folder);
  ASSERT_EQ(lines.size(), 5u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_TRUE(lines[i].starts_with("Statistics: " + std::to_string(i + 1) + " matches"))
        << lines[i];
  }
}

}  // namespace
