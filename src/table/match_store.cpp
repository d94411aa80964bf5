/*
 * Turns a MatchSave into JSON text and back, and keeps that text under one preference key. The
 * field readers check kind and range and throw BadField, which readMatchSave catches and hands
 * back as a problem text, so a save is either complete or absent. MatchStore::read then holds a
 * well-formed save against the running game before giving it out, and moves one that fails aside.
 * The writing half and the reading half share their key names by hand, so a field added to one has
 * to be added to the other.
 */
#include "table/match_store.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "base/clock.h"
#include "base/log.h"
#include "base/prefs.h"
#include "profile/json_fields.h"
#include "rules/tl_game.h"

namespace {

using Json = nlohmann::ordered_json;

// A field that is missing or of another kind than written: the whole text is refused.
class BadField : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reading

const Json& member(const Json& object, const char* name) {
  // Tested first so that the message tells a wrong parent from a missing field. The reference
  // returned points into the parsed tree, which has to outlive it.
  if (!object.is_object()) throw BadField(fmt::format("\"{}\" is not inside an object", name));
  const auto found = object.find(name);
  if (found == object.end()) throw BadField(fmt::format("\"{}\" is missing", name));
  return *found;
}

bool boolField(const Json& object, const char* name) {
  const Json& value = member(object, name);
  if (!value.is_boolean()) throw BadField(fmt::format("\"{}\" is not true or false", name));
  return value.get<bool>();
}

// Takes integers only: 3 passes, while 3.0 is parsed as a floating-point number and is refused.
int wholeNumber(const Json& value, const char* name) {
  if (!value.is_number_integer()) throw BadField(fmt::format("\"{}\" is not a whole number", name));
  constexpr auto kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  // The two kinds of stored integer are compared separately. Read as signed, 18446744073709551615
  // would become -1 and pass for an int; compared as unsigned it is above kMax and is refused.
  const bool inRange = value.is_number_unsigned()
                           ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                           : value.get<std::int64_t>() >= kMin && value.get<std::int64_t>() <= kMax;
  if (!inRange) throw BadField(fmt::format("\"{}\" is out of range", name));
  return static_cast<int>(value.get<std::int64_t>());
}

int intField(const Json& object, const char* name) {
  return wholeNumber(member(object, name), name);
}

// Whole numbers are accepted here as well, so both 5 and 5.0 read as 5.
float floatField(const Json& object, const char* name) {
  const Json& value = member(object, name);
  if (!value.is_number()) throw BadField(fmt::format("\"{}\" is not a number", name));
  return value.get<float>();
}

std::string textField(const Json& object, const char* name) {
  const Json& value = member(object, name);
  if (!value.is_string()) throw BadField(fmt::format("\"{}\" is not a text", name));
  return value.get<std::string>();
}

const Json& listField(const Json& object, const char* name) {
  const Json& value = member(object, name);
  if (!value.is_array()) throw BadField(fmt::format("\"{}\" is not a list", name));
  return value;
}

// One bad entry refuses the whole list rather than being skipped, since a shortened hand or pile
// would be a different match. An empty list is accepted.
std::vector<int> intsField(const Json& object, const char* name) {
  std::vector<int> list;
  for (const Json& entry : listField(object, name)) list.push_back(wholeNumber(entry, name));
  return list;
}

std::vector<std::string> namesField(const Json& object, const char* name) {
  std::vector<std::string> list;
  for (const Json& entry : listField(object, name)) {
    if (!entry.is_string())
      throw BadField(fmt::format("\"{}\" holds a name that is not a text", name));
    list.push_back(entry.get<std::string>());
  }
  return list;
}

// Null stands for no seat, and is not the same as a missing key, which member() still refuses.
// Whether the name belongs to a seat is not looked at here.
SeatName seatField(const Json& object, const char* name) {
  const Json& value = member(object, name);
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) throw BadField(fmt::format("\"{}\" is not a seat's name", name));
  return value.get<std::string>();
}

RandomState randomField(const Json& object, const char* name) {
  const Json& value = member(object, name);
  const Json& seed = member(value, "seed");
  // The seed uses all 64 bits, so it does not go through wholeNumber, which stops at int. The
  // parser marks integers without a minus sign as unsigned; -1 and 1.5 are refused.
  if (!seed.is_number_unsigned()) throw BadField(fmt::format("\"{}\" has no seed", name));
  return {seed.get<std::uint64_t>(), textField(value, "engine")};
}

// The values fill SavedSeat by position, so their order has to follow its members. A braced list
// is evaluated from left to right, so the first bad field is the one reported.
SavedSeat seatRecord(const Json& object) {
  return {textField(object, "name"),   intsField(object, "hand"),
          intField(object, "point"),   intField(object, "total"),
          intField(object, "rank"),    boolField(object, "isBanneds"),
          boolField(object, "isDead"), boolField(object, "isCardTest")};
}

