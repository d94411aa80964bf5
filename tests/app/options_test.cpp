/*
 * Checks how a list of command line arguments becomes the game's options, or a refusal with its
 * reason. A small helper runs the parser against string streams, so a test can inspect the result,
 * the normal output and the error text together without starting a process. Accepted lines are
 * compared field by field, defaults included. Refused ones come from a table of bad inputs that
 * feeds a single parameterized test. Help is the case in between: it yields no options, yet its
 * exit code is 0.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Keeps the parser's result beside both texts it wrote, so a failed assertion can print the error
// text as its explanation.
struct Parsed {
  CommandLine commandLine;
  std::string out, err;
};

// The arguments begin at the first option, with no program name before them. The streams are
// local, so their texts are copied out as strings before they go.
Parsed parse(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  CommandLine commandLine = parseCommandLine(args, out, err);
  return {commandLine, out.str(), err.str()};
}

TEST(Options, NoArgumentsOpenTheGameInAWindow) {
  const Parsed parsed = parse({});
  // The options are an optional, empty when the line is refused. ASSERT stops the test here,
  // because reading through an empty optional below would be undefined behaviour.
  ASSERT_TRUE(parsed.commandLine.options) << parsed.err;
  const Options& options = *parsed.commandLine.options;
  EXPECT_EQ(options.scene, "home");
  EXPECT_TRUE(options.demo.empty());
  EXPECT_FALSE(options.autoplay);
  // An unset seed is distinct from seed 0, which is a valid choice of its own, so the field has to
  // be tested for presence and not for zero.
  EXPECT_FALSE(options.seed);
  EXPECT_EQ(options.speed, 1.0f);
  EXPECT_FALSE(options.headless);
  EXPECT_FALSE(options.runFor);
  EXPECT_FALSE(options.dataDir);
  EXPECT_TRUE(options.screenshot.empty());
  EXPECT_EQ(options.logLevel, logging::Level::Info);
}

TEST(Options, EveryOptionReachesItsField) {
  const Parsed parsed = parse({"--headless", "--run-for", "2.5", "--data-dir", "/tmp/d",
                               "--log-level", "WARNING", "--scene", "table"});
  ASSERT_TRUE(parsed.commandLine.options) << parsed.err;
  const Options& options = *parsed.commandLine.options;
  EXPECT_TRUE(options.headless);
  // 2.5 has an exact binary form, so plain equality holds whether the field is a float or a
  // double.
  EXPECT_EQ(options.runFor, 2.5);
  EXPECT_EQ(options.dataDir, "/tmp/d");
  // The level was given in capitals, so its name is matched without regard to case, as the
  // language code is below.
  EXPECT_EQ(options.logLevel, logging::Level::Warning);
  EXPECT_EQ(options.scene, "table");
  EXPECT_FALSE(options.language) << "none: as the settings hold";
  for (const char* code : {"en", "EN"}) {
    const Parsed english = parse({"--language", code});
    ASSERT_TRUE(english.commandLine.options) << english.err;
    EXPECT_EQ(english.commandLine.options->language, Language::English) << code;
  }
  EXPECT_EQ(parse({"--language", "vi"}).commandLine.options->language, Language::Vietnamese);

  // A demo belongs to one scene: "yesno" needs the shell and "resume" the table, while "claim"
  // passes without --scene because home is the default. The same names on the wrong scene are
  // among the refused lines.
  const Parsed demo = parse({"--scene", "shell", "--demo", "yesno"});
  ASSERT_TRUE(demo.commandLine.options) << demo.err;
  EXPECT_EQ(demo.commandLine.options->demo, "yesno");
  const Parsed homeDemo = parse({"--demo", "claim"});
  ASSERT_TRUE(homeDemo.commandLine.options) << homeDemo.err;
  EXPECT_EQ(homeDemo.commandLine.options->demo, "claim");
  const Parsed tableDemo = parse({"--scene", "table", "--demo", "resume"});
  ASSERT_TRUE(tableDemo.commandLine.options) << tableDemo.err;
  EXPECT_EQ(tableDemo.commandLine.options->demo, "resume");

  // --after is accepted only along with --screenshot; on its own it is refused.
  const Parsed shot = parse({"--screenshot", "/tmp/x.png", "--after", "2", "--run-for", "60"});
  ASSERT_TRUE(shot.commandLine.options) << shot.err;
  EXPECT_EQ(shot.commandLine.options->screenshot, "/tmp/x.png");
  EXPECT_EQ(shot.commandLine.options->after, 2.0f);

  // The seed is 2^64 - 1, the largest accepted, and would lose its last digits if it passed
  // through a double. --matches stands beside --autoplay because it is refused without it.
  const Parsed table =
      parse({"--autoplay", "--matches", "200", "--seed", "18446744073709551615", "--speed", "2.5",
             "--fullscreen", "--screenshot", "/tmp/x.png", "--every", "0.1"});
  ASSERT_TRUE(table.commandLine.options) << table.err;
  EXPECT_TRUE(table.commandLine.options->autoplay);
  EXPECT_EQ(table.commandLine.options->matches, 200);
  EXPECT_EQ(table.commandLine.options->seed, 18446744073709551615ull);
  EXPECT_EQ(table.commandLine.options->speed, 2.5f);
  EXPECT_TRUE(table.commandLine.options->fullScreen);
  // 0.1 has no exact binary form, so the expected value is written as a float literal; against a
  // double 0.1 a float field would not compare equal.
  EXPECT_EQ(table.commandLine.options->every, 0.1f);

  // Leading zeros are decimal, never octal; the exponent form serves for plain numbers.
  const Parsed decimal = parse({"--seed", "010", "--speed", "1e1", "--ad-latency", "0"});
  ASSERT_TRUE(decimal.commandLine.options) << decimal.err;
  // Read as octal, "010" would give 8.
  EXPECT_EQ(decimal.commandLine.options->seed, 10u);
  EXPECT_EQ(decimal.commandLine.options->speed, 10.0f);
  EXPECT_EQ(decimal.commandLine.options->ads.latency, 0.0);
  // Zero must arrive as a seed that is present. The optional is compared with 0u, so an empty one
  // would fail here.
  const Parsed zero = parse({"--seed", "0"});
  ASSERT_TRUE(zero.commandLine.options) << zero.err;
  EXPECT_EQ(zero.commandLine.options->seed, 0u);
}

TEST(Options, TheAdOptionsReachTheLocalServicesAndTheManager) {
  const Parsed plain = parse({});
  ASSERT_TRUE(plain.commandLine.options);
  EXPECT_EQ(plain.commandLine.options->ads.latency, 1.0);
  EXPECT_EQ(plain.commandLine.options->ads.fill, 1.0);
  EXPECT_TRUE(plain.commandLine.options->ads.secondServiceSupported);
  // Without --seed the adverts have no seed either; the test further down gives --seed 7 and finds
  // 7 here, so one option serves both.
  EXPECT_FALSE(plain.commandLine.options->ads.seed);
  EXPECT_EQ(plain.commandLine.options->ads.interstitialInterval, 180.0);

  // The interval of 0 is the lowest accepted, since negative ones are refused. The fill of 0.25
  // lies within its range of 0 to 1.
  const Parsed parsed =
      parse({"--ad-latency", "2.5", "--ad-fill", "0.25", "--ad-fail", "interstitial:2,video:4",
             "--ad-second", "off", "--ad-banner", "--ad-debug", "--seed", "7", "--ad-interval",
             "0"});
  ASSERT_TRUE(parsed.commandLine.options) << parsed.err;
  const Options& options = *parsed.commandLine.options;
  EXPECT_EQ(options.ads.latency, 2.5);
  EXPECT_EQ(options.ads.fill, 0.25);
  // One count per advert kind, in the kinds' order. "interstitial:2,video:4" sets the second and
  // third entries, and the first, not named in the list, stays 0.
  EXPECT_EQ(options.ads.failFirst, (std::array<int, kAdKindCount>{0, 2, 4}));
  EXPECT_FALSE(options.ads.secondServiceSupported);
  EXPECT_EQ(options.ads.seed, 7u);
  EXPECT_EQ(options.ads.interstitialInterval, 0.0);
  EXPECT_TRUE(options.adBanner);
  EXPECT_TRUE(options.adDebug);
}

// One bad command line. The reason serves as the label in failure messages; the fragment is what
// the error text must contain, so a line refused for some other cause still fails the test.
struct Refused {
  const char* why;
  std::vector<std::string> args;
  const char* said;  // a fragment of the error text
};

// Needs no members of its own: the base class hands each test its row through GetParam().
class RefusedCommandLines : public testing::TestWithParam<Refused> {};

TEST_P(RefusedCommandLines, GiveNoOptionsAnErrorCodeAndSayWhy) {
  const Parsed parsed = parse(GetParam().args);
  EXPECT_FALSE(parsed.commandLine.options) << GetParam().why;
  // A refusal and --help both come back without options, so only the exit code tells them apart:
  // nonzero here, 0 for help.
  EXPECT_NE(parsed.commandLine.exitCode, 0) << GetParam().why;
  EXPECT_NE(parsed.err.find(GetParam().said), std::string::npos)
      << GetParam().why << ": " << parsed.err;
}

// Each row becomes a test of its own. A row should break a single rule: "--after nan" comes with
// --screenshot and "--matches 0" with --autoplay, or the missing companion could be what gets
// refused. Fragments such as "not inf" check that the message repeats the value as it was typed.
INSTANTIATE_TEST_SUITE_P(
    BadInput, RefusedCommandLines,
    testing::Values(
        Refused{"no time", {"--run-for", "0"}, "positive number of seconds"},
        Refused{"time backwards", {"--run-for", "-1"}, "positive number of seconds"},
        Refused{"endless", {"--run-for", "inf"}, "positive number of seconds"},
        Refused{"not a number", {"--run-for", "nan"}, "positive number of seconds"},
        Refused{"a word", {"--run-for", "soon"}, "positive number of seconds"},
        Refused{"no value", {"--run-for"}, "--run-for"},
        Refused{"no window to shoot", {"--headless", "--screenshot", "x.png"}, "excludes"},
        Refused{"a delay with no screenshot", {"--after", "2"}, "requires"},
        Refused{"an unknown level", {"--log-level", "loud"}, "loud"},
        Refused{"an unknown option", {"--fast"}, "--fast"},
        Refused{"a language the game does not speak", {"--language", "fr"}, "fr"},
        Refused{"more than all", {"--ad-fill", "1.5"}, "fraction from 0 to 1"},
        Refused{"a negative latency", {"--ad-latency", "-1"}, "--ad-latency"},
        Refused{"an interval backwards", {"--ad-interval", "-5"}, "0 or more"},
        Refused{"an endless interval", {"--ad-interval", "inf"}, "0 or more"},
        Refused{"an interval of no number", {"--ad-interval", "nan"}, "0 or more"},
        Refused{"no count", {"--ad-fail", "video"}, "KIND:COUNT expected"},
        Refused{"a kind of no ad", {"--ad-fail", "sound:2"}, "unknown ad kind"},
        Refused{"a word for a count", {"--ad-fail", "video:many"}, "a count of 0"},
        Refused{"a half switch", {"--ad-second", "maybe"}, "maybe"},
        Refused{"an unknown demo", {"--scene", "shell", "--demo", "dance"}, "dance"},
        Refused{"a demo of another scene", {"--demo", "yesno"}, "--scene shell"},
        Refused{"a table demo on the home scene", {"--demo", "resume"}, "--scene table"},
        Refused{"a home demo on another scene",
                {"--scene", "cards", "--demo", "claim"},
                "--scene home"},
        Refused{"matches without autoplay", {"--matches", "3"}, "requires"},
        Refused{"no matches", {"--autoplay", "--matches", "0"}, "--matches"},
        Refused{"autoplay off the table", {"--autoplay", "--scene", "cards"}, "excludes"},
        Refused{"time standing still", {"--speed", "0"}, "--speed"},
        Refused{"a seed that is no number", {"--seed", "abc"}, "--seed"},
        // Numbers that are no numbers or have no end: NaN slips through any range test.
        Refused{"a speed that is no number", {"--speed", "nan"}, "--speed: a number from 0.05"},
        Refused{"an endless speed", {"--speed", "inf"}, "not inf"},
        Refused{"a speed past the double's range", {"--speed", "1e999"}, "not 1e999"},
        Refused{"a delay that is no number",
                {"--screenshot", "x.png", "--after", "nan"},
                "--after: a number of seconds from 0 to 3600 is needed, not nan"},
        Refused{"an endless interval", {"--screenshot", "x.png", "--every", "-inf"}, "--every"},
        Refused{"a latency that is no number",
                {"--ad-latency", "nan"},
                "--ad-latency: a number of seconds from 0 to 600 is needed, not nan"},
        Refused{"an endless latency", {"--ad-latency", "infinity"}, "not infinity"},
        Refused{"a fill that is no number", {"--ad-fill", "NaN"}, "--ad-fill"},
        Refused{"a hex speed", {"--speed", "0x1p2"}, "not 0x1p2"},
        // Seeds: plain decimal from 0 to 2^64 - 1, nothing wrapped round.
        Refused{"a negative seed",
                {"--seed", "-1"},
                "--seed: a whole number from 0 to "
                "18446744073709551615 is needed, not -1"},
        Refused{"a seed past 2^64 - 1", {"--seed", "18446744073709551616"}, "not 184467440737"},
        Refused{"a hex seed", {"--seed", "0x10"}, "not 0x10"},
        Refused{"a signed seed", {"--seed", "+5"}, "not +5"},
        Refused{"a seed in exponent form", {"--seed", "1e3"}, "not 1e3"},
        Refused{"a hex count of matches", {"--autoplay", "--matches", "0x10"}, "--matches"},
        Refused{"no window for full screen", {"--headless", "--fullscreen"}, "excludes"}));

TEST(Options, HelpIsPrintedAndEndsTheRunWithoutAnError) {
  const Parsed parsed = parse({"--help"});
  EXPECT_FALSE(parsed.commandLine.options);
  EXPECT_EQ(parsed.commandLine.exitCode, 0);
  // Help has to go to the normal output, not the error stream. The names are a sample of the
  // options, so a new option is not checked until it is added here.
  for (const char* option : {"--headless", "--run-for", "--data-dir", "--screenshot", "--autoplay",
                             "--matches", "--seed", "--speed"}) {
    EXPECT_NE(parsed.out.find(option), std::string::npos) << option;
  }
}

}  // namespace
