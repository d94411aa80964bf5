/*
 * Plays bot matches through a store held in memory and checks two promises: a match written, read
 * back and restored goes on exactly as if it had never been interrupted, and a stored value that
 * cannot be resumed is moved to a second key with an error logged. playSeries gives a transcript
 * with or without such interruptions, so two runs can be compared. validText makes one good save,
 * edited spoils it in one place, and corruptSaves pairs the spoiled texts with the error expected.
 * The time is passed in as noon(), which makes the second key predictable.
 */
#include "table/match_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/log.h"
#include "base/prefs.h"
#include "bot/default_bot.h"
#include "support/match_fixture.h"

namespace {

using Json = nlohmann::json;

// The fixed time handed to read(). Its digits are the suffix of kAside, so the two have to change
// together; minutes and seconds stay at DateTime's defaults, which must be zero for the suffix to
// fit.
DateTime noon() {
  DateTime at;
  at.year = 2026, at.month = 5, at.day = 17, at.hour = 12;
  return at;
}
constexpr const char* kAside = "KEY_MATCH.corrupt.20260517-120000";

// Four bot seats playing through the match record and the default bot.
struct BotTable : Table {
  explicit BotTable(std::uint64_t seed) {
    random.seed(seed);
    game.setBot(&defaultBot());
  }
};

// Every event and each seat's final points, total and place, over `matches` matches on one
// record. Before each step (a deal or a bot's move) whose number is in `hops` the match goes
// into the store and on from a fresh record read back from it.
std::vector<std::string> playSeries(std::uint64_t seed, int matches, const std::set<int>& hops) {
  MemoryPrefs prefs;
  // Nothing here draws from this source: its state is only a payload that the save has to bring
  // back unchanged.
  Random tableRandom(seed * 31);
  // Held by pointer because a hop throws the whole table away and goes on with another.
  auto table = std::make_unique<BotTable>(seed);
  std::vector<std::string> transcript;
  int step = 0;
  auto hopIfDue = [&] {
    // The step is counted whether or not a hop is due, so a number in `hops` names the same moment
    // in the match however many hops came before. From here on `step` is one further: the hop at
    // step 3 sees 4 and stores the source's state, the hop at step 4 sees 5 and stores none.
    if (!hops.count(step++)) return;
    // The table's own source, or none when the record's serves it, and a board as drawn.
    MatchSave written{table->game.saveMatch(), std::nullopt, {3, -1, 0, -2}, {{"Two", "One", 4}}};
    if (step % 2 == 0) written.tableRandom = tableRandom.state();
    MatchStore::write(prefs, written);
    // The old table's events are gathered before it is destroyed. The new one starts its own list,
    // and restoring must add nothing to it, or the transcripts would differ.
    transcript.insert(transcript.end(), table->events.lines.begin(), table->events.lines.end());
    // The new record starts from another seed, so later deals can agree only if the save carried
    // the random state.
    table = std::make_unique<BotTable>(seed + 1000);
    const std::optional<MatchSave> read = MatchStore::read(prefs, table->game, noon());
    // ASSERT_ macros need a function returning void, which this lambda is and playSeries is not. A
    // failure leaves only the lambda: the test is marked failed, but the series runs on.
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, written) << "the text lost a field";
    ASSERT_FALSE(table->game.restoreMatch(read->match));
  };
  for (int match = 0; match < matches; ++match) {
    // This hop falls between matches, with none in play; at step 0 it saves a record that has not
    // dealt yet.
    hopIfDue();
    table->game.startGame();
    // The cap of 500 moves turns a match that never ends into a failed expectation instead of a
    // hang.
    for (int moves = 0; table->game.isPlaying && moves < 500; ++moves) {
      hopIfDue();
      table->game.processForBot(table->game.waitForPlayer);
    }
    EXPECT_FALSE(table->game.isPlaying) << "match " << match << " never ended";
  }
  transcript.insert(transcript.end(), table->events.lines.begin(), table->events.lines.end());
  for (std::size_t i = 0; i < table->game.players.size(); ++i) {
    const TLPlayer& seat = *table->game.seat(i);
    transcript.push_back(seat.name + " point " + std::to_string(seat.point) + " total " +
                         std::to_string(seat.total) + " rank " + std::to_string(seat.rank));
  }
  return transcript;
}

TEST(MatchStore, SeededMatchesRestoredAtRandomMovesEndExactlyAsUninterrupted) {
  Random hopPicker(77);
  int kills = 0;
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    const std::vector<std::string> uninterrupted = playSeries(seed, 3, {});
    for (const std::string& line : uninterrupted) kills += line.starts_with("kill ");
    std::set<int> hops;
    // The set drops repeated draws, so a seed may get fewer than eight hops, and a number beyond
    // the last step never comes due.
    for (int i = 0; i < 8; ++i) hops.insert(hopPicker.range(0, 150));
    EXPECT_EQ(playSeries(seed, 3, hops), uninterrupted) << "seed " << seed;
  }
  EXPECT_GT(kills, 0) << "no pig kill in these matches: the stake's save went untried";
}

// A stored text of a match in play, a few moves in.
std::string validText() {
  // The seed and the six moves are fixed, so the edits below always start from the same match. The
  // single pig kill on the board gives them a pigKills[0] to alter.
  BotTable table(5);
  table.game.startGame();
  for (int i = 0; i < 6; ++i) table.game.processForBot(table.game.waitForPlayer);
  return matchSaveToJson(
      {table.game.saveMatch(), Random(3).state(), {0, 0, 0, 0}, {{"Three", "Four", 8}}});
}

