#pragma once

#include <cstdint>
#include <vector>

#include "rules/match_events.h"
#include "rules/match_invariants.h"
#include "rules/tl_game.h"

// Watching a match from outside: what the match record reported through its listener. The
// simulator and the move fuzzer share it.
namespace sim {

// Counts what a match reports through its listener. Call beginDeal() before every deal so
// that the plays of one match are told apart from the next.
class MatchAudit : public MatchEvents {
 public:
  void beginDeal();

  void OnCombatSuccess(TLPlayer* player, const std::vector<int>& cards) override;
  void OnPassTurnSuccess(TLPlayer* player) override;
  void OnDeadSuccess(TLPlayer* player) override;
  void OnWin(TLPlayer* player) override;
  void OnKillPig(TLPlayer* killer, TLPlayer* victim, int point) override;

  // Every card played since the deal, in play order.
  const std::vector<int>& played() const { return played_; }
  // Moves with every change of played(), and only grows: only beginDeal and OnCombatSuccess
  // change the list, and both move it.
  std::uint64_t playedChanges() const { return playedChanges_; }
  // Accepted plays and passes since the deal.
  int moves() const { return moves_; }
  int pigKills() const { return pigKills_; }
  int pigKillPoints() const { return pigKillPoints_; }
  int caught() const { return caught_; }
  int wins() const { return wins_; }

 private:
  std::vector<int> played_;
  std::uint64_t playedChanges_ = 0;
  int moves_ = 0;
  int pigKills_ = 0;
  int pigKillPoints_ = 0;
  int caught_ = 0;
  int wins_ = 0;
};

// The checks on the record itself live with the rules (rules/match_invariants.h), where the
// loader of a saved match uses them too.
using invariants::Violation;

}  // namespace sim
