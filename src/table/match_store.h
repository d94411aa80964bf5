#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/random.h"
#include "rules/saved_match.h"
#include "table/match_result.h"

class Prefs;
class TLGame;
struct DateTime;

// What the table keeps of the match it is playing: the whole match record, the table's own
// source of chance (the bots' thinking times, the voice lines) when it is not the record's, the
// score board's points column as it was last drawn, and the pig kills paid so far in the match
// (its result, told when it is settled, counts them).
struct MatchSave {
  SavedMatch match;
  std::optional<RandomState> tableRandom;  // none: the record's source serves the table too
  std::vector<int> boardPoints;            // seat order
  std::vector<MatchResult::PigKill> pigKills;
  bool operator==(const MatchSave&) const = default;
};

// The save as one JSON text with its format's version, and back. Reading says what is wrong
// with a text it cannot take (not JSON, a field missing or of the wrong type, another version).
std::string matchSaveToJson(const MatchSave& save);
struct MatchSaveReading {
  std::optional<MatchSave> save;
  std::string problem;  // set when `save` is none
};
MatchSaveReading readMatchSave(const std::string& text);

// "KEY_MATCH" in the preference store: the match in progress, so that quitting, a crash or a
// kill loses nothing. It is written whole, in one write, after the deal and after every accepted
// move; between matches it holds the totals and the previous places. A stored save that cannot
// be read, or that does not fit the table's record, is kept aside under
// "KEY_MATCH.corrupt.<time>" and removed, with an error line: the game then starts with no
// match to resume.
//
//   MatchStore::write(prefs, {game.saveMatch(), std::nullopt, {0, 0, 0, 0}, {}});
//   if (std::optional<MatchSave> saved = MatchStore::read(prefs, game, clock.now())) ...
namespace MatchStore {

inline constexpr const char* KEY_MATCH = "KEY_MATCH";
inline constexpr int kVersion = 1;

void write(Prefs& prefs, const MatchSave& save);
bool exists(const Prefs& prefs);
// The stored save when there is one and it fits `game`; none otherwise.
std::optional<MatchSave> read(Prefs& prefs, const TLGame& game, const DateTime& now);
void discard(Prefs& prefs);

}  // namespace MatchStore
