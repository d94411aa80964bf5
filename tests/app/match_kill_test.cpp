// The real program killed -9 at random instants of its autoplay: the match it saved last always
// loads, and a restart on the same folder plays on from it exactly as the uninterrupted run
// played.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/clock.h"
#include "base/log.h"
#include "base/random.h"
#include "engine/sqlite_prefs.h"
#include "support/child_process.h"
#include "support/match_fixture.h"
#include "table/match_store.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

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

std::string errorLines(const std::string& output) {
  std::istringstream lines(output);
  std::string found;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("[error]") != std::string::npos) found += line + "\n";
  }
  return found;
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
  // The uninterrupted run of five matches, and how long two of them take on this machine.
  std::vector<std::string> uninterrupted;
  std::chrono::milliseconds twoMatches{};
  {
    const TempDir data;
    const auto started = std::chrono::steady_clock::now();
    uninterrupted = movesOf(runToEnd({"--headless", "--autoplay", "--matches", "5", "--seed", kSeed,
                                      "--data-dir", data.path().string()}));
    twoMatches = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now() - started) *
                 2 / 5;
  }
  ASSERT_GT(uninterrupted.size(), 100u);

  Random instants(2026);
  constexpr int kKills = 8;
  int midMatch = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const auto delay =
        std::chrono::milliseconds(instants.range(0, static_cast<int>(twoMatches.count())));
    SCOPED_TRACE("killed " + std::to_string(delay.count()) + " ms after its first move");
    const TempDir data;
    const std::string dir = data.path().string();
    auto child = ChildProcess::start(
        kProgram, {"--headless", "--autoplay", "--seed", kSeed, "--data-dir", dir});
    ASSERT_TRUE(child);
    ASSERT_TRUE(child->waitForOutput(" fire ", kPatience)) << child->output();
    std::this_thread::sleep_for(delay);
    child->kill(SIGKILL);
    ASSERT_TRUE(child->waitFor(kPatience));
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

}  // namespace
