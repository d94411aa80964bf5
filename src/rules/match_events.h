#pragma once

#include <vector>

class TLPlayer;

// What a match tells the outside world. The table's controller implements it; a match runs
// with no listener at all (the simulator, tests). Every member is empty by default.
class MatchEvents {
 public:
  virtual ~MatchEvents() = default;

  virtual void OnCombatSuccess(TLPlayer* /*player*/, const std::vector<int>& /*cards*/) {}
  virtual void OnPassTurnSuccess(TLPlayer* /*player*/) {}
  virtual void OnNewRound() {}
  virtual void OnEndTurn(TLPlayer* /*player*/) {}
  virtual void OnDeadSuccess(TLPlayer* /*player*/) {}
  virtual void OnWin(TLPlayer* /*player*/) {}
  virtual void OnKillPig(TLPlayer* /*killer*/, TLPlayer* /*victim*/, int /*point*/) {}
  virtual void OnEndGame() {}
  // A seat's turn begins; isNewRound is true when it leads (the table is empty).
  virtual void OnTurn(TLPlayer* /*player*/, bool /*isNewRound*/) {}
  // The record has run an accepted move or a deal to its end (turn order, a new round, the
  // settlement included) and is whole again: the moment to save it. The events above come in
  // the middle of a move, before the record has finished changing.
  virtual void OnRecordSettled() {}
};
