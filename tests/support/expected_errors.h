#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/log.h"

// For code that logs a known error now and then among thousands of quiet steps (a simulation):
// while it lives, error lines are collected (info and warnings are neither shown nor kept),
// and when it ends, each line that holds none of the expected fragments fails the test.
class ExpectedErrors {
 public:
  explicit ExpectedErrors(std::vector<std::string> fragments) : fragments_(std::move(fragments)) {
    logging::setLevel(logging::Level::Error);  // the capture restores the level it found
  }
  ~ExpectedErrors() {
    for (const logging::Line& line : capture_.lines()) {
      if (line.level == logging::Level::Error && !expected(line.text))
        ADD_FAILURE() << "Unexpected error logged:\n  " << line.text;
    }
  }
  ExpectedErrors(const ExpectedErrors&) = delete;
  ExpectedErrors& operator=(const ExpectedErrors&) = delete;

  int count(std::string_view fragment) const { return capture_.count(fragment); }

 private:
  bool expected(std::string_view text) const {
    for (const std::string& fragment : fragments_) {
      if (text.find(fragment) != std::string_view::npos) return true;
    }
    return false;
  }

  logging::Capture capture_;
  std::vector<std::string> fragments_;
};
