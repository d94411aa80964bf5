#pragma once

#include <cstdint>
#include <optional>

#include "base/random.h"
#include "bot/playout.h"

// The seat's best line on one guessed deal, searched move by move. Every other seat plays the
// default bot's choice, which is certain once the deal is known but for the coin against a pig;
// a coin keyed by the position settles that, so the seat's own plays and passes are the only
// branches, and near the end of a match there are few enough to try them all.
//
//   EndgameSearch endgame(seat, 0.01);
//   if (auto line = endgame.solve(match, dealSeed, 400)) use(line->value, line->won);
class EndgameSearch {
 public:
  EndgameSearch(int seat, double pointWeight) : seat_(seat), pointWeight_(pointWeight) {}

  struct Line {
    double value = 0;
    bool won = false;  // the line takes first place
  };

  // The value of the best line from `match`, which must be at the seat's turn: 1 for first
  // place plus `pointWeight` a point, as a playout scores it. Empty when it would take more
  // than `nodeLimit` of the seat's decisions. A line that goes out ends the search of the
  // position's other moves: among winning lines only the points differ.
  std::optional<Line> solve(const PlayoutMatch& match, std::uint64_t coinKey, int nodeLimit);
  // The seat's decisions the last solve() looked at, and the moves it made on the way (every
  // seat's), which is what its time goes into.
  int nodes() const { return nodes_; }
  int moves() const { return moves_; }

 private:
  // A source whose every draw follows from the key it is given, so a seat meets the same coin
  // in the same position whichever line led there.
  class KeyedCoin final : public Random {
   public:
    KeyedCoin() : Random(0) {}
    void key(std::uint64_t key) { key_ = key; }
    int range(int minInclusive, int maxExclusive) override;
    float range(float min, float max) override;

   private:
    std::uint64_t key_ = 0;
  };

  Line search(const PlayoutMatch& match);
  // The other seats' moves until the seat is to move again or the match is over; false when a
  // move could not be made.
  bool advance(PlayoutMatch& match);
  double value(const PlayoutMatch& match) const;

  int seat_;
  double pointWeight_;
  std::uint64_t coinKey_ = 0;
  int nodeLimit_ = 0;
  int nodes_ = 0;
  int moves_ = 0;
  bool cut_ = false;
  KeyedCoin coin_;
};
