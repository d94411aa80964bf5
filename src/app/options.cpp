/*
 * Turns the command line into an Options value, or into an exit code once help or an error has
 * been written. Each option is declared against a field or a local string, with a validator that
 * judges the raw text before CLI11 converts it. Rules between options are declared as needs and
 * excludes, apart from the match of a demo with its scene, which is checked after parsing. The
 * local strings are converted last, when their text is known to be valid, so those conversions
 * have no error paths of their own.
 */
#include "app/options.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <ostream>
#include <span>
#include <system_error>

#include "app/home/home_scene.h"
#include "app/shell_scene.h"
#include "app/table/table_scene.h"

namespace {

// Every number on the command line is read here, in plain decimal, before the library converts
// it: the library's own conversion takes "nan", "inf", hex and octal forms, and wraps a negative
// count round to a huge one. NaN passes any range test (every comparison with it is false), so a
// number is first required to be finite.
// strtod rather than from_chars: the web toolchain's library has no floating-point from_chars.
// The program never changes the C locale, so "." is the point; the letters strtod would also
// take ("nan", "inf", hex digits and "x") are refused before it reads.
std::optional<double> finiteDecimal(const std::string& text) {
  // Empty text has to be refused here: strtod would read nothing, return 0 and leave `end` at the
  // end of the text, which the test below would accept as a number.
  const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
  });
  if (!plain) return std::nullopt;
  char* end = nullptr;
  // strtod sets errno on failure but does not clear it on success, so a value left by an earlier
  // call would make a good number look bad.
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  // The letters and signs let through above can still be in the wrong places: "1-2" stops strtod
  // at the second sign, short of the end. A number too large for a double, such as "1e999", sets
  // errno.
  if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string shown(double bound) { return fmt::format("{}", bound); }

// A finite number from `low` to `high`; `unit` names what it counts ("" for a plain number).
CLI::Validator numberFrom(double low, double high, std::string unit = "") {
  const std::string what = unit.empty() ? "a number" : "a number of " + unit;
  return CLI::Validator(
      [=](std::string& text) {
        // CLI11 takes an empty string as acceptance and anything else as the message to show. The
        // bounds and the wording are captured by copy because the validator runs during parsing,
        // after numberFrom has returned.
        const std::optional<double> value = finiteDecimal(text);
        if (value && *value >= low && *value <= high) return std::string();
        return fmt::format("{} from {} to {} is needed, not {}", what, shown(low), shown(high),
                           text);
      },
      fmt::format("{}..{}", shown(low), shown(high)));
}

// Seconds that mean something for a run: a positive finite number.
const CLI::Validator kPositiveSeconds(
    [](std::string& text) {
      const std::optional<double> seconds = finiteDecimal(text);
      if (seconds && *seconds > 0) return std::string();
      return "a positive number of seconds is needed, not " + text;
    },
    "SECONDS > 0");

// Seconds of which 0 means "none": a finite number, 0 or more.
const CLI::Validator kSecondsOrZero(
    [](std::string& text) {
      const std::optional<double> seconds = finiteDecimal(text);
      if (seconds && *seconds >= 0) return std::string();
      return "a number of seconds, 0 or more, is needed, not " + text;
    },
    "SECONDS >= 0");

// A share from 0 to 1.
const CLI::Validator kFraction(
    [](std::string& text) {
      const std::optional<double> share = finiteDecimal(text);
      if (share && *share >= 0 && *share <= 1) return std::string();
      return "a fraction from 0 to 1 is needed, not " + text;
    },
    "0..1");

// A whole number in plain decimal digits from `low` to `high`: no sign, no other base.
template <typename Whole>
std::optional<Whole> decimalWhole(const std::string& text, Whole low, Whole high) {
  // The digits test refuses a leading "-", which from_chars would take for a signed type. A number
  // too big for Whole is reported as a failure, not wrapped: 18446744073709551616 (2^64) is
  // refused for a 64-bit seed.
  Whole value{};
  const char* last = text.data() + text.size();
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const auto [end, failure] = std::from_chars(text.data(), last, value);
  if (failure != std::errc() || end != last || value < low || value > high) return std::nullopt;
  return value;
}

// Both bounds must have the same type for Whole to be deduced. Where they differ, as with a plain
// 0 and a 64-bit maximum, the caller has to name the type.
template <typename Whole>
CLI::Validator wholeFrom(Whole low, Whole high) {
  return CLI::Validator(
      [=](std::string& text) {
        if (decimalWhole(text, low, high)) return std::string();
        return fmt::format("a whole number from {} to {} is needed, not {}", low, high, text);
      },
      fmt::format("{}..{}", low, high));
}

