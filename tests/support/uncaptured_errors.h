#pragma once

#include <gtest/gtest.h>

// Fails the running test when an error line is logged outside a logging::Capture. The game logs
// a failing hook and goes on, which must not let a test pass; a test that expects an error says
// so by capturing it. Every test program installs this listener (see test_main.cpp).
class FailOnUncapturedErrors : public testing::EmptyTestEventListener {
 public:
  void OnTestProgramStart(const testing::UnitTest& unitTest) override;
  void OnTestProgramEnd(const testing::UnitTest& unitTest) override;
};
