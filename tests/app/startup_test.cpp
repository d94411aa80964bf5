// The program's start-up on a data folder, run as child processes: the first start and a
// restart, a kill -9 at many moments of a daily claim, and a second copy on the same folder.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/program.h"
#include "engine/sqlite_prefs.h"
#include "profile/user_model.h"
#include "profile/user_profile.h"
#include "support/child_process.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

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

// However a kill -9 falls during a claim, the next start finds the day paid and stamped, or
// neither: never the coin without the stamp (paid twice), never the stamp without the coin.
TEST(Startup, AKillAtAnyMomentOfADailyClaimNeitherLosesNorDoublesIt) {
  // How long a start takes to pay, on this machine and build.
  std::chrono::milliseconds untilPaid{};
  {
    const TempDir data;
    const auto started = std::chrono::steady_clock::now();
    auto child = ChildProcess::start(
        kProgram, {"--headless", "--data-dir", data.path().string(), "--demo", "claim"});
    ASSERT_TRUE(child);
    ASSERT_TRUE(child->waitForOutput("Daily reward of day 1: paid", kPatience)) << child->output();
    untilPaid = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    child->kill(SIGKILL);
  }

  constexpr int kInstants = 12;
  int paidRuns = 0, unpaidRuns = 0;
  for (int instant = 0; instant < kInstants; ++instant) {
    const auto delay = untilPaid * 3 / 2 * instant / (kInstants - 1);
    SCOPED_TRACE(instant == kInstants - 1
                     ? std::string("killed once paid")
                     : "killed " + std::to_string(delay.count()) + " ms after its start");
    const TempDir data;
    const std::string dir = data.path().string();
    auto child =
        ChildProcess::start(kProgram, {"--headless", "--data-dir", dir, "--demo", "claim"});
    ASSERT_TRUE(child);
    if (instant == kInstants - 1) {
      // The last kill comes once the claim is paid, however slow the machine is now, so the
      // instants always reach past it.
      ASSERT_TRUE(child->waitForOutput("Daily reward of day 1: paid", kPatience))
          << child->output();
    } else {
      std::this_thread::sleep_for(delay);
    }
    child->kill(SIGKILL);
    ASSERT_TRUE(child->waitFor(kPatience));

    const std::string restart = runToEnd({"--headless", "--data-dir", dir, "--run-for", "0.5"});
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
    }
  }
  // The instants fall on both sides of the claim.
  EXPECT_GT(paidRuns, 0);
  EXPECT_GT(unpaidRuns, 0);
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

  // A kill -9 leaves no lock behind: the next start is a normal one.
  first->kill(SIGKILL);
  ASSERT_TRUE(first->waitFor(kPatience));
  const std::string next = runToEnd({"--headless", "--data-dir", dir, "--run-for", "1"});
  EXPECT_NE(next.find("DAILY REWARD: false"), std::string::npos) << next;
  EXPECT_EQ(next.find("Another copy"), std::string::npos) << next;
}

}  // namespace
