#pragma once

#include <chrono>

#include "app/options.h"

// Exit codes of a run, beyond CLI11's own for the command line.
inline constexpr int kExitNoWindow = 1;
inline constexpr int kExitUnknownScene = 2;
inline constexpr int kExitScreenshotFailed = 3;
inline constexpr int kExitAlreadyRunning = 4;  // another copy holds the data folder

// The kill tests' instants: with this variable set to N, the preference store kills the program
// (SIGKILL) during its Nth save, after the save's statements and before its commit. A run that
// ends by itself logs how many saves it made ("N saves to the preference store").
inline constexpr const char* kKillDuringWriteVariable = "TIENLEN_KILL_DURING_SAVE";

// How long a second copy without a window shows its message before it quits.
inline constexpr double kAlreadyRunningHeadlessSeconds = 3;

// Runs the program as `options` say: in a window (the SDL backend), or with `headless` on the
// headless backend and its virtual clock. Returns the exit code.
//
// Start-up, in this order: the data folder's one-copy lock (a second copy shows that the game
// is already running and quits, without opening the store); the preference store; the user's
// profile, which loads the stored record; the pictures and assets; the sound; the scenes, the
// first of which opens the start screen over the table's felt (its balance listener then finds
// the loaded balance); the advertising.
int runProgram(const Options& options, std::chrono::steady_clock::time_point processStart);
