// A hook that throws is logged and the game goes on; in a test that log line is a failure,
// unless the test captures it because it expects it.
#include "engine/guarded.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/log.h"

namespace {

void throwingHook() { throw std::runtime_error("no card"); }

TEST(Guarded, AThrowingHookFailsTheTestThatRanIt) {
  EXPECT_NONFATAL_FAILURE(guarded("onFrame", "Bot", throwingHook),
                          "onFrame of \"Bot\" failed: no card");
}

TEST(Guarded, AThrowingHookInsideACaptureIsLoggedAndSwallowed) {
  logging::Capture capture;
  guarded("onFrame", "Bot", throwingHook);
  guarded("onFrame", "Bot", [] { throw 7; });
  EXPECT_TRUE(capture.contains("onFrame of \"Bot\" failed: no card"));
  EXPECT_TRUE(capture.contains("onFrame of \"Bot\" failed with an unknown exception"));
}

}  // namespace
