// The real program, started as a child process without a window.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>

#include "support/child_process.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const fs::path kProgram = TIENLEN_PROGRAM;
constexpr auto kPatience = 60s;  // a sanitized build starts slowly on a busy machine

// The data folder the run logged ("data folder \"...\"").
fs::path loggedDataDir(const std::string& output) {
  std::smatch found;
  // Takes the first match and gives an empty path if the line was not logged. Callers assert that
  // the path is not empty before they check that the folder is gone, because an empty path does
  // not exist either and would pass that check.
  if (!std::regex_search(output, found, std::regex("data folder \"([^\"]*)\""))) return {};
  return found[1].str();
}

TEST(HeadlessRun, QuitsAfterTheVirtualTimeAskedAndKeepsThePrefsInTheDataFolder) {
  // Declared before the child, so it is destroyed after it and the folder is there for as long as
  // the child's handle is.
  const TempDir data;
  auto child = ChildProcess::start(
      kProgram, {"--headless", "--run-for", "2", "--data-dir", data.path().string()});
  ASSERT_TRUE(child);
  const std::optional<ExitStatus> status = child->waitFor(kPatience);
  ASSERT_TRUE(status) << "still running:\n" << child->output();
  EXPECT_TRUE(status->ok()) << status->describe() << "\n" << child->output();
  EXPECT_TRUE(fs::is_regular_file(data.path() / "prefs.sqlite3"));
  // 2 s at 60 frames a second, on the virtual clock: exactly 120 frames whatever the machine.
  EXPECT_NE(child->output().find("quitting after 2.00 s and 120 frames"), std::string::npos)
      << child->output();
}

TEST(HeadlessRun, WithoutADataFolderUsesATemporaryOneAndNeverThePlayers) {
  const TempDir player;
  // All three variables point into one empty folder, so whichever of them the program fell back
  // on, a file it wrote would show up there.
  auto child = ChildProcess::start(kProgram, {"--headless", "--run-for", "1"},
                                   {{"HOME", player.path().string()},
                                    {"XDG_DATA_HOME", (player.path() / "xdg").string()},
                                    {"TIENLEN_DATA_DIR", (player.path() / "tienlen").string()}});
  ASSERT_TRUE(child);
  const std::optional<ExitStatus> status = child->waitFor(kPatience);
  ASSERT_TRUE(status) << "still running:\n" << child->output();
  EXPECT_TRUE(status->ok()) << status->describe() << "\n" << child->output();
  const fs::path used = loggedDataDir(child->output());
  ASSERT_FALSE(used.empty()) << child->output();
  EXPECT_FALSE(fs::exists(used)) << "the temporary data folder outlived the run";
  EXPECT_TRUE(fs::is_empty(player.path())) << "the player's folders were touched";
}

TEST(HeadlessRun, AnInterruptOrAKillRequestEndsTheRunCleanly) {
  for (int signal : {SIGTERM, SIGINT}) {
    auto child = ChildProcess::start(kProgram, {"--headless"});
    ASSERT_TRUE(child);
    // The signal waits for the first frame, since one that came early in the start could end the
    // process by its default action.
    ASSERT_TRUE(child->waitForOutput("first frame shown", kPatience)) << child->output();
    child->kill(signal);
    const std::optional<ExitStatus> status = child->waitFor(kPatience);
    ASSERT_TRUE(status) << "still running after signal " << signal << ":\n" << child->output();
    // Both signals end a process by default, which would leave the temporary folder behind. A good
    // status and a vanished folder show that the program caught the signal and left in its own
    // way.
    EXPECT_TRUE(status->ok()) << status->describe() << "\n" << child->output();
    const fs::path used = loggedDataDir(child->output());
    ASSERT_FALSE(used.empty()) << child->output();
    EXPECT_FALSE(fs::exists(used)) << "the temporary data folder outlived the run";
  }
}

TEST(HeadlessRun, RunsOnUntilKilledAndIsReportedAsKilled) {
  const TempDir data;
  auto child = ChildProcess::start(kProgram, {"--headless", "--data-dir", data.path().string()});
  ASSERT_TRUE(child);
  ASSERT_TRUE(child->waitForOutput("first frame shown", kPatience)) << child->output();
  // Here an empty result is the wanted one: it means the time ran out with the child still
  // running.
  EXPECT_FALSE(child->waitFor(100ms)) << "ended by itself:\n" << child->output();
  // SIGKILL cannot be caught, so nothing is written on the way out. The prefs file checked below
  // must have been created while the program ran.
  child->kill(SIGKILL);
  const std::optional<ExitStatus> status = child->waitFor(kPatience);
  ASSERT_TRUE(status);
  EXPECT_FALSE(status->exited);
  EXPECT_EQ(status->signal, SIGKILL);
  EXPECT_EQ(status->describe(), "killed by signal 9 (Killed)");
  EXPECT_TRUE(fs::is_regular_file(data.path() / "prefs.sqlite3"));
}

}  // namespace
