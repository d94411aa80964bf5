#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "bot/bot_move.h"
#include "rules/card_mask.h"
#include "rules/public_view.h"

class EndgameSearch;
class Random;

// A match carried on from a view with every hand known (one guess at the hidden ones), played
// by the rules of the match record: turn order and rounds, forced plays, pig kills and the
// settlement of the first seat out. It keeps no log, calls no listener and touches nothing
// shared, so searches may run it on any thread. TLGame stays the one referee of real matches;
// a test plays both side by side. Hands are masks (rules/card_mask.h), so a playout's moves
// build no lists.
class PlayoutMatch {
 public:
  // No deal seats more: each seat holds a quarter of the deck.
  static constexpr int kMaxSeats = cards::kDeckSize / cards::kHandSize;

  // `hands` holds every seat's cards in seat order (at most kMaxSeats), each card once.
  PlayoutMatch(const PublicView& view, const std::vector<std::vector<int>>& hands);

  // A play or a pass by the seat to move, as logicMakeMove takes it: a pass while leading or
  // before the first play plays the lowest card. False, changing nothing, when the match would
  // refuse the move.
  bool apply(const BotMove& move);
  // The same for a play as a mask, 0 for a pass.
  bool applyPlay(cards::Mask play);
  // Lets every seat play the default bot's choice until a seat goes out (or `maxMoves` more
  // moves have been made, which ends nothing: over() stays false). `sharpSeat`, if any, plays
  // its whole hand at once whenever the match takes it, where the default bot would keep
  // such a play for last.
  void playOut(Random& random, int maxMoves, int sharpSeat = -1);
  // From now on `seat` plays its moves in play-outs by bot/own_policy.h, from what it could
  // know (the cards out of its sight, not who holds them), instead of the default bot's rule.
  // Any number of seats may.
  // With `plan`, by its plan of the whole hand (OwnSituation::plan).
  void playByPolicy(int seat, bool plan = false) {
    policySeats_ |= std::uint32_t{1} << seat;
    if (plan) planSeats_ |= std::uint32_t{1} << seat;
  }
  // One move of that play-out; false when it could not be made.
  bool step(Random& random, int sharpSeat = -1) { return applyPlay(nextPlay(random, sharpSeat)); }
  // The move the seat to move makes in a play-out.
  BotMove nextMove(Random& random, int sharpSeat = -1) const {
    return BotMove{cards::listOf(nextPlay(random, sharpSeat))};
  }
  // The same as a mask, 0 for a pass.
  cards::Mask nextPlay(Random& random, int sharpSeat = -1) const;

  // Would the match take this play (sorted) from the seat to move?
  bool accepts(const std::vector<int>& cards) const;
  // The same for a play as a mask (not 0).
  bool acceptsPlay(cards::Mask play) const;
  // The seat to move may pass: it neither leads nor makes the match's first play.
  bool mayPass() const { return !table_.empty() && !firstBlood_; }

  bool over() const { return winner_ >= 0; }
  int winner() const { return winner_; }  // -1 until the match is over
  int toMove() const { return toMove_; }
  const std::array<int, kMaxSeats>& points() const { return points_; }
  std::vector<int> hand(int seat) const { return cards::listOf(handMask(seat)); }
  cards::Mask handMask(int seat) const { return hands_[static_cast<std::size_t>(seat)]; }
  int cardCount(int seat) const { return cards::countOf(handMask(seat)); }
  const std::vector<int>& table() const { return table_; }
  bool passed(int seat) const { return passed_[static_cast<std::size_t>(seat)]; }

  int seatCount() const { return seatCount_; }

 private:
  void play(cards::Mask cards);
  void pass();
  int nextSeat(int current) const;
  void newRound();
  void updateStake(cards::Mask cards);
  void settleStake();
  void finish();
  cards::Mask policyPlay(Random& random) const;

  int seatCount_ = 0;
  std::array<cards::Mask, kMaxSeats> hands_{};
  std::vector<int> table_;
  // table_ as the plays weighed against it see it, kept beside it.
  TLUtils::TableToBeat toBeat_;
  std::array<bool, kMaxSeats> passed_{};
  std::array<int, kMaxSeats> points_{};
  int toMove_ = -1;
  int lastStander_ = -1;
  bool firstBlood_ = false;
  bool isLastFirstBlood_ = false;
  int minCard_ = 0;
  PublicStake stake_;
  int winner_ = -1;
  std::uint32_t policySeats_ = 0;  // bit s: seat s plays by the policy
  std::uint32_t planSeats_ = 0;    // bit s: ... by its plan
};

// How a search plays a guessed deal to its end for `seat`, and what it scores.
struct RolloutSettings {
  int seat = 0;
  double pointWeight = 0.01;  // a point's worth beside a first place
  // With this many cards or fewer at its turn, the seat's line is searched exactly, once; 0
  // never.
  int endgameCards = 0;
  int endgameNodes = 300;
};

struct RolloutResult {
  double value = 0;      // 1 for first place plus pointWeight a point
  bool won = false;      // the seat took first place
  int endgameMoves = 0;  // the moves the endgame search made, what it cost beyond the playout
};

// Plays `match` out: every seat by its playout rule, the seat going out whenever it can, and
// with few cards left at its turn its own line on this deal searched exactly by `endgame` (its
// coins keyed by `seed`), once: a line too long for the search now stays too long. A match
// that does not end within a bound no real match comes near is scored as it stands.
RolloutResult rollOut(PlayoutMatch& match, Random& random, std::uint64_t seed,
                      const RolloutSettings& settings, EndgameSearch& endgame);