// Checks the shape of the record only: every key matchJson writes must be there with the right
// kind. Whether the values make sense for the table is left to problemWith, called in
// MatchStore::read.
SavedMatch matchRecord(const Json& object) {
  SavedMatch match;
  for (const Json& seat : listField(object, "seats")) match.seats.push_back(seatRecord(seat));
  match.cards = intsField(object, "cards");
  match.isPlaying = boolField(object, "isPlaying");
  match.waitForPlayer = seatField(object, "waitForPlayer");
  match.firstBlood = boolField(object, "firstBlood");
  match.forceDuel = boolField(object, "forceDuel");
  match.minCard = intField(object, "minCard");
  match.currentCard = intsField(object, "currentCard");
  const Json& kill = member(object, "pigKillInfo");
  // Filled by position too: swapping two entries of the same type, such as victim and killer,
  // would compile and mix them up.
  match.pigKillInfo = {seatField(kill, "victim"),   seatField(kill, "killer"),
                       floatField(kill, "pigBase"), floatField(kill, "cacheBase"),
                       intField(kill, "multi"),     boolField(kill, "isActive")};
  match.lastStandPlayer = seatField(object, "lastStandPlayer");
  match.lastTurn = seatField(object, "lastTurn");
  match.freeRanks = intsField(object, "freeRanks");
  match.lastRank = namesField(object, "lastRank");
  match.ranks = namesField(object, "ranks");
  match.cardWin = intsField(object, "cardWin");
  match.isLastFirstBlood = boolField(object, "isLastFirstBlood");
  match.countBig = intField(object, "countBig");
  for (const Json& move : listField(object, "history"))
    match.history.push_back({intField(move, "seat"), intsField(move, "cards")});
  // Read as a signed int so that a negative value can be seen. Cast straight to std::size_t, -1
  // would become the largest index there is.
  const int roundStart = intField(object, "roundStart");
  if (roundStart < 0) throw BadField("\"roundStart\" is below 0");
  match.roundStart = static_cast<std::size_t>(roundStart);
  match.random = randomField(object, "random");
  return match;
}

// Writing

Json seatName(const SeatName& name) { return name ? Json(*name) : Json(nullptr); }

// The list of name and value pairs becomes a JSON object, the form randomField reads back.
Json randomJson(const RandomState& state) {
  return {{"seed", state.seed}, {"engine", state.engine}};
}

Json matchJson(const SavedMatch& match) {
  // Started as an explicit array because a default Json value is null: with no entries it would be
  // written as null, and listField would refuse it on reading. The same holds for the history and
  // the pig kills.
  Json seats = Json::array();
  for (const SavedSeat& seat : match.seats) {
    seats.push_back({{"name", seat.name},
                     {"hand", seat.hand},
                     {"point", seat.point},
                     {"total", seat.total},
                     {"rank", seat.rank},
                     {"isBanneds", seat.isBanneds},
                     {"isDead", seat.isDead},
                     {"isCardTest", seat.isCardTest}});
  }
  Json history = Json::array();
  for (const PublicMove& move : match.history)
    history.push_back({{"seat", move.seat}, {"cards", move.cards}});
  const SavedPigKill& kill = match.pigKillInfo;
  // These keys have to match the ones matchRecord asks for, letter by letter. Adding, renaming or
  // dropping one changes the format, and saves already stored are then refused or lose that value,
  // so kVersion should change with it.
  return {{"seats", seats},
          {"cards", match.cards},
          {"isPlaying", match.isPlaying},
          {"waitForPlayer", seatName(match.waitForPlayer)},
          {"firstBlood", match.firstBlood},
          {"forceDuel", match.forceDuel},
          {"minCard", match.minCard},
          {"currentCard", match.currentCard},
          {"pigKillInfo",
           {{"victim", seatName(kill.victim)},
            {"killer", seatName(kill.killer)},
            {"pigBase", kill.pigBase},
            {"cacheBase", kill.cacheBase},
            {"multi", kill.multi},
            {"isActive", kill.isActive}}},
          {"lastStandPlayer", seatName(match.lastStandPlayer)},
          {"lastTurn", seatName(match.lastTurn)},
          {"freeRanks", match.freeRanks},
          {"lastRank", match.lastRank},
          {"ranks", match.ranks},
          {"cardWin", match.cardWin},
          {"isLastFirstBlood", match.isLastFirstBlood},
          {"countBig", match.countBig},
          {"history", history},
          {"roundStart", match.roundStart},
          {"random", randomJson(match.random)}};
}

// The first name in `kills` that is no seat of `game`.
std::optional<std::string> pigKillStranger(const std::vector<MatchResult::PigKill>& kills,
                                           const TLGame& game) {
  // Seats are matched by name. The killer is tested before the victim, so when both are unknown
  // the killer is the one named.
  const auto isSeat = [&](const std::string& name) { return game.getTLPlayer(name) != nullptr; };
  for (const MatchResult::PigKill& kill : kills) {
    if (!isSeat(kill.killer)) return kill.killer;
    if (!isSeat(kill.victim)) return kill.victim;
  }
  return std::nullopt;
}

}  // namespace

