#pragma once

#include <filesystem>

// What the desktop program sets up before anything else runs. On Windows the game is built as
// a windowed program, which Windows starts with no console: one started from a console (cmd,
// PowerShell) writes its output there (--help, the log), and one started from the desktop keeps
// its log in a file of the data folder (windowedLogFile). It also tells Windows that the game
// draws for the screen's own scale (high DPI), so the table is sharp instead of stretched.
// Nothing to do on Linux.
void prepareDesktopProcess();

// The file in `dataDir` that a windowed run writes its log to besides the console:
// "tienlen.log" on Windows; none (empty) on Linux, where the session keeps a program's output.
std::filesystem::path windowedLogFile(const std::filesystem::path& dataDir);
