#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/random.h"
#include "bot/bot_move.h"
#include "bot/endgame_search.h"
#include "bot/hand_sampler.h"
#include "bot/info_set_search.h"
#include "bot/strong_bot.h"
#include "rules/public_view.h"

// One decision of the strong bot (bot/strong_bot.h), advanced in bounded steps, so a caller
// without threads can spread it over frames and a caller with one can run it to its end.
//
//   StrongSearch search(options, view);              // keeps its own copy of the view
//   while (!search.step(std::chrono::milliseconds(4))) drawNextFrame();
//   play(search.result());
//
// With a seed the work is a fixed number of playouts, done in the same order however it is
// sliced: the same view, seed and playouts give the same move from any sequence of steps. On
// a time budget only the time spent making the search and inside step() counts, so slicing
// changes nothing there either but the clock's noise; the search ends once two more units of
// work at the pace so far would take it past the budget.
class StrongSearch {
 public:
  using Clock = std::chrono::steady_clock;

  StrongSearch(const StrongBotOptions& options, PublicView view);
  ~StrongSearch();
  // The sampler keeps references into the search: it stays where it was made.
  StrongSearch(const StrongSearch&) = delete;
  StrongSearch& operator=(const StrongSearch&) = delete;

  // Works for about `slice` or until the decision is made; true once done(). A step ends after
  // the unit of work under way when the slice runs out: a playout (its endgame search, when it
  // makes one, at most endgameNodes of the seat's decisions) or a few of the guesses' steps.
  bool step(Clock::duration slice);
  bool done() const { return phase_ == Phase::Done; }
  // Ends the search now; result() is then the best move found so far.
  void finish() { phase_ = Phase::Done; }
  // The best move so far, the decision once done(). Always a move the match takes from the
  // view's seat when it is that seat's turn (a pass otherwise, which the match ignores).
  BotMove result() const;

  // The playouts a seeded decision plays in all (StrongBotOptions::fixedWork).
  int fixedPlayouts() const { return fixedPlayouts_; }

  // Playouts played so far, over every candidate.
  int playoutsPlayed() const { return spent_; }

  // Each candidate as the search valued it so far: its playouts (the tree's visits of it) and
  // their mean result. Empty when the move was settled without playouts.
  struct MoveFigure {
    BotMove move;
    int visits = 0;
    double mean = 0;
  };
  std::vector<MoveFigure> rootFigures() const;

 private:
  enum class Phase { BurnIn, Deals, Tree, Done };

  void setUp();

  struct Candidate {
    BotMove move;
    double total = 0;
    int playouts = 0;
    int wins = 0;         // playouts it took first place in
    int cardsLeft = 0;    // in the hand after the move
    int singlesLeft = 0;  // lone cards of that hand, which need a round each
    double mean() const { return playouts > 0 ? total / playouts : 0.0; }
    // Won every deal so far: no round of pruning drops it on the noise of the points.
    bool sureWin() const { return playouts > 0 && wins == playouts; }
  };

  bool timed() const;
  // Out of time, or would be after two more units of work at the pace so far.
  bool outOfTime() const;
  void unit();
  void burnInUnit();
  void dealUnit();
  void treeUnit();
  // Runs the next guess's chain steps a few at a time; true once the guess is ready.
  bool guessReady();
  // The other seats the guesses found playing off the default bot's rule, by their learned
  // chance of it (StrongBotOptions::strongerSeatChance).
  std::uint32_t strongerSeats() const;
  void endRound();
  int plannedPlayouts() const;
  // One candidate on the deal under way; `cost` grows by the endgame search's share.
  double playOut(const Candidate& candidate, std::uint64_t seed, bool& won, int& cost);
  bool better(std::size_t a, std::size_t b) const;

  const StrongBotOptions& options() const { return options_; }

  StrongBotOptions options_;
  PublicView view_;
  Random random_;
  std::optional<HandSampler> sampler_;
  std::optional<InfoSetTree> tree_;
  int treeIterations_ = 0;
  EndgameSearch endgame_;
  std::vector<Candidate> candidates_;
  std::vector<std::size_t> alive_;
  std::optional<BotMove> settled_;  // a move chosen without playouts
  Phase phase_ = Phase::Done;

  Clock::duration worked_{};  // making the search and inside step(), before the slice under way
  Clock::duration unitTime_{};  // of the playouts and iterations, over `units_` of them
  int units_ = 0;
  Clock::time_point sliceStart_{};
  Clock::duration burnInTime_{};  // worked_ when the first deal began
  int burnInSteps_ = 0;
  int rounds_ = 0;          // halvings down to one move
  int round_ = -1;          // -1 during the first deal, which sets the pace
  int budget_ = 0;          // playouts planned in all
  int dealsLeft_ = 0;       // in this round, the deal under way included
  std::size_t cursor_ = 0;  // next candidate of alive_ on the deal under way
  const HandSampler::Hands* hands_ = nullptr;
  int guessStepsLeft_ = -1;  // of the next guess; -1 before it is begun
  std::uint64_t playoutSeed_ = 0;
  std::uint64_t dealsPlayed_ = 0;
  int spent_ = 0;
  int playoutMoves_ = 1;  // what a playout from the view costs, in moves
  int fixedPlayouts_ = 0;  // seeded: the decision's count
  std::uint32_t policySeats_ = 0;  // bit s: other seat s plays the own policy in playouts
};
