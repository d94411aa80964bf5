// tienlen-sim: plays many all-bot matches headless, checks every match, and prints totals.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "base/log.h"
#include "sim/sim_report.h"
#include "sim/sim_run.h"

namespace {

constexpr int kExitViolation = 1;

const std::map<std::string, logging::Level> kLevels = {
    {"info", logging::Level::Info},
    {"warning", logging::Level::Warning},
    {"error", logging::Level::Error},
    {"off", logging::Level::Off},
};

int replay(std::uint64_t seed, std::int64_t match, logging::Level level) {
  const std::optional<sim::MatchOutcome> outcome = sim::replayMatch(seed, match, level);
  if (!outcome) {
    std::cerr << "tienlen-sim: --match takes a match number from 1\n";
    return static_cast<int>(CLI::ExitCodes::ValidationError);
  }
  std::cout << "match " << match << " of seed " << seed << ": " << sim::matchText(*outcome);
  return outcome->violation ? kExitViolation : 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Plays all-bot matches of Tiến lên without a screen and checks each one."};
  sim::SimOptions options;
  bool json = false;
  std::optional<std::uint64_t> replaySeed;
  std::int64_t replayMatchNumber = 0;
  std::optional<std::string> levelName;

  app.add_option("--matches", options.matches, "number of matches to play")
      ->check(CLI::Range(std::int64_t{1}, std::int64_t{1'000'000'000}));
  app.add_option("--seed", options.seed, "seed of the run; the same seed plays the same matches");
  app.add_option("--threads", options.threads,
                 "worker threads; the results are the same for any number")
      ->check(CLI::Range(1, 256));
  app.add_flag("--json", json, "print the totals as one JSON object");
  CLI::Option* replayOption = app.add_option(
      "--replay", replaySeed, "seed of a run whose match to play again with its log");
  CLI::Option* matchOption =
      app.add_option("--match", replayMatchNumber, "number of the match to replay, from 1")
          ->check(CLI::PositiveNumber);
  replayOption->needs(matchOption);
  matchOption->needs(replayOption);
  app.add_option("--log-level", levelName,
                 "diagnostic log level: info, warning, error or off (default off; info for a "
                 "replay)")
      ->check(CLI::IsMember({"info", "warning", "error", "off"}));
  CLI11_PARSE(app, argc, argv);

  const logging::Level defaultLevel = replaySeed ? logging::Level::Info : logging::Level::Off;
  const logging::Level level = levelName ? kLevels.at(*levelName) : defaultLevel;
  if (replaySeed) return replay(*replaySeed, replayMatchNumber, level);

  logging::setLevel(level);
  const sim::SimResult result = sim::runSimulation(options);
  if (json) {
    std::cout << sim::reportJson(result).dump() << '\n';
  } else {
    std::cout << sim::reportText(result);
  }
  if (result.violation) {
    std::cerr << "tienlen-sim: match " << result.violation->match << " of seed " << options.seed
              << " broke a check: " << result.violation->what
              << "\nreplay with: " << sim::replayCommand(options.seed, result.violation->match)
              << '\n';
    return kExitViolation;
  }
  return 0;
}
