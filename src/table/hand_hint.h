#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "bot/strong_bot_worker.h"
#include "engine/behaviour.h"
#include "engine/button.h"
#include "engine/sequence.h"

class CardInHand;
class TLController;
class TLGame;
class TLPlayer;

// The hint ("Gợi ý", key H) in the user's turn: selects in the hand a play the match would take
// now, the strong bot's choice first; pressed again in the same turn, the next of the other
// plays the match takes, from low to high, round and round (hint_plays.h). With nothing to
// play it says so and leaves the selection empty. The selection goes through the hand's own
// taps, so each card rises, sounds and lights Play as a tap does.
//
// The strong bot searches on a worker thread of the hint's own, as the bots' does (see
// TLController); the hint shows when it answers, a tenth of a second or so.
class HandHint : public Behaviour {
 public:
  Ref<Button> btHint;
  Ref<CardInHand> hand;          // where the offered play is raised
  Ref<TLController> controller;  // the match whose turn it is

  void OnClickHint();

  // The plays offered in this turn, in order, and the one shown; empty before the first press.
  const std::vector<std::vector<int>>& offered() const { return plays_; }
  bool searching() const { return searching_; }

 private:
  struct Turn {
    std::uint64_t generation = 0;
    std::size_t moveNumber = 0;
    bool operator==(const Turn&) const = default;
  };

  Sequence awaitSearch(Turn turn, PublicView view);
  void show(std::size_t index);
  void select(const std::vector<int>& play);

  std::unique_ptr<StrongBotWorker> worker_;
  std::optional<Turn> turn_;
  std::vector<std::vector<int>> plays_;
  std::size_t shown_ = 0;
  bool searching_ = false;
};
