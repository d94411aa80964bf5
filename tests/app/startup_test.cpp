// The program's start-up on a data folder, run as child processes: the first start and a
// restart, a kill during every save of a daily claim, records too deep to read, and a second
// copy on the same folder.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "engine/sqlite_prefs.h"
#include "profile/stats_model.h"
#include "profile/user_model.h"
#include "profile/user_profile.h"
#include "support/child_process.h"
#include "support/run_output.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using run_output::savesOf;

const fs::path kProgram = TIENLEN_PROGRAM;
constexpr auto kPatience = 60s;  // a sanitized build starts slowly on a busy machine

// The user record in a data folder's store, read while no copy runs; none when there is none.
std::optional<UserModel> storedUser(const fs::path& dataDir) {
  std::string error;
  bool unreadable = false;
  auto store = SqlitePrefs::open(dataDir / SqlitePrefs::kFileName, error, unreadable);
  if (!store || !store->hasKey(UserProfile::KEY_USER)) return std::nullopt;
  const UserRecordReading reading = readUserRecord(store->getString(UserProfile::KEY_USER));
  EXPECT_EQ(reading.verdict, UserRecordReading::Verdict::Whole) << reading.problem;
  return reading.user;
}

// A text under `key` in a data folder's store, read while no copy runs.
std::string storedText(const fs::path& dataDir, const std::string& key) {
  std::string error;
  bool unreadable = false;
  auto store = SqlitePrefs::open(dataDir / SqlitePrefs::kFileName, error, unreadable);
  return store ? store->getString(key) : std::string();
}

std::string fileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A run that ends by itself: its output, after checking that it ended well.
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

// Where `text` first appears in `output`, for checking the order of the log lines.
std::size_t lineAt(const std::string& output, const std::string& text) {
  const std::size_t at = output.find(text);
  EXPECT_NE(at, std::string::npos) << "no \"" << text << "\" in:\n" << output;
  return at;
}

TEST(Startup, AFreshFolderOpensOnFiveMillionAndTheDayOneOfferAndAClaimSurvivesARestart) {
  const TempDir data;
  const std::string dir = data.path().string();
  const std::string first =
      runToEnd({"--headless", "--data-dir", dir, "--demo", "claim", "--run-for", "2"});
  // The lock before the store, the store before the profile, the profile before the screen.
  const std::size_t lock = lineAt(first, "data folder");
  const std::size_t user = lineAt(first, "A new user with a balance of 5000000");
  const std::size_t offer = lineAt(first, "DAILY REWARD: false");
  const std::size_t paid = lineAt(first, "Daily reward of day 1: paid 1000000");
  EXPECT_LT(lock, user);
  EXPECT_LT(user, offer);
  EXPECT_LT(offer, paid);
  EXPECT_TRUE(fs::is_regular_file(data.path() / "tienlen.lock"));

  const std::string second = runToEnd({"--headless", "--data-dir", dir, "--run-for", "1"});
  EXPECT_NE(second.find("DAILY REWARD: true"), std::string::npos) << second;
  EXPECT_EQ(second.find("A new user"), std::string::npos) << second;
  const std::optional<UserModel> user6 = storedUser(data.path());
  ASSERT_TRUE(user6);
  EXPECT_EQ(user6->money, 6'000'000);
  EXPECT_TRUE(user6->userDaily.IsReward);
}

