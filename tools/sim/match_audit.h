#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "rules/match_events.h"
#include "rules/tl_game.h"

// Watching a match from outside: what the match record reported, and the checks that its state
// still makes sense. The simulator and the move fuzzer share them.
namespace sim {

// What is wrong with a match, in one line; none when everything holds.
using Violation = std::optional<std::string>;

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
  // Accepted plays and passes since the deal.
  int moves() const { return moves_; }
  int pigKills() const { return pigKills_; }
  int pigKillPoints() const { return pigKillPoints_; }
  int caught() const { return caught_; }
  int wins() const { return wins_; }

 private:
  std::vector<int> played_;
  int moves_ = 0;
  int pigKills_ = 0;
  int pigKillPoints_ = 0;
  int caught_ = 0;
  int wins_ = 0;
};

// The instant-win kind of every seat's hand as the deal judged it. `firstMatchRule` is the
// value `isLastFirstBlood` had at the deal (an instant win sets it again afterwards).
std::vector<TLWhiteWinType> instantWinKinds(TLGame& game, bool firstMatchRule);

// Checks on the match record
// Hands plus the cards played since the deal are the 52 ids, each once; hands are sorted.
Violation checkCardsConserved(const TLGame& game, const std::vector<int>& played);
// While a match plays: the turn is with a seat that holds cards, the table holds a real
// combination exactly when a round is under way, nobody is ranked, points sum to zero.
Violation checkInPlay(const TLGame& game);
// After a settlement: out of play, every seat ranked 1..4 with one first place that holds no
// card, and the points add up to the winner's 3 less two points for every card left.
Violation checkSettled(const TLGame& game);
// After an instant win: nobody ranked, points sum to zero, winners gained and the rest lost.
Violation checkInstantWin(const TLGame& game, const std::vector<TLWhiteWinType>& kinds);

}  // namespace sim
