/*
 * Hands the log a callback before the first test and takes it away after the last, so that a stray
 * error line becomes a GoogleTest failure showing its text.
 */
#include "support/uncaptured_errors.h"

#include <string>
#include <string_view>

#include "base/log.h"

namespace {

void failTheRunningTest(std::string_view line) {
  ADD_FAILURE() << "An error was logged outside a logging::Capture (capture it if the test "
                   "expects it):\n  "
                << std::string(line);
}

}  // namespace

void FailOnUncapturedErrors::OnTestProgramStart(const testing::UnitTest&) {
  logging::setUncapturedErrorHandler(&failTheRunningTest);
}

void FailOnUncapturedErrors::OnTestProgramEnd(const testing::UnitTest&) {
  logging::setUncapturedErrorHandler(nullptr);
}
