// tienlen-sim: plays many all-bot matches headless, checks every match, and prints totals.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/log.h"
#include "sim/sim_pairs.h"
#include "sim/sim_report.h"
#include "sim/sim_run.h"

namespace {

// A broken check exits with 1, apart from CLI11's own error codes, which start at 100, so a script
// can tell a failed match from a bad command line.
constexpr int kExitViolation = 1;

// The names here must match the list given to --log-level in main: main looks the name up with
// at(), which throws for a name the map lacks.
const std::map<std::string, logging::Level> kLevels = {
    {"info", logging::Level::Info},
    {"warning", logging::Level::Warning},
    {"error", logging::Level::Error},
    {"off", logging::Level::Off},
};

// Returns the exit code for main: 0 for a match that held, kExitViolation for one that broke a
// check, and CLI11's validation code when replayMatch has no outcome for the number.
int replay(const sim::SimOptions& options, std::int64_t match, logging::Level level) {
  const std::optional<sim::MatchOutcome> outcome = sim::replayMatch(options, match, level);
  if (!outcome) {
    std::cerr << "tienlen-sim: --match takes a match number from 1\n";
    return static_cast<int>(CLI::ExitCodes::ValidationError);
  }
  std::cout << "match " << match << " of seed " << options.seed << ": " << sim::matchText(*outcome);
  return outcome->violation ? kExitViolation : 0;
}

// Prints its own message on failure, so the caller has only to pick an exit code. The error starts
// as "cannot be read" for a file that does not open; for a bad line readMatchLines replaces it
// with the line number and the problem.
std::optional<sim::MatchList> readList(const std::string& path) {
  std::ifstream in(path);
  std::string error = "cannot be read";
  std::optional<sim::MatchList> list;
  if (in) list = sim::readMatchLines(in, error);
  if (!list) std::cerr << "tienlen-sim: " << path << ": " << error << '\n';
  return list;
}

// --paired A B [--kind K or KA,KB]: the per-deal difference of run B's kind less run A's.
int paired(const std::vector<std::string>& paths, const std::string& kindText, bool json) {
  // Any word: a list may name a kind this build no longer has.
  std::optional<std::string> kinds[2];
  // "strong" compares strong with strong; "strong,default" takes strong from the first file and
  // default from the second. With no text both stay unset, and pairedFigures falls back on each
  // list's first match.
  if (!kindText.empty()) {
    const std::size_t comma = kindText.find(',');
    kinds[0] = kindText.substr(0, comma);
    kinds[1] = comma == std::string::npos ? *kinds[0] : kindText.substr(comma + 1);
  }
  // Both files are read before either result is tested, so one call reports the problems of both.
  const std::optional<sim::MatchList> a = readList(paths[0]);
  const std::optional<sim::MatchList> b = readList(paths[1]);
  if (!a || !b) return static_cast<int>(CLI::ExitCodes::ValidationError);
  std::string error;
  const std::optional<sim::PairedFigures> figures =
      sim::pairedFigures(*a, *b, kinds[0], kinds[1], error);
  if (!figures) {
    std::cerr << "tienlen-sim: " << error << '\n';
    return static_cast<int>(CLI::ExitCodes::ValidationError);
  }
  // dump() ends without a newline and pairedText brings its own, so only the JSON branch adds one.
  std::cout << (json ? sim::pairedJson(*figures).dump() + '\n' : sim::pairedText(*figures));
  return 0;
}

// "strong,default,default,default": one kind per seat, in seat order.
std::string parseBots(const std::string& text, sim::SeatKinds& kinds) {
  std::size_t seat = 0;
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = text.find(',', from);
    // With no comma left the count is npos, which takes the rest of the text. For "strong,own,..."
    // the first comma is at 6, so the word is the 6 characters from 0 and the next one starts at
    // 7.
    const std::string word = text.substr(from, comma == std::string::npos ? comma : comma - from);
    const std::optional<BotKind> kind = sim::kindNamed(word);
    if (!kind) {
      return "unknown bot kind '" + word +
             "' (default, strong, strong-1, own, strong-exact, plan, strong-plan or strong-count)";
    }
    if (seat >= kinds.size()) break;
    // The kinds are written as they are read, so a failure further on leaves the earlier seats
    // changed. A caller that must keep its kinds on failure passes a scratch array.
    kinds[seat++] = *kind;
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  if (seat != kinds.size() || from > text.size()) {
    return "--bots takes exactly four kinds, one per seat";
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Plays all-bot matches of Tiến lên without a screen and checks each one."};
  sim::SimOptions options;
  bool json = false;
  // Optional, so that 0 stays usable as a seed and whether a replay was asked for is known apart
  // from the seed's value.
  std::optional<std::uint64_t> replaySeed;
  std::int64_t replayMatchNumber = 0;
  std::optional<std::string> levelName;
  std::string botsText;
  std::string perMatchPath;
  std::vector<std::string> pairedPaths;
  std::string pairedKind;

  app.add_option("--matches", options.matches, "number of matches to play")
      ->check(CLI::Range(std::int64_t{1}, std::int64_t{1'000'000'000}));
  app.add_option("--seed", options.seed, "seed of the run; the same seed plays the same matches");
  app.add_option("--threads", options.threads,
                 "worker threads; the results are the same for any number")
      ->check(CLI::Range(1, 256));
  app.add_flag("--json", json, "print the totals as one JSON object");
  app.add_option("--bots", botsText,
                 "the kind of bot in each seat, in seat order: default, strong, strong-1 (the "
                 "strong bot's first generation), own (the strong bot's playout policy alone), "
                 "strong-exact (the strong bot with its tree's nodes as every move since the "
                 "view), plan (the policy that plays by a plan of the whole hand, alone), "
                 "strong-plan (the strong bot with that policy in its playouts), or "
                 "strong-count (the strong bot with --playouts at every decision, not more "
                 "where a decision is cheaper), "
                 "e.g. strong,default,default,default")
      ->check([](const std::string& text) {
        // CLI11 takes a non-empty string from a check as the error message. Parsing into a scratch
        // array leaves options.bots alone until the whole command line has been accepted.
        sim::SeatKinds kinds{};
        return parseBots(text, kinds);
      });
  app.add_flag("--rotate", options.rotate,
               "play every deal four times, the seats' kinds turned one seat each time");
  app.add_option("--playouts", options.playouts, "playouts per decision of a strong bot")
      ->check(CLI::Range(1, 10'000'000));
  CLI::Option* replayOption = app.add_option(
      "--replay", replaySeed, "seed of a run whose match to play again with its log");
  CLI::Option* matchOption =
      app.add_option("--match", replayMatchNumber, "number of the match to replay, from 1")
          ->check(CLI::PositiveNumber);
  // Either option without the other is a parse error, so the replay branch below has both a seed
  // and a match number.
  replayOption->needs(matchOption);
  matchOption->needs(replayOption);
  app.add_option("--log-level", levelName,
                 "diagnostic log level: info, warning, error or off (default off; info for a "
                 "replay)")
      ->check(CLI::IsMember({"info", "warning", "error", "off"}));
  app.add_option("--per-match", perMatchPath,
                 "write one JSON line per match to FILE (the match, its deal, each seat's kind, "
                 "rank and points), for --paired");
  CLI::Option* pairedOption = app.add_option(
      "--paired", pairedPaths,
      "compare two --per-match files of the same seed deal by deal (B less A) and exit");
  // paired() indexes paths[0] and paths[1] without looking at the size, and relies on this count.
  pairedOption->expected(2);
  app.add_option("--kind", pairedKind,
                 "with --paired: the kind compared, or KA,KB, one for each file (default: the "
                 "first kind of each run's --bots)")
      ->needs(pairedOption);
  // The macro returns from main on a parse error and on --help, so the code below sees only
  // checked options.
  CLI11_PARSE(app, argc, argv);
  // Comparing two files plays nothing, so it returns before the checks and settings of a run.
  if (!pairedPaths.empty()) return paired(pairedPaths, pairedKind, json);
  // The result can be ignored: the same text has passed through parseBots in the option's check.
  if (!botsText.empty()) parseBots(botsText, options.bots);
  // A deal is complete only after all its turns: 10 matches would be two full deals and half of a
  // third. A replay plays one match by its number, so the count does not matter there.
  if (options.rotate && !replaySeed && options.matches % sim::kRotations != 0) {
    std::cerr << "tienlen-sim: with --rotate, --matches takes a multiple of 4\n";
    return static_cast<int>(CLI::ExitCodes::ValidationError);
  }

  const logging::Level defaultLevel = replaySeed ? logging::Level::Info : logging::Level::Off;
  const logging::Level level = levelName ? kLevels.at(*levelName) : defaultLevel;
  if (replaySeed) {
    // The seed of --replay takes the place of --seed, since the match has to be found in the run
    // that played it.
    options.seed = *replaySeed;
    return replay(options, replayMatchNumber, level);
  }

  logging::setLevel(level);
  std::ofstream perMatch;
  // The file is opened before the run, so a path that cannot be written fails at once and not
  // after all the matches are played.
  if (!perMatchPath.empty()) {
    perMatch.open(perMatchPath);
    if (!perMatch) {
      std::cerr << "tienlen-sim: cannot write " << perMatchPath << '\n';
      return static_cast<int>(CLI::ExitCodes::ValidationError);
    }
    // Must be set before runSimulation, as writeMatchLines takes its lines from the result's
    // matches.
    options.keepMatches = true;
  }
  const sim::SimResult result = sim::runSimulation(options);
  if (perMatch.is_open()) sim::writeMatchLines(perMatch, result);
  if (json) {
    std::cout << sim::reportJson(result).dump() << '\n';
  } else {
    std::cout << sim::reportText(result);
  }
  // The totals are already out on stdout. The violation goes to stderr, so --json output can still
  // be parsed, and the exit code tells the two cases apart.
  if (result.violation) {
    std::cerr << "tienlen-sim: match " << result.violation->match << " of seed " << options.seed
              << " broke a check: " << result.violation->what
              << "\nreplay with: " << sim::replayCommand(options, result.violation->match) << '\n';
    return kExitViolation;
  }
  return 0;
}
