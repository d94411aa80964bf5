#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <cstdint>

#include "ads/local_ad_services.h"
#include "app/home/home_scene.h"
#include "app/table/table_scene.h"
#include "base/log.h"
#include "shell/texts.h"

// What the program was asked to do on its command line. Every option of `tienlen` is declared
// in options.cpp, next to its field here.
struct Options {
  std::string scene = kHomeSceneName;
  std::string demo;        // a script of the home, shell or table scene to run; empty: none
  std::string screenshot;  // a PNG file to save, then quit; empty: none
  float after = 1;         // seconds of running before the screenshot
  float every = 0;         // also a numbered screenshot this often until then (0: none)
  std::optional<std::string> dataDir;
  logging::Level logLevel = logging::Level::Info;
  bool headless = false;              // no window, no sound, virtual time as fast as it goes
  std::optional<double> runFor;       // quit after this many seconds (virtual when headless)
  bool fullScreen = false;            // the window opens full screen (F11 toggles it)
  bool pictureCache = true;           // painted pictures kept in the data folder between runs
  std::optional<std::uint64_t> seed;  // one seed for every source of chance; none: fresh ones
  std::optional<Language> language;   // spoken for this run whatever was chosen; none: as chosen

  // The table
  bool autoplay = false;  // the bot plays the user's seat too, match after match
  int matches = 0;        // with autoplay: quit after this many (0: play on)
  float speed = 1;        // how fast the table's time runs

  // Advertising: the local ad services' latency, fill and failing loads, the second service,
  // and the manager's banner and debug lines.
  LocalAdConfig ads;
  bool adBanner = false;
  bool adDebug = false;
};

// The command line read: the options to run with, or none and the code to exit with (help
// asked for, an unknown option, a bad value), after the text that says so was written to `out`
// (help) or `err` (errors).
struct CommandLine {
  std::optional<Options> options;
  int exitCode = 0;
};

// `args` are the arguments after the program's name.
CommandLine parseCommandLine(const std::vector<std::string>& args, std::ostream& out,
                             std::ostream& err);
