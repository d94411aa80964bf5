// The main of every test program: GoogleTest, a quiet console, and a failed test for every error
// line logged outside a logging::Capture.
#include <gtest/gtest.h>

#include "base/log.h"
#include "support/uncaptured_errors.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Warnings and errors only; a logging::Capture turns Info back on while it lives.
  logging::setLevel(logging::Level::Warning);
  testing::UnitTest::GetInstance()->listeners().Append(new FailOnUncapturedErrors);
  return RUN_ALL_TESTS();
}
