// The real program killed -9 during its saves (the store kills it at the save it is told, after
// the save's statements and before its commit): the match it saved last always loads, a restart
// on the same folder plays on from it exactly as the uninterrupted run played, and a kill during
// any save of a whole match ends, after the restart, in the store the uninterrupted run left.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/log.h"
#include "app/program.h"
#include "base/random.h"
#include "profile/stats_model.h"
#include "engine/sqlite_prefs.h"
#include "support/child_process.h"
#include "support/run_output.h"
#include "support/match_fixture.h"
#include "table/match_store.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using run_output::savesOf;
using run_output::errorLines;

const fs::path kProgram = TIENLEN_PROGRAM;
constexpr auto kPatience = 180s;  // a sanitized build on a busy machine
const std::string kSeed = "11";

// The moves of a run's log, in order, without their clock stamps: one line per play or pass.
std::vector<std::string> movesOf(const std::string& output) {
  std::vector<std::string> moves;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(" fire ") == std::string::npos && line.find("BO LUOT : ") == std::string::npos)
      continue;
    moves.push_back(line.substr(line.find(']', line.find(']') + 1) + 2));
  }
  return moves;
}

ChildProcess::Environment killDuringSave(int save) {
  return {{kKillDuringWriteVariable, std::to_string(save)}};
}

std::string runToEnd(const std::vector<std::string>& args) {
  auto child = ChildProcess::start(kProgram, args);
  if (!child) return {};
  const std::optional<ExitStatus> status = child->waitFor(kPatience);
  EXPECT_TRUE(status) << "still running:\n" << child->output();
  if (status) {
    EXPECT_TRUE(status->ok()) << status->describe() << "\n" << child->output();
  }
  return child->output();
}

// The save in a data folder, read while no copy runs, as the table reads it: none when there is
// none, and a failed test when it is there and cannot be resumed.
std::optional<MatchSave> storedMatch(const fs::path& dataDir) {
  std::string error;
  bool unreadable = false;
  auto store = SqlitePrefs::open(dataDir / SqlitePrefs::kFileName, error, unreadable);
  EXPECT_TRUE(store) << error;
  if (!store || !store->hasKey(MatchStore::KEY_MATCH)) return std::nullopt;
  Table table;
  logging::Capture log;
  std::optional<MatchSave> save = MatchStore::read(*store, table.game, DateTime{});
  if (!save) {
    for (const std::string& line : log.texts()) ADD_FAILURE() << line;
  }
  return save;
}

TEST(MatchKill, AfterAKillAtAnyInstantTheSavedMatchLoadsAndARestartPlaysOnAsIfNothingHappened) {
  // The uninterrupted run of five matches, and how many saves it makes.
  std::vector<std::string> uninterrupted;
  int saves = 0;
  {
    const TempDir data;
    const std::string output = runToEnd({"--headless", "--autoplay", "--matches", "5", "--seed",
                                         kSeed, "--data-dir", data.path().string()});
    uninterrupted = movesOf(output);
    saves = savesOf(output);
  }
  ASSERT_GT(uninterrupted.size(), 100u);
  ASSERT_GT(saves, 50);

  // The instants: saves picked by a fixed seed among the first half of the five matches', so
  // that the two matches of the restart end within the five.
  Random instants(2026);
  constexpr int kKills = 8;
  int midMatch = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const int save = instants.range(1, saves / 2 + 1);
    SCOPED_TRACE("killed during save " + std::to_string(save) + " of " + std::to_string(saves));
    const TempDir data;
    const std::string dir = data.path().string();
    auto child = ChildProcess::start(
        kProgram, {"--headless", "--autoplay", "--matches", "5", "--seed", kSeed, "--data-dir", dir},
        killDuringSave(save));
    ASSERT_TRUE(child);
    const std::optional<ExitStatus> killed = child->waitFor(kPatience);
    ASSERT_TRUE(killed) << child->output();
    ASSERT_FALSE(killed->exited) << "it ended before its save " << save << ":\n" << child->output();
    EXPECT_EQ(killed->signal, SIGKILL);
    const std::vector<std::string> beforeKill = movesOf(child->output());

    const std::optional<MatchSave> saved = storedMatch(data.path());
    ASSERT_TRUE(saved) << "the first deal is saved before the first move";
    midMatch += saved->match.isPlaying ? 1 : 0;

    const std::string restart = runToEnd(
        {"--headless", "--autoplay", "--matches", "2", "--seed", kSeed, "--data-dir", dir});
    EXPECT_NE(restart.find(saved->match.isPlaying ? "Resumed the saved match"
                                                  : "waits to be resumed between two matches"),
              std::string::npos)
        << restart;
    EXPECT_EQ(errorLines(restart), "");
    const std::vector<std::string> afterRestart = movesOf(restart);
    ASSERT_FALSE(afterRestart.empty());

    // The run killed played as the uninterrupted one; the restart goes on from its last saved
    // move, which is its last move or the one before (logged, then killed before its save).
    ASSERT_LE(beforeKill.size(), uninterrupted.size());
    EXPECT_TRUE(std::equal(beforeKill.begin(), beforeKill.end(), uninterrupted.begin()));
    bool continues = false;
    for (std::size_t unsaved : {0u, 1u}) {
      if (unsaved > beforeKill.size()) continue;
      const std::size_t from = beforeKill.size() - unsaved;
      continues |=
          from + afterRestart.size() <= uninterrupted.size() &&
          std::equal(afterRestart.begin(), afterRestart.end(), uninterrupted.begin() + from);
    }
    EXPECT_TRUE(continues) << beforeKill.size() << " moves before the kill; the restart's first: "
                           << afterRestart.front();
  }
  EXPECT_GT(midMatch, kKills / 2) << "most kills should fall in the middle of a match";
}