// "interstitial:2,video:4": how many first loads of each kind fail. Empty text when `text`
// reads, else what is wrong with it.
std::string parseFailingLoads(const std::string& text, std::array<int, kAdKindCount>& out) {
  std::array<int, kAdKindCount> counts{};
  std::size_t at = 0;
  // The test is <= so that an empty last item is still read: "video:4," ends in an item without a
  // colon and is refused, as is empty text. In "interstitial:2,video:4" (22 characters) the items
  // start at 0 and 15; then `at` becomes 23 and the loop ends.
  while (at <= text.size()) {
    const std::size_t comma = std::min(text.find(',', at), text.size());
    const std::string item = text.substr(at, comma - at);
    const std::size_t colon = item.find(':');
    if (colon == std::string::npos) return "KIND:COUNT expected, not \"" + item + "\"";
    const std::string kind = item.substr(0, colon);
    const std::string count = item.substr(colon + 1);
    int index = -1;
    for (int k = 0; k < kAdKindCount; ++k) {
      if (kind == adKindName(static_cast<AdKind>(k))) index = k;
    }
    if (index < 0) return "unknown ad kind \"" + kind + "\" (banner, interstitial, video)";
    int n = 0;
    const auto [end, failure] = std::from_chars(count.data(), count.data() + count.size(), n);
    // Reading must reach the end of the count, so "2x" is refused, and an empty count fails as no
    // number at all.
    if (failure != std::errc() || end != count.data() + count.size() || n < 0) {
      return "a count of 0 or more is needed, not \"" + count + "\"";
    }
    // A kind named twice keeps its last count; the counts are not added up.
    counts[static_cast<std::size_t>(index)] = n;
    at = comma + 1;
  }
  // Written once the whole text has been read, so a failure leaves `out` as it was.
  out = counts;
  return {};
}