std::string matchSaveToJson(const MatchSave& save) {
  Json pigKills = Json::array();
  for (const MatchResult::PigKill& kill : save.pigKills)
    pigKills.push_back({{"killer", kill.killer}, {"victim", kill.victim}, {"point", kill.point}});
  // A missing table source is written as null, not left out, because the reader insists on the
  // key.
  const Json table = {{"random", save.tableRandom ? randomJson(*save.tableRandom) : Json(nullptr)},
                      {"boardPoints", save.boardPoints},
                      {"pigKills", pigKills}};
  const Json text = {
      {"version", MatchStore::kVersion}, {"match", matchJson(save.match)}, {"table", table}};
  return text.dump();
}

MatchSaveReading readMatchSave(const std::string& text) {
  MatchSaveReading reading;
  // On failure the parser's reason goes straight into reading.problem, so returning at once still
  // tells the caller what was wrong.
  const std::optional<Json> parsed = json_fields::object<Json>(text, reading.problem);
  if (!parsed) return reading;
  const Json& json = *parsed;
  try {
    // The version is read before anything else, so a text in another format is reported as such
    // and not as a missing field. The match must be exact: with kVersion at 1, a text of version 2
    // gives "version 2, where this game reads 1".
    const int version = intField(json, "version");
    if (version != MatchStore::kVersion) {
      reading.problem =
          fmt::format("version {}, where this game reads {}", version, MatchStore::kVersion);
      return reading;
    }
    // Filled as a local and moved into the result only after the last field is read, so a throw
    // halfway leaves reading.save empty.
    MatchSave save;
    save.match = matchRecord(member(json, "match"));
    const Json& table = member(json, "table");
    if (!member(table, "random").is_null()) save.tableRandom = randomField(table, "random");
    save.boardPoints = intsField(table, "boardPoints");
    for (const Json& kill : listField(table, "pigKills")) {
      save.pigKills.push_back(
          {textField(kill, "killer"), textField(kill, "victim"), intField(kill, "point")});
    }
    reading.save = std::move(save);
  } catch (const BadField& bad) {
    reading.problem = bad.what();
  } catch (const nlohmann::json::exception& bad) {
    // Errors raised by the JSON library itself end as a problem text as well, like a BadField.
    reading.problem = bad.what();
  }
  return reading;
}

namespace MatchStore {

void write(Prefs& prefs, const MatchSave& save) {
  prefs.setString(KEY_MATCH, matchSaveToJson(save));
}

// Tells only that something is stored; read() may still refuse it and return none.
bool exists(const Prefs& prefs) { return prefs.hasKey(KEY_MATCH); }

// A save that fits is returned and stays stored, so it can be read again until write() replaces it
// or discard() removes it. The game is only compared with, never changed; restoring the match is
// up to the caller.
std::optional<MatchSave> read(Prefs& prefs, const TLGame& game, const DateTime& now) {
  if (!prefs.hasKey(KEY_MATCH)) return std::nullopt;
  std::string problem;
  MatchSaveReading reading;
  if (const std::optional<std::string> text = storedText(prefs, KEY_MATCH)) {
    reading = readMatchSave(*text);
    problem = reading.problem;
  } else {
    problem = "not a text";
  }
  if (reading.save) {
    // The checks run in order and the first failure gives the reason. The probe's own seed does
    // not matter: it is a throwaway source that shows whether the saved state can be restored,
    // before the caller relies on it.
    if (std::optional<std::string> unfit = problemWith(reading.save->match, game))
      problem = *unfit;
    else if (Random probe(0);
             reading.save->tableRandom && !probe.restore(*reading.save->tableRandom))
      problem = "the table's random source's state cannot be read";
    else if (std::optional<std::string> stranger = pigKillStranger(reading.save->pigKills, game))
      problem = fmt::format("a pig kill names \"{}\", which is no seat", *stranger);
    else
      return reading.save;
  }
  const PrefsBatch batch(prefs);
  // The copy has to be made before the key is deleted, or there would be nothing left to keep.
  // Without the delete, exists() would go on reporting a match and the next read would refuse the
  // same text again.
  const std::string aside = keepAside(prefs, KEY_MATCH, now);
  prefs.deleteKey(KEY_MATCH);
  logging::error(
      "The saved match \"{}\" cannot be resumed ({}); kept it as \"{}\" and start "
      "without a match to resume",
      KEY_MATCH, problem, aside);
  return std::nullopt;
}

void discard(Prefs& prefs) { prefs.deleteKey(KEY_MATCH); }

}  // namespace MatchStore
