// The test programs' listener: an error line logged outside a logging::Capture fails the test
// that logged it, whatever the console's level and whichever thread logged it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <thread>

#include "base/log.h"
#include "support/expected_errors.h"

namespace {

TEST(UncapturedErrors, FailTheTestAndNameTheLine) {
  // The macro runs the statement, intercepts the failure it raises and passes only if there is
  // exactly one, non-fatal and containing the given text.
  EXPECT_NONFATAL_FAILURE(logging::error("Start Game Fail: {}", "no seats"),
                          "Start Game Fail: no seats");
}

TEST(UncapturedErrors, FailTheTestWhenTheConsoleIsOff) {
  // The level is shared by the whole program, so it is put back for the tests that follow.
  const logging::Level before = logging::level();
  logging::setLevel(logging::Level::Off);
  EXPECT_NONFATAL_FAILURE(TL_LOG_ERROR("deal failed"), "deal failed");
  logging::setLevel(before);
}

TEST(UncapturedErrors, FailTheTestWhenAnotherThreadLogsThem) {
  // The plain macro intercepts failures from the current thread only. Joining inside the statement
  // makes sure the worker has logged before the macro looks.
  EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(
      std::thread([] { logging::error("worker failed"); }).join(), "worker failed");
}

TEST(UncapturedErrors, InsideACaptureAreExpectedAndPass) {
  logging::Capture capture;
  logging::error("Start Game Fail");
  EXPECT_TRUE(capture.contains("Start Game Fail"));
}

TEST(UncapturedErrors, WarningsAndInfoLinesNeverFail) {
  logging::warning("No instance of {}", "GameManager");
  logging::info("STARTGAME:");
}

TEST(ExpectedErrors, LetTheExpectedLinesPassAndFailOnAnyOther) {
  // The expected-errors object lives and ends inside the statement, so a failure it reports on
  // leaving is intercepted too. The inner count must hold, since a second failure would break the
  // macro's demand for exactly one.
  EXPECT_NONFATAL_FAILURE(
      {
        const ExpectedErrors expected({"Lỗi AI chọn bài"});
        logging::error("Lỗi AI chọn bài");
        logging::warning("a warning is no error");
        logging::error("Start Game Fail");
        EXPECT_EQ(expected.count("Lỗi AI chọn bài"), 1);
      },
      "Unexpected error logged:\n  Start Game Fail");
}

}  // namespace
