#pragma once

#include <chrono>

#include "app/options.h"

// Exit codes of a run, beyond CLI11's own for the command line.
inline constexpr int kExitNoWindow = 1;
inline constexpr int kExitUnknownScene = 2;
inline constexpr int kExitScreenshotFailed = 3;

// Runs the program as `options` say: in a window (the SDL backend), or with `headless` on the
// headless backend and its virtual clock. Returns the exit code.
int runProgram(const Options& options, std::chrono::steady_clock::time_point processStart);
