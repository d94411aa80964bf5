#pragma once

#include <array>
#include <cstdint>

#include "base/random.h"
#include "bot/bot_kinds.h"
#include "rules/tl_game.h"
#include "sim/match_audit.h"

namespace sim {

inline constexpr int kSeatCount = 4;
// A match that has not ended after this many accepted moves is taken to be stuck.
inline constexpr int kMaxMovesPerMatch = 500;

// The kind of bot in each seat, in seat order.
using SeatKinds = std::array<BotKind, kSeatCount>;
inline constexpr SeatKinds kAllDefault = {BotKind::Default, BotKind::Default, BotKind::Default,
                                          BotKind::Default};

// What one match did, as the simulator totals it.
struct MatchOutcome {
  int moves = 0;
  bool instantWin = false;
  std::array<int, kSeatCount> points{};
  std::array<bool, kSeatCount> won{};  // first place, or an instant win
  std::array<TLWhiteWinType, kSeatCount> instantKinds{};
  int pigKills = 0;
  int pigKillPoints = 0;
  int caught = 0;
  SeatKinds kinds = kAllDefault;
  std::array<int, kSeatCount> ranks{};  // 1 to 4 in a played-out match; 0 after an instant win
  std::int64_t strongPlayouts = 0;      // over every strong seat's decisions
  double strongSeconds = 0;             // what those decisions took on the table's thread
  Violation violation;
};

// How the strong seats of a match play.
struct StrongPlay {
  int playouts = StrongBotOptions{}.playouts;
  std::uint64_t seed = 0;  // every strong decision of the match is seeded from it
};

// The bot of each seat of a match, as the match record calls it: the default bot until a
// match seats other kinds.
class SeatedBots : public MatchBot {
 public:
  void seat(const SeatKinds& kinds, const StrongPlay& strong);
  void moveFor(TLGame& game, TLPlayer& seat) override;
  // The strong seats' playouts and search time since they were seated.
  std::int64_t strongPlayouts() const;
  double strongSeconds() const;

 private:
  std::array<std::unique_ptr<MatchBot>, kSeatCount> bots_;
};

// One table with four bot seats and its own random source, set up as the table's controller
// sets it up (stake 100, timeout 10, seats "One" to "Four"). Its match record is reused from
// match to match: the first match is played under the 3 of spades rule, each later one is
// led by the previous winner. Each match seats the kinds of bot it is given.
class SimTable {
 public:
  explicit SimTable(std::uint64_t seed);
  SimTable(const SimTable&) = delete;
  SimTable& operator=(const SimTable&) = delete;

  // Deals and plays one match to its end, checking the record after every bot move and at
  // the end; a broken check ends the match early with the violation filled in.
  MatchOutcome playMatch(const SeatKinds& kinds = kAllDefault, const StrongPlay& strong = {});
  // Only the deal of the next match; true when it starts play (no instant win).
  bool deal();

  // What a match hands on to the next on this record: the 3 of spades rule and the finishing
  // order that picks the next first player. Restoring it, with the random source reseeded,
  // deals and starts the same match again.
  struct Carry {
    bool isLastFirstBlood = true;
    bool firstBlood = true;
    std::vector<VNPlayer*> ranks;
  };
  Carry carry() const { return {game_.isLastFirstBlood, game_.firstBlood, game_.ranks}; }
  void restore(const Carry& carry);
  void reseed(std::uint64_t seed) { random_.seed(seed); }

  TLGame& game() { return game_; }
  const MatchAudit& audit() const { return audit_; }

 private:
  void playOut(MatchOutcome& outcome);
  void settle(MatchOutcome& outcome, const std::vector<TLWhiteWinType>& kinds);

  TLGame game_{100, 10};
  Random random_;
  MatchAudit audit_;
  SeatedBots bots_;
};

}  // namespace sim
