// Reading what a run of the real program printed: its error lines and its count of saves.
#pragma once

#include <cstddef>
#include <sstream>
#include <string>

namespace run_output {

// Every line of the output that the log wrote as an error, each ending in a newline.
inline std::string errorLines(const std::string& output) {
  std::istringstream lines(output);
  std::string found;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("[error]") != std::string::npos) found += line + "\n";
  }
  return found;
}

// The saves a run that ended by itself made, from its last line about them; 0 without one.
inline int savesOf(const std::string& output) {
  const std::string tail = " saves to the preference store";
  const std::size_t end = output.rfind(tail);
  if (end == std::string::npos) return 0;
  const std::size_t start = output.rfind(' ', end - 1) + 1;
  return std::stoi(output.substr(start, end - start));
}

}  // namespace run_output