// The keys must match the names that --log-level accepts, in the same lower case: the level is
// looked up with at(), which throws on a missing key.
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
  auto* scene = app.add_option("--scene", options.scene,
                               "The scene to show (home: the game; table: the table alone; cards, "
                               "gui, gui-table, gui-dialogs, gui-settings, gui-felts, shell, ads)")
                    ->capture_default_str();
  // The demos of all three scenes are accepted as one list here. Whether the demo fits the scene
  // can be told after parsing, when both options are known.
  std::vector<std::string> demoNames;
  for (auto names : {homeDemoNames(), shellDemoNames(), tableDemoNames()})
    demoNames.insert(demoNames.end(), names.begin(), names.end());
  app.add_option("--demo", options.demo,
                 "A script that presses the buttons of the home scene (or, with --scene shell "
                 "or --scene table, of that scene), for screenshots")
      ->check(CLI::IsMember(demoNames));
  auto* screenshot = app.add_option("--screenshot", options.screenshot,
                                    "Save what is shown as a PNG file, then quit");
  app.add_option("--after", options.after, "Seconds to run before the screenshot")
      ->check(numberFrom(0, 3600, "seconds"))
      ->needs(screenshot)
      ->capture_default_str();
  // The field's default of 0 means no numbered screenshots, but 0 itself cannot be given: the
  // smallest step is 0.01 seconds.
  app.add_option("--every", options.every,
                 "Also save FILE-0001.png, FILE-0002.png... this many seconds apart until then")
      ->check(numberFrom(0.01, 3600, "seconds"))
      ->needs(screenshot);
  app.add_option("--data-dir", options.dataDir,
                 "The folder for the player's saved data (with --headless, a fresh temporary one "
                 "unless given)");
  std::string logLevel = "info";
  // The transform replaces the text with the list's own spelling, so "WARNING" arrives as
  // "warning". The string must hold its default before capture_default_str() copies it into the
  // help.
  app.add_option("--log-level", logLevel, "Lowest level of console lines shown")
      ->transform(CLI::IsMember({"info", "warning", "error", "off"}, CLI::ignore_case))
      ->capture_default_str();
  auto* headless =
      app.add_flag("--headless", options.headless,
                   "Run without a window or sound, on virtual time, as fast as it goes");
  // Set here and not at the declaration of --screenshot, because the exclusion needs the pointer
  // to --headless.
  screenshot->excludes(headless);
  app.add_option("--run-for", options.runFor,
                 "Quit after this many seconds (of virtual time with --headless)")
      ->check(kPositiveSeconds);
  app.add_flag("--fullscreen", options.fullScreen, "Open the window full screen")
      ->excludes(headless);
  // The {false} is the value stored when the flag is given: the field starts true and the flag
  // turns it off.
  app.add_flag("--no-picture-cache{false}", options.pictureCache,
               "Paint every picture, neither reading nor writing the data folder's picture cache")
      ->excludes(headless);

  auto* autoplay = app.add_flag(
      "--autoplay", options.autoplay,
      "The bot plays your seat too: the table opens at once and deals match after match");
  autoplay->excludes(scene);  // it opens the table itself, whatever the launch screen is
  app.add_option("--matches", options.matches, "With --autoplay: quit after this many matches")
      ->check(wholeFrom(1, std::numeric_limits<int>::max()))
      ->needs(autoplay);
  app.add_option("--speed", options.speed, "How fast the table's time runs (2: twice as fast)")
      ->check(numberFrom(0.05, 50))
      ->capture_default_str();

  std::string language;
  std::vector<std::string> codes;
  // Taken from kLanguages, so a language added there is accepted here too; the help text names its
  // languages by hand.
  for (Language known : kLanguages) codes.emplace_back(languageCode(known));
  app.add_option("--language", language,
                 "Speak this language for this run (vi: Vietnamese, en: English), whatever the "
                 "settings hold; the settings are left as they are")
      ->transform(CLI::IsMember(codes, CLI::ignore_case));

  // Read as text and converted here: the library would take "-1" as 2^64 - 1.
  std::string seed;
  app.add_option("--seed", seed,
                 "Seed every source of chance (the deal, the thinking times, the adverts), for a "
                 "run that repeats")
      ->check(wholeFrom<std::uint64_t>(0, std::numeric_limits<std::uint64_t>::max()));

  app.add_option("--ad-latency", options.ads.latency, "Seconds an advert takes to load")
      ->check(numberFrom(0, 600, "seconds"))
      ->capture_default_str();
  app.add_option("--ad-fill", options.ads.fill, "The share of advert loads that fill")
      ->check(kFraction)
      ->capture_default_str();
  app.add_option("--ad-interval", options.ads.interstitialInterval,
                 "At most one interstitial in this many seconds of play, counted from the last "
                 "one shown; the first match is never interrupted (0: one at every ask)")
      ->check(kSecondsOrZero)
      ->capture_default_str();
  std::string failingLoads;
  app.add_option("--ad-fail", failingLoads,
                 "The first loads that fail, by kind: interstitial:2,video:4 (banner too)")
      ->check(CLI::Validator(
          [](std::string& text) {
            // This pass just checks the text, and its counts are dropped. The same function fills
            // the options after parsing, so the check and the reading cannot disagree.
            std::array<int, kAdKindCount> ignored{};
            return parseFailingLoads(text, ignored);
          },
          "KIND:COUNT,..."));
  std::string second = "on";
  app.add_option("--ad-second", second, "The second video service (off: not supported here)")
      ->transform(CLI::IsMember({"on", "off"}, CLI::ignore_case))
      ->capture_default_str();
  app.add_flag("--ad-banner", options.adBanner, "Show the banner");
  app.add_flag("--ad-debug", options.adDebug, "Draw the ad manager's five debug lines");
  try {
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
    app.parse(reversed);
    if (!options.demo.empty()) {
      const auto names = [&](std::span<const std::string_view> list) {
        return std::find(list.begin(), list.end(), options.demo) != list.end();
      };
      // IsMember has already confined the demo to the three lists, so a name in neither the
      // shell's nor the table's belongs to home. A table demo without --scene fails below, as the
      // scene is still home by default.
      const std::string owner = names(shellDemoNames())   ? kShellSceneName
                                : names(tableDemoNames()) ? kTableSceneName
                                                          : kHomeSceneName;
      if (options.scene != owner) {
        throw CLI::ValidationError(
            "--demo", options.demo + " scripts the " + owner + " scene: add --scene " + owner);
      }
    }
  } catch (const CLI::ParseError& failure) {
    // A request for help arrives here as a ParseError too, as does the ValidationError thrown
    // above. exit() writes the text to the right stream and returns the code: 0 for help, another
    // number for an error.
    return {std::nullopt, app.exit(failure, out, err)};
  }
  options.logLevel = kLogLevels.at(logLevel);
  // The string tells "not given" from a seed of 0: "0" is not empty and sets the seed, while no
  // option leaves it unset.
  if (!seed.empty())
    options.seed = decimalWhole<std::uint64_t>(seed, 0, std::numeric_limits<std::uint64_t>::max());
  if (!language.empty()) options.language = languageOfCode(language);
  if (!failingLoads.empty()) parseFailingLoads(failingLoads, options.ads.failFirst);
  options.ads.secondServiceSupported = second == "on";
  // Must follow the conversion of the seed above, or the adverts would be left without the one
  // given.
  options.ads.seed = options.seed;
  return {options, 0};
}
