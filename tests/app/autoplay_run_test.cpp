// The real program playing match after match by itself, without a window: the soak of the
// whole table.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>

#include "support/child_process.h"

namespace {

using namespace std::chrono_literals;

const std::filesystem::path kProgram = TIENLEN_PROGRAM;

// Every line of the run's output that the log wrote as an error.
std::string errorLines(const std::string& output) {
  std::istringstream lines(output);
  std::string found;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("[error]") != std::string::npos) found += line + "\n";
  }
  return found;
}

TEST(AutoplayRun, TwoHundredMatchesHeadlessEndCleanlyWithoutAnErrorLine) {
  auto child = ChildProcess::start(kProgram,
                                   {"--headless", "--autoplay", "--matches", "200", "--seed", "1"});
  ASSERT_TRUE(child);
  // A sanitized build on a busy machine takes minutes; the optimised one seconds.
  const std::optional<ExitStatus> status = child->waitFor(600s);
  ASSERT_TRUE(status) << "still running after ten minutes";
  const std::string output = child->output();
  EXPECT_TRUE(status->ok()) << status->describe() << "\n" << output.substr(0, 4000);
  EXPECT_EQ(errorLines(output), "");
  EXPECT_NE(output.find("Autoplay: 200 matches played"), std::string::npos)
      << output.substr(output.size() > 4000 ? output.size() - 4000 : 0);
}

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
