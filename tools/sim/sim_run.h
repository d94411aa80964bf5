#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/log.h"
#include "sim/sim_table.h"

// Running many matches, on one thread or several, with results that depend on the seed only.
//
// The matches are cut into fixed blocks in match order (blockSize). Block b is played on a
// table of its own whose random source is seeded with blockSeed(seed, b), its matches in
// sequence on that one record (the block's first match under the 3 of spades rule). Threads
// take whole blocks, and the totals are added up in block order, so the number of threads
// changes how fast a run is, never what it finds. Matches are numbered from 1.
//
// With `rotate`, every deal is played four times in a row, the seats' kinds turned one seat
// further each time, from the same state of the record and the same shuffle; the record then
// goes on from the fourth match.
namespace sim {

inline constexpr std::int64_t kBlockSize = 1000;
// Strong bots take milliseconds a move: smaller blocks keep every thread busy.
inline constexpr std::int64_t kStrongBlockSize = 40;
inline constexpr int kRotations = kSeatCount;

std::uint64_t blockSeed(std::uint64_t seed, std::int64_t block);

struct SimOptions {
  std::int64_t matches = 200;
  std::uint64_t seed = 1;
  int threads = 1;
  SeatKinds bots = kAllDefault;
  bool rotate = false;
  int playouts = StrongBotOptions{}.playouts;  // per strong decision
  bool keepMatches = false;                    // SimResult::matches lists every match
};

// The command-line words for the kinds of bot: "default", "strong", "strong-1" (the strong
// bot's first generation), "own" (its playout policy alone), "strong-exact" (the strong bot
// with its tree's nodes as every move since the view, not shared by position), "plan" (the
// policy that plays by a plan of the whole hand, alone), "strong-plan" (the strong bot with
// that policy in its playouts) and "strong-count" (the strong bot with the same seeded count
// at every decision).
const char* kindName(BotKind kind);
std::optional<BotKind> kindNamed(const std::string& name);

std::int64_t blockSize(const SimOptions& options);
// The kinds seated in match `match` (from 1): the options' kinds, turned when rotating.
SeatKinds seatKinds(const SimOptions& options, std::int64_t match);

// What the seats of one kind of bot did, over every match it played.
struct KindTotals {
  std::int64_t seats = 0;   // seats played
  std::int64_t firsts = 0;  // first places and instant wins
  std::int64_t points = 0;
  std::int64_t pointSquares = 0;
  std::int64_t ranked = 0;  // seats of played-out matches, which rank every seat
  std::int64_t ranks = 0;
  std::int64_t rankSquares = 0;

  void add(bool first, int point, int rank);
  void merge(const KindTotals& other);
  bool operator==(const KindTotals&) const = default;
};

struct SimTotals {
  std::int64_t matches = 0;
  std::int64_t moves = 0;
  std::array<std::int64_t, kSeatCount> wins{};
  std::array<std::int64_t, kSeatCount> points{};
  std::int64_t instantWinMatches = 0;
  std::map<TLWhiteWinType, std::int64_t> instantWins;  // winning hands by kind
  std::int64_t pigKills = 0;
  std::int64_t pigKillPoints = 0;
  std::int64_t caught = 0;
  int longestMatchMoves = 0;
  std::int64_t longestMatch = 0;  // its number
  std::map<BotKind, KindTotals> kinds;
  std::int64_t strongPlayouts = 0;  // over every strong decision

  void add(const MatchOutcome& outcome, std::int64_t match);
  void merge(const SimTotals& other);
  bool operator==(const SimTotals&) const = default;
};

// One match's result per seat, as a run lists it for comparing two runs deal by deal.
struct MatchLine {
  std::int64_t match = 0;  // from 1
  std::int64_t deal = 0;   // from 1: the four rotations of a deal share it; else the match
  SeatKinds kinds = kAllDefault;
  std::array<int, kSeatCount> ranks{};  // 0 after an instant win
  std::array<int, kSeatCount> points{};
  std::array<bool, kSeatCount> won{};  // first place, or an instant win
  bool operator==(const MatchLine&) const = default;
};
// The deal a match plays: with `rotate` its four rotations play one deal.
std::int64_t dealOf(const SimOptions& options, std::int64_t match);

struct FoundViolation {
  std::int64_t match = 0;
  std::string what;
};

struct SimResult {
  SimOptions options;
  SimTotals totals;  // the matches before the violation, if one was found
  double seconds = 0;
  double strongSeconds = 0;                 // in strong decisions, over every thread
  std::optional<FoundViolation> violation;  // the first, in match order
  std::vector<MatchLine> matches;           // in match order, with SimOptions::keepMatches
};

SimResult runSimulation(const SimOptions& options);

// Plays the history of the block that holds match `match` with the log off, then that match
// with the log at `level`, and returns its outcome. Empty when `match` is not a match number.
std::optional<MatchOutcome> replayMatch(const SimOptions& options, std::int64_t match,
                                        logging::Level level);

}  // namespace sim