std::string edited(const std::function<void(Json&)>& edit) {
  // Parsing and dumping again keeps the text valid JSON, so a refusal comes from the checks on the
  // fields and not from the parser.
  Json json = Json::parse(validText());
  edit(json);
  return json.dump();
}

struct Corrupt {
  const char* what;
  // A function rather than a text, so building the list plays no matches; the save is made when
  // its case runs.
  std::function<std::string()> text;
  const char* problem;  // a fragment of the error line
};

const std::vector<Corrupt>& corruptSaves() {
  static const std::vector<Corrupt> all = {
      {"truncated JSON",
       [] {
         const std::string t = validText();
         return t.substr(0, t.size() / 2);
       },
       "not JSON"},
      {"no JSON at all", [] { return std::string("Chơi tiếp"); }, "not JSON"},
      {"a field missing", [] { return edited([](Json& j) { j["match"].erase("countBig"); }); },
       "\"countBig\" is missing"},
      {"a number where a list is",
       [] { return edited([](Json& j) { j["match"]["seats"][1]["hand"] = 7; }); },
       "\"hand\" is not a list"},
      {"a text where a flag is",
       [] { return edited([](Json& j) { j["match"]["isPlaying"] = "yes"; }); },
       "\"isPlaying\" is not true or false"},
      {"a fraction where a card is",
       [] { return edited([](Json& j) { j["match"]["cards"] = {1.5}; }); },
       "\"cards\" is not a whole number"},
      {"a seat that is not a name",
       [] { return edited([](Json& j) { j["match"]["waitForPlayer"] = 2; }); },
       "\"waitForPlayer\" is not a seat's name"},
      {"another version", [] { return edited([](Json& j) { j["version"] = 2; }); },
       "version 2, where this game reads 1"},
      {"an impossible hand",
       [] {
         // Seat 1 keeps the card too, so it lies in two hands while the field still has the right
         // type. Only a check of the match itself can notice.
         return edited([](Json& j) {
           j["match"]["seats"][0]["hand"].push_back(j["match"]["seats"][1]["hand"][0]);
         });
       },
       "and somewhere else too"},
      {"a turn that names no seat",
       [] { return edited([](Json& j) { j["match"]["waitForPlayer"] = "Năm"; }); },
       "the turn names \"Năm\", which is no seat"},
      {"a state no match reaches",
       [] { return edited([](Json& j) { j["match"]["pigKillInfo"]["multi"] = 2147483647; }); },
       "no match reaches it: the pig kill's multiplier is 2147483647, not 1"},
      {"a match in play with no free place",
       [] { return edited([](Json& j) { j["match"]["freeRanks"] = Json::array(); }); },
       "no match reaches it: the free places are []"},
      {"a board that is no list",
       [] { return edited([](Json& j) { j["table"]["boardPoints"] = "+3"; }); },
       "\"boardPoints\" is not a list"},
      {"a pig kill by no seat",
       [] { return edited([](Json& j) { j["table"]["pigKills"][0]["killer"] = "Năm"; }); },
       "a pig kill names \"Năm\", which is no seat"},
      {"a pig kill worth a text",
       [] { return edited([](Json& j) { j["table"]["pigKills"][0]["point"] = "8"; }); },
       "\"point\" is not a whole number"},
      {"a table source that is no source",
       [] { return edited([](Json& j) { j["table"]["random"]["engine"] = "1 2 3"; }); },
       "the table's random source's state cannot be read"},
  };
  return all;
}

TEST(MatchStore, ASaveThatCannotBeResumedIsKeptAsideAndTheGameStartsWithout) {
  for (const Corrupt& corrupt : corruptSaves()) {
    SCOPED_TRACE(corrupt.what);
    MemoryPrefs prefs;
    const std::string text = corrupt.text();
    prefs.setString(MatchStore::KEY_MATCH, text);
    Table table;
    // Capturing starts after the save was made, so log lines from playing that match do not count
    // towards the single line expected below.
    logging::Capture log;
    EXPECT_EQ(MatchStore::read(prefs, table.game, noon()), std::nullopt);
    EXPECT_FALSE(MatchStore::exists(prefs));
    EXPECT_EQ(prefs.getString(kAside), text);
    // Checked with ASSERT because the lines below index the list. A failure here ends the whole
    // test, leaving the later cases unplayed.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, logging::Level::Error);
    EXPECT_NE(log.lines()[0].text.find(corrupt.problem), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find(kAside), std::string::npos);
  }
}

TEST(MatchStore, ANumberUnderTheKeyIsKeptAsideAsANumber) {
  MemoryPrefs prefs;
  // The value has the wrong type for a save, and it must keep that type when moved: it is read
  // back below with getInt.
  prefs.setInt(MatchStore::KEY_MATCH, 3);
  Table table;
  logging::Capture log;
  EXPECT_EQ(MatchStore::read(prefs, table.game, noon()), std::nullopt);
  EXPECT_EQ(prefs.getInt(kAside), 3);
  EXPECT_TRUE(log.contains("cannot be resumed (not a text)"));
}

TEST(MatchStore, NoSaveReadsAsNothingQuietlyAndADiscardedOneIsGone) {
  MemoryPrefs prefs;
  Table table;
  logging::Capture log;
  EXPECT_EQ(MatchStore::read(prefs, table.game, noon()), std::nullopt);
  // A save with no table source and an empty board is still a save, so exists() has to see it.
  MatchStore::write(prefs, {table.game.saveMatch(), std::nullopt, {}, {}});
  EXPECT_TRUE(MatchStore::exists(prefs));
  MatchStore::discard(prefs);
  EXPECT_FALSE(MatchStore::exists(prefs));
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