// A kill during every save of a first start and its claim, one run each: the next start finds
// the day paid and stamped with its highest balance, or none of it: never the coin without the
// stamp (paid twice), never the stamp without the coin. A restart that claims what is on offer
// ends where the run never killed ended.
TEST(Startup, AKillDuringAnySaveOfADailyClaimNeitherLosesNorDoublesIt) {
  const std::vector<std::string> claim = {"--headless", "--demo", "claim", "--run-for", "2"};
  const auto in = [](std::vector<std::string> args, const fs::path& dir) {
    args.push_back("--data-dir");
    args.push_back(dir.string());
    return args;
  };
  int saves = 0;
  std::optional<UserModel> claimed;
  std::string statsClaimed;
  {
    const TempDir data;
    saves = savesOf(runToEnd(in(claim, data.path())));
    claimed = storedUser(data.path());
    statsClaimed = storedText(data.path(), "KEY_STATS");
  }
  ASSERT_GT(saves, 0);
  ASSERT_TRUE(claimed);
  ASSERT_EQ(claimed->money, 6'000'000);

  int paidRuns = 0, unpaidRuns = 0;
  for (int save = 1; save <= saves; ++save) {
    SCOPED_TRACE("killed during save " + std::to_string(save) + " of " + std::to_string(saves));
    const TempDir data;
    auto child = ChildProcess::start(kProgram, in(claim, data.path()),
                                     {{kKillDuringWriteVariable, std::to_string(save)}});
    ASSERT_TRUE(child);
    const std::optional<ExitStatus> killed = child->waitFor(kPatience);
    ASSERT_TRUE(killed) << child->output();
    ASSERT_FALSE(killed->exited) << child->output();
    // The highest balance is the coin's: it never runs ahead of a claim that did not land.
    const std::optional<UserModel> left = storedUser(data.path());
    const std::optional<StatsModel> stats =
        readStatsRecord(storedText(data.path(), "KEY_STATS")).stats;
    if (left && stats) {
      EXPECT_LE(stats->highestBalance, left->money);
    }

    const std::string restart =
        runToEnd(in({"--headless", "--run-for", "0.5"}, data.path()));
    const std::optional<UserModel> user = storedUser(data.path());
    ASSERT_TRUE(user) << restart;
    if (user->money == 6'000'000) {
      ++paidRuns;
      EXPECT_TRUE(user->userDaily.IsReward) << "paid without its stamp";
      EXPECT_NE(restart.find("DAILY REWARD: true"), std::string::npos) << restart;
    } else {
      ++unpaidRuns;
      EXPECT_EQ(user->money, 5'000'000);
      EXPECT_FALSE(user->userDaily.IsReward) << "stamped without its coin";
      EXPECT_NE(restart.find("DAILY REWARD: false"), std::string::npos) << restart;
      runToEnd(in(claim, data.path()));  // the player claims what is on offer
    }
    const std::optional<UserModel> after = storedUser(data.path());
    ASSERT_TRUE(after);
    EXPECT_EQ(after->money, claimed->money);
    EXPECT_EQ(after->userDaily.DayStreak, claimed->userDaily.DayStreak);
    EXPECT_EQ(after->userDaily.IsReward, claimed->userDaily.IsReward);
    EXPECT_EQ(storedText(data.path(), "KEY_STATS"), statsClaimed);
  }
  // A kill during the claim's own save leaves it unpaid; the run never killed leaves it paid
  // (the first start above).
  EXPECT_GT(unpaidRuns, 0);
  EXPECT_EQ(paidRuns + unpaidRuns, saves);
}

