#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/program.h"
#include "base/log.h"

int main(int argc, char** argv) {
  const auto processStart = std::chrono::steady_clock::now();
  const CommandLine commandLine =
      parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
  if (!commandLine.options) return commandLine.exitCode;
  logging::setLevel(commandLine.options->logLevel);
  return runProgram(*commandLine.options, processStart);
}
