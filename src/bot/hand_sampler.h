#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "bot/play_evidence.h"
#include "rules/card_mask.h"
#include "rules/public_view.h"

class Random;

// Guesses at the hidden hands drawn in proportion to how well they explain the public history
// (bot/play_evidence.h), by a Markov chain over the deals of the unseen cards: each step trades
// one card between two other seats and keeps the trade with the Metropolis chance, the ratio of
// the two deals' likelihoods. The chain starts from a uniform deal by the seats' counts, runs
// `burnIn` steps before its first guess and `stepsPerGuess` between two guesses. A step draws
// its Metropolis coin first, so a fit stops at the first decision that already rules the trade
// out, and the second hand is not fitted when the first already does: most trades end after a
// decision or two. Hands are masks (rules/card_mask.h): a step builds no list.
//
//   HandSampler sampler(view, random, {});
//   if (sampler.valid()) playOn(sampler.next());  // every seat's hand, in seat order
//
// A seat's chance of a move off the default bot's rule starts at `offModelChance` and is
// learned from the match every `relearnEvery` steps: the share of the seat's decisions that the
// best-fitting hand the chain has met so far leaves unexplained (with `priorDecisions` decisions
// at offModelChance added, if any), kept between `floorChance` and `ceilingChance`. A default
// bot's real hand explains all its moves, so once the chain meets a hand that does, its chance
// drops to the floor and the guesses keep to hands that explain its history; a person or a
// stronger bot keeps a chance as high as its play is off the rule, and misleads the guesses no
// more than that. The ceiling keeps the chain leaning toward hands that explain more even for
// a seat whose first guesses explain nothing; the floor keeps it able to cross between deals.
// Without learning every seat keeps offModelChance.
//
// Measured on positions of all-default matches (bench/core/guess_quality_bench.cpp): these
// guesses put 54 % of the hidden cards in the seat that holds them and explain every decision
// of every other seat in 74 % of them; a fixed chance of 0.1 over 800 + 8 steps (the first
// generation's guesses) puts 50 % right and explains all in 34 %; a uniform deal puts 40 %
// right. A chain four times as long puts no more right, so that is about what the history
// tells: the true hands are far beyond any guess.
struct HandSamplerOptions {
  double offModelChance = 0.1;  // see PlayEvidence
  bool learnOffModel = true;
  double priorDecisions = 0;
  double floorChance = 0.01;
  double ceilingChance = 0.5;
  int relearnEvery = 32;
  int burnIn = 1600;
  int stepsPerGuess = 16;
};

class HandSampler {
 public:
  using Hands = std::vector<std::vector<int>>;

  // Keeps references to `view` and `random`, which must outlive it.
  HandSampler(const PublicView& view, Random& random, const HandSamplerOptions& options);

  // The unseen cards match the other seats' counts; next() needs it.
  bool valid() const { return valid_; }
  // The next guess: every seat's hand in seat order, each sorted, the view's own in its place.
  const Hands& next();
  // next() in pieces, for a caller that must stop often: after the burn-in, `steps` of the
  // chain's steps (stepsPerGuess of them make one next()), then the guess as it stands.
  void runSteps(int steps);
  const Hands& hands() const;
  // Runs up to `steps` of the steps before the first guess now; next() runs the rest, unless
  // endBurnIn() drops them (a search out of time takes the chain as it stands).
  void burnIn(int steps);
  void endBurnIn() { burnInLeft_ = 0; }
  int burnInLeft() const { return burnInLeft_; }
  // The chance of a move off the default bot's rule, as learned so far for `seat`.
  double offModelChance(int seat) const;

 private:
  void step();
  // The evidence's fit of a hand, remembered: the chain proposes the same trades over and
  // over while it stays on a deal, and each fit replays past decisions of the seat. A fit
  // past `maxOffModel` decisions off the rule comes back cut; how far it got is remembered
  // too, so a later fit of that hand with a looser limit weighs only the decisions after it.
  DecisionFit fitOf(int seat, cards::Mask hand, int maxOffModel = std::numeric_limits<int>::max());
  // The most decisions off the rule a hand of `seat` may leave unexplained and still have a
  // log-likelihood of at least `atLeast` (which is at most 0).
  int offModelLimit(std::size_t seat, double atLeast) const;
  void relearn();
  double logLikelihood(std::size_t seat, const DecisionFit& fit) const;

  const PublicView& view_;
  Random& random_;
  HandSamplerOptions options_;
  PlayEvidence evidence_;
  bool valid_ = false;
  // The chain's deal, one mask a seat; hands_ is the same as lists, written out when asked for.
  std::vector<cards::Mask> masks_;
  mutable Hands hands_;
  mutable bool listsStale_ = false;
  std::vector<DecisionFit> fit_;  // per seat, of its hand in hands_
  std::vector<double> offModel_;  // per seat, as learned so far
  // Per seat, the logs a fit's likelihood weighs its decisions by (PlayEvidence::logLikelihood),
  // worked out whenever offModel_ changes: a step weighs several fits.
  struct FitLogs {
    double offModel = 0;  // a decision off the rule
    double heldBack = 0;  // a decision the coin made
  };
  std::vector<FitLogs> logs_;
  void setOffModel(std::size_t seat, double chance);
  std::vector<int> fewestOff_;    // per seat, fewest unexplained decisions of any hand fitted
  int stepsSinceRelearn_ = 0;
  struct CachedFit {
    std::uint64_t key = 0;  // the seat and its hand's cards; 0 for an empty slot
    FitProgress progress;
  };
  std::vector<CachedFit> fits_;  // direct-mapped: a new hand takes the slot of an old one
  std::vector<int> traders_;     // other seats that hold cards
  int burnInLeft_ = 0;
};
