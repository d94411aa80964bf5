// Test runs show warnings and errors only; a logging::Capture turns Info back on while it lives.
#include <gtest/gtest.h>

#include "base/log.h"

namespace {
class QuietLog : public testing::Environment {
 public:
  void SetUp() override { logging::setLevel(logging::Level::Warning); }
};
const auto* const kQuietLog = testing::AddGlobalTestEnvironment(new QuietLog);
}  // namespace
