#pragma once

#include <cstdint>
#include <vector>

#include "bot/play_evidence.h"
#include "rules/public_view.h"

class Random;

// Guesses at the hidden hands drawn in proportion to how well they explain the public history
// (bot/play_evidence.h), by a Markov chain over the deals of the unseen cards: each step trades
// one card between two other seats and keeps the trade with the Metropolis chance, the ratio of
// the two deals' likelihoods. The chain starts from a uniform deal by the seats' counts, runs
// `burnIn` steps before its first guess and `stepsPerGuess` between two guesses.
//
//   HandSampler sampler(view, random, {});
//   if (sampler.valid()) playOn(sampler.next());  // every seat's hand, in seat order
// Against default bots, a chance of 0.05 or 0.1 for an off-model move and longer chains (1,000
// steps of burn-in, 10 between guesses, against 300 and 4) each took more first places; 0.1
// keeps more room for seats that play otherwise.
//
// A seat's chance of a move off the default bot's rule is learned from the match: it starts at
// `offModelChance`, weighed as `priorDecisions` decisions, and follows how many of the seat's
// decisions the chain's current guess leaves unexplained (the mean of a Beta posterior, updated
// every `relearnEvery` steps). A default bot's real hand explains all its moves, so its chance
// falls and the guesses sharpen; a person or a stronger bot keeps a higher one and misleads the
// guesses less.
struct HandSamplerOptions {
  double offModelChance = 0.1;  // see PlayEvidence
  bool learnOffModel = true;
  double priorDecisions = 10;
  int relearnEvery = 32;
  int burnIn = 800;
  int stepsPerGuess = 8;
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
  const Hands& hands() const { return hands_; }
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
  // over while it stays on a deal, and each fit replays every past decision of the seat.
  DecisionFit fitOf(int seat, const std::vector<int>& hand);
  void relearn();
  double logLikelihood(std::size_t seat, const DecisionFit& fit) const;

  const PublicView& view_;
  Random& random_;
  HandSamplerOptions options_;
  PlayEvidence evidence_;
  bool valid_ = false;
  Hands hands_;
  std::vector<DecisionFit> fit_;  // per seat, of its hand in hands_
  std::vector<double> offModel_;  // per seat, as learned so far
  int stepsSinceRelearn_ = 0;
  struct CachedFit {
    std::uint64_t key = 0;  // the seat and its hand's cards; 0 for an empty slot
    DecisionFit fit;
  };
  std::vector<CachedFit> fits_;  // direct-mapped: a new hand takes the slot of an old one
  std::vector<int> traders_;     // other seats that hold cards
  int burnInLeft_ = 0;
};
