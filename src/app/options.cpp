#include "app/options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <map>
#include <ostream>
#include <system_error>

namespace {

// Seconds that mean something for a run: a positive finite number ("inf" and "nan" parse).
const CLI::Validator kPositiveSeconds(
    [](std::string& text) {
      double seconds = 0;
      const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), seconds);
      if (failure != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) ||
          seconds <= 0) {
        return std::string("a positive number of seconds is needed, not ") + text;
      }
      return std::string();
    },
    "SECONDS > 0");

const std::map<std::string, logging::Level> kLogLevels = {{"info", logging::Level::Info},
                                                          {"warning", logging::Level::Warning},
                                                          {"error", logging::Level::Error},
                                                          {"off", logging::Level::Off}};

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args, std::ostream& out,
                             std::ostream& err) {
  CLI::App app{"Tiến lên: the Vietnamese climbing card game, you against three bots.", "tienlen"};
  Options options;

  // Scene names are checked by the engine, which knows which scenes are registered.
  app.add_option("--scene", options.scene,
                 "The scene to show (cards, gui, gui-table, gui-dialogs, gui-settings, gui-felts)")
      ->capture_default_str();
  auto* screenshot = app.add_option("--screenshot", options.screenshot,
                                    "Save what is shown as a PNG file, then quit");
  app.add_option("--after", options.after, "Seconds to run before the screenshot")
      ->check(CLI::Range(0.0f, 3600.0f))
      ->needs(screenshot)
      ->capture_default_str();
  app.add_option("--every", options.every,
                 "Also save FILE-0001.png, FILE-0002.png... this many seconds apart until then")
      ->check(CLI::Range(0.01f, 3600.0f))
      ->needs(screenshot);
  app.add_option("--data-dir", options.dataDir,
                 "The folder for the player's saved data (with --headless, a fresh temporary one "
                 "unless given)");
  std::string logLevel = "info";
  app.add_option("--log-level", logLevel, "Lowest level of console lines shown")
      ->transform(CLI::IsMember({"info", "warning", "error", "off"}, CLI::ignore_case))
      ->capture_default_str();
  auto* headless =
      app.add_flag("--headless", options.headless,
                   "Run without a window or sound, on virtual time, as fast as it goes");
  screenshot->excludes(headless);
  app.add_option("--run-for", options.runFor,
                 "Quit after this many seconds (of virtual time with --headless)")
      ->check(kPositiveSeconds);
  app.add_flag("--fullscreen", options.fullScreen, "Open the window full screen")
      ->excludes(headless);

  auto* autoplay = app.add_flag(
      "--autoplay", options.autoplay,
      "The bot plays your seat too: the table opens at once and deals match after match");
  app.add_option("--matches", options.matches, "With --autoplay: quit after this many matches")
      ->check(CLI::PositiveNumber)
      ->needs(autoplay);
  app.add_option("--seed", options.seed, "Seed of the deal and the thinking times (a replay)");
  app.add_option("--speed", options.speed, "How fast the table's time runs (2: twice as fast)")
      ->check(CLI::Range(0.05f, 50.0f))
      ->capture_default_str();

  try {
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
    app.parse(reversed);
  } catch (const CLI::ParseError& failure) {
    return {std::nullopt, app.exit(failure, out, err)};
  }
  options.logLevel = kLogLevels.at(logLevel);
  return {options, 0};
}