// A record nested about 150,000 levels deep (about 300 KB) under any of the stored keys: the
// start goes on, the record is kept aside whole under its corrupt key, both keys in the log.
TEST(Startup, ARecordNestedFarTooDeepIsKeptAsideAndTheGameStarts) {
  const std::string deep = "{\"a\":" + std::string(150'000, '[') + std::string(150'000, ']') +
                           ",\"b\":1}";
  for (const char* key : {"KEY_USER", "KEY_SETTINGS", "KEY_STATS", "KEY_MATCH"}) {
    SCOPED_TRACE(key);
    const TempDir data;
    {
      auto store = openPrefs(data.path());
      store->setString(key, deep);
    }
    const std::string run = runToEnd({"--headless", "--data-dir", data.path().string(),
                                      "--scene", "table", "--run-for", "1"});
    std::string error;
    bool unreadable = false;
    auto store = SqlitePrefs::open(data.path() / SqlitePrefs::kFileName, error, unreadable);
    ASSERT_TRUE(store) << error;
    const std::string aside = std::string(key) + ".corrupt.";
    const std::size_t named = run.find(aside);
    ASSERT_NE(named, std::string::npos) << run;
    const std::string asideKey = run.substr(named, run.find('"', named) - named);
    EXPECT_EQ(store->getString(asideKey), deep);
    EXPECT_NE(store->getString(key, "none"), deep);
    const std::size_t line = run.rfind('\n', named);
    EXPECT_NE(run.substr(line, named - line).find(std::string("\"") + key + "\""),
              std::string::npos)
        << "both keys on one line:\n"
        << run;
    EXPECT_NE(run.find("nested deeper than the 64 levels"), std::string::npos) << run;
  }
}

TEST(Startup, ASecondCopyOnTheSameFolderSaysSoAndQuitsWithoutTouchingTheStore) {
  const TempDir data;
  const std::string dir = data.path().string();
  auto first = ChildProcess::start(kProgram, {"--headless", "--data-dir", dir});
  ASSERT_TRUE(first);
  ASSERT_TRUE(first->waitForOutput("first frame shown", kPatience)) << first->output();
  const fs::path store = data.path() / SqlitePrefs::kFileName;
  const std::string storeBefore = fileText(store);
  const auto writtenBefore = fs::last_write_time(store);
  std::vector<fs::path> filesBefore;
  for (const auto& entry : fs::directory_iterator(data.path())) filesBefore.push_back(entry.path());

  auto second = ChildProcess::start(kProgram, {"--headless", "--data-dir", dir});
  ASSERT_TRUE(second);
  const std::optional<ExitStatus> status = second->waitFor(kPatience);
  ASSERT_TRUE(status) << "the second copy runs on:\n" << second->output();
  EXPECT_TRUE(status->exited && status->code == kExitAlreadyRunning) << status->describe() << "\n"
                                                                     << second->output();
  const std::string said = second->output();
  EXPECT_NE(said.find("Tiến lên đang chạy trong một cửa sổ khác"), std::string::npos) << said;
  EXPECT_NE(said.find("process " + std::to_string(first->pid())), std::string::npos) << said;
  EXPECT_EQ(said.find("A new user"), std::string::npos) << "it loaded the profile:\n" << said;
  EXPECT_EQ(fileText(store), storeBefore);
  EXPECT_EQ(fs::last_write_time(store), writtenBefore);
  std::vector<fs::path> filesAfter;
  for (const auto& entry : fs::directory_iterator(data.path())) filesAfter.push_back(entry.path());
  EXPECT_EQ(filesAfter.size(), filesBefore.size());
  EXPECT_FALSE(first->waitFor(100ms)) << "the first copy ended:\n" << first->output();

  // The file that names the holder is no lock: with it deleted, a copy is still refused.
  fs::remove(data.path() / "tienlen.lock");
  auto third = ChildProcess::start(kProgram, {"--headless", "--data-dir", dir});
  ASSERT_TRUE(third);
  const std::optional<ExitStatus> refused = third->waitFor(kPatience);
  ASSERT_TRUE(refused) << "a copy runs beside the first:\n" << third->output();
  EXPECT_TRUE(refused->exited && refused->code == kExitAlreadyRunning) << refused->describe()
                                                                       << "\n"
                                                                       << third->output();
  EXPECT_NE(third->output().find("Tiến lên đang chạy trong một cửa sổ khác"), std::string::npos);
  EXPECT_EQ(fileText(store), storeBefore);

  // A kill -9 leaves no lock behind: the next start is a normal one.
  first->kill(SIGKILL);
  ASSERT_TRUE(first->waitFor(kPatience));
  const std::string next = runToEnd({"--headless", "--data-dir", dir, "--run-for", "1"});
  EXPECT_NE(next.find("DAILY REWARD: false"), std::string::npos) << next;
  EXPECT_EQ(next.find("Another copy"), std::string::npos) << next;
}

}  // namespace
