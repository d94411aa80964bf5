/*
 * Turns the arguments into options and runs the program with them, or returns the parser's exit
 * code when there is nothing to run.
 */
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/program.h"
#include "base/log.h"
#include "engine/sdl/desktop_process.h"
#include "engine/sdl/system_text.h"

int main(int argc, char** argv) {
  // Taken first, so the time handed on includes preparation and parsing.
  const auto processStart = std::chrono::steady_clock::now();
  prepareDesktopProcess();
  const CommandLine commandLine =
      parseCommandLine(commandLineArguments(argc, argv), std::cout, std::cerr);
  if (!commandLine.options) return commandLine.exitCode;
  logging::setLevel(commandLine.options->logLevel);
  return runProgram(*commandLine.options, processStart);
}
