// The real program playing match after match by itself, without a window: the soak of the
// whole table.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "support/child_process.h"
#include "support/run_output.h"

namespace {

using run_output::errorLines;

using namespace std::chrono_literals;

const std::filesystem::path kProgram = TIENLEN_PROGRAM;

// Two hundred matches in eight runs of 25, each of its own seed, so that the sanitized build
// plays them side by side in a minute or two rather than one after the other in ten.
constexpr int kSoakRuns = 8;
constexpr int kMatchesPerRun = 25;

class AutoplaySoak : public testing::TestWithParam<int> {};

TEST_P(AutoplaySoak, PlaysItsMatchesToTheEndWithoutAnErrorLine) {
  const std::string seed = std::to_string(GetParam());
  auto child = ChildProcess::start(kProgram, {"--headless", "--autoplay", "--matches",
                                              std::to_string(kMatchesPerRun), "--seed", seed});
  ASSERT_TRUE(child);
  const std::optional<ExitStatus> status = child->waitFor(900s);
  ASSERT_TRUE(status) << "still running after fifteen minutes";
  const std::string output = child->output();
  EXPECT_TRUE(status->ok()) << status->describe() << "\n" << output.substr(0, 4000);
  EXPECT_EQ(errorLines(output), "");
  EXPECT_NE(output.find("Autoplay: " + std::to_string(kMatchesPerRun) + " matches played"),
            std::string::npos)
      << output.substr(output.size() > 4000 ? output.size() - 4000 : 0);
}

INSTANTIATE_TEST_SUITE_P(TwoHundredMatches, AutoplaySoak, testing::Range(1, kSoakRuns + 1),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Seed" + std::to_string(info.param);
                         });

// Fast tables: each frame of the table's time is longer than a step of the deal.
class FastAutoplay : public testing::TestWithParam<int> {};

TEST_P(FastAutoplay, PlaysItsMatchesToTheEndWithoutAnErrorLine) {
  auto child =
      ChildProcess::start(kProgram, {"--headless", "--autoplay", "--matches", "8", "--seed", "9",
                                     "--speed", std::to_string(GetParam())});
  ASSERT_TRUE(child);
  const std::optional<ExitStatus> status = child->waitFor(600s);
  ASSERT_TRUE(status) << "still running after ten minutes";
  const std::string output = child->output();
  EXPECT_TRUE(status->ok()) << status->describe() << "\n" << output.substr(0, 4000);
  EXPECT_EQ(errorLines(output), "");
  EXPECT_NE(output.find("Autoplay: 8 matches played"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Speeds, FastAutoplay, testing::Values(10, 20, 50),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Speed" + std::to_string(info.param);
                         });

TEST(AutoplayRun, TheSameSeedPlaysTheSameMatches) {
  std::string logs[2];
  for (std::string& log : logs) {
    auto child = ChildProcess::start(kProgram,
                                     {"--headless", "--autoplay", "--matches", "3", "--seed", "7"});
    ASSERT_TRUE(child);
    const std::optional<ExitStatus> status = child->waitFor(120s);
    ASSERT_TRUE(status && status->ok()) << child->output();
    std::istringstream lines(child->output());
    for (std::string line; std::getline(lines, line);) {
      // The moves and the results, without the clock stamps and the temporary folder.
      if (line.find(" fire ") != std::string::npos || line.find("diem") != std::string::npos)
        log += line.substr(line.find(']', line.find(']') + 1) + 1) + "\n";
    }
  }
  EXPECT_FALSE(logs[0].empty());
  EXPECT_EQ(logs[0], logs[1]);
}

}  // namespace
