/*
 * Checks which log lines get through at each level and what they carry. A logging::Capture set up
 * before the calls collects the lines in order for the test to read.
 */
#include "base/log.h"

#include <gtest/gtest.h>

TEST(Log, CaptureSeesLinesWithTheirLevels) {
  logging::Capture capture;
  logging::info("STARTGAME:");
  logging::warning("No instance of {}", "GameManager");
  logging::error("Start Game Fail");
  ASSERT_EQ(capture.lines().size(), 3u);
  EXPECT_EQ(capture.lines()[0].level, logging::Level::Info);
  EXPECT_EQ(capture.lines()[1].text, "No instance of GameManager");
  EXPECT_EQ(capture.lines()[2].level, logging::Level::Error);
  EXPECT_TRUE(capture.contains("Game Fail"));
}

TEST(Log, HiddenLevelBuildsNothing) {
  logging::Capture capture;
  logging::setLevel(logging::Level::Error);
  int built = 0;
  // Counts evaluations of the argument: the macros must test the level before formatting, so only
  // the error line may call this.
  auto expensive = [&] {
    ++built;
    return std::string("hand");
  };
  TL_LOG_INFO("{}", expensive());
  TL_LOG_WARNING("{}", expensive());
  EXPECT_EQ(built, 0);
  TL_LOG_ERROR("{}", expensive());
  EXPECT_EQ(built, 1);
  EXPECT_EQ(capture.lines().size(), 1u);
}

TEST(Log, OffSilencesEverything) {
  logging::Capture capture;
  logging::setLevel(logging::Level::Off);
  logging::error("lost");
  EXPECT_TRUE(capture.lines().empty());
}