// What a store holds at the end of a run that plays one whole match: the statistics and the
// high score as written, and the saved series between two matches. The board's column is left
// out: between two matches the board is drawn from the seats, so a save made at the settlement
// and one made after the end display resume alike.
struct EndState {
  std::string stats;
  int highscore = -1;
  std::optional<MatchSave> save;
  bool operator==(const EndState&) const = default;
};

EndState endStateOf(const fs::path& dataDir) {
  EndState state;
  {
    // Closed before the match is read: the store's lock is exclusive.
    std::string error;
    bool unreadable = false;
    auto store = SqlitePrefs::open(dataDir / SqlitePrefs::kFileName, error, unreadable);
    EXPECT_TRUE(store) << error;
    if (!store) return state;
    state.stats = store->getString("KEY_STATS");
    state.highscore = store->getInt("highscore", -1);
  }
  state.save = storedMatch(dataDir);
  if (state.save && !state.save->match.isPlaying) state.save->boardPoints.clear();
  return state;
}

void PrintTo(const EndState& state, std::ostream* out) {
  *out << "stats " << state.stats << ", highscore " << state.highscore << ", "
       << (state.save ? matchSaveToJson(*state.save).substr(0, 200) : std::string("no match"));
}

// A kill during every save of a whole match, one run each: however it falls, the restart ends in
// the store the match left when it was never killed. The end of the match (the high score, the
// statistics and the match) is one save, so a kill never counts the match twice nor loses it.
TEST(MatchKill, AKillDuringAnySaveOfAWholeMatchEndsAfterTheRestartAsTheRunNeverKilled) {
  const std::vector<std::string> oneMatch = {"--headless", "--autoplay", "--matches", "1",
                                             "--seed", kSeed};
  const auto with = [](std::vector<std::string> args, const fs::path& dir) {
    args.push_back("--data-dir");
    args.push_back(dir.string());
    return args;
  };
  // Every run starts on a folder that already holds a user, so that a restart which makes the
  // profile (the table alone, below) changes nothing the autoplayed match does not.
  const TempDir user;
  runToEnd({"--headless", "--run-for", "0.5", "--data-dir", user.path().string()});
  const auto fromUser = [&user] {
    auto data = std::make_unique<TempDir>();
    fs::copy(user.path(), data->path(), fs::copy_options::recursive);
    return data;
  };
  EndState uninterrupted;
  int saves = 0;
  {
    const auto data = fromUser();
    saves = savesOf(runToEnd(with(oneMatch, data->path())));
    uninterrupted = endStateOf(data->path());
  }
  ASSERT_GT(saves, 10);
  ASSERT_TRUE(uninterrupted.save);
  ASSERT_EQ(readStatsRecord(uninterrupted.stats).stats.value_or(StatsModel()).matchesPlayed, 1);

  // A few runs at a time: each is one process on one folder of its own.
  constexpr int kAtOnce = 4;
  int settledBeforeTheKill = 0;
  for (int first = 1; first <= saves; first += kAtOnce) {
    struct Killed {
      int save;
      std::unique_ptr<TempDir> data = std::make_unique<TempDir>();
      std::unique_ptr<ChildProcess> child;
    };
    std::vector<Killed> runs;
    for (int save = first; save < first + kAtOnce && save <= saves; ++save) {
      Killed run{save, fromUser(), nullptr};
      run.child = ChildProcess::start(kProgram, with(oneMatch, run.data->path()),
                                      killDuringSave(save));
      ASSERT_TRUE(run.child);
      runs.push_back(std::move(run));
    }
    for (Killed& run : runs) {
      SCOPED_TRACE("killed during save " + std::to_string(run.save) + " of " +
                   std::to_string(saves));
      const std::optional<ExitStatus> killed = run.child->waitFor(kPatience);
      ASSERT_TRUE(killed) << run.child->output();
      ASSERT_FALSE(killed->exited) << run.child->output();
      // The match's end landed whole, or none of it: the restart finishes the match, or only
      // opens the table on the series it left (an autoplayed table would deal the next match).
      const EndState left = endStateOf(run.data->path());
      const bool settled =
          readStatsRecord(left.stats).stats.value_or(StatsModel()).matchesPlayed == 1;
      EXPECT_EQ(settled, left.highscore == 1) << "the high score without the statistics";
      settledBeforeTheKill += settled ? 1 : 0;
      const std::string restart =
          runToEnd(settled ? with({"--headless", "--scene", "table", "--run-for", "1"},
                                  run.data->path())
                           : with(oneMatch, run.data->path()));
      EXPECT_EQ(errorLines(restart), "");
      EXPECT_EQ(endStateOf(run.data->path()), uninterrupted);
    }
  }
  // Kills fell on both sides of the match's end.
  EXPECT_GT(settledBeforeTheKill, 0);
  EXPECT_LT(settledBeforeTheKill, saves);
}

}  // namespace
