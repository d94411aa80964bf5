#pragma once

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
struct HandSamplerOptions {
  double offModelChance = 0.1;  // see PlayEvidence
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
  // Runs up to `steps` of the steps before the first guess now; next() runs the rest, unless
  // endBurnIn() drops them (a search out of time takes the chain as it stands).
  void burnIn(int steps);
  void endBurnIn() { burnInLeft_ = 0; }
  int burnInLeft() const { return burnInLeft_; }

 private:
  void step();

  const PublicView& view_;
  Random& random_;
  HandSamplerOptions options_;
  PlayEvidence evidence_;
  bool valid_ = false;
  Hands hands_;
  std::vector<double> logLikelihood_;  // per seat, for its hand in hands_
  std::vector<int> traders_;           // other seats that hold cards
  int burnInLeft_ = 0;
};
