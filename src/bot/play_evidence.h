#pragma once

#include <limits>
#include <vector>

#include "rules/card_mask.h"
#include "rules/public_view.h"

// What the public history tells about the hidden hands. Every play and pass of another seat was
// made holding the cards it holds now plus every card it played from then on; a guess at its
// hand makes each of those decisions more or less likely. The model of how a seat decides is the
// default bot's rule (how the game's bots play is no secret), kept soft: a move the rule would
// not make keeps a small chance, so a seat that plays otherwise (a person, a strong bot) only
// blurs the guesses and never rules out its real hand.

// One decision of a seat, as the whole table saw it.
struct PastDecision {
  std::vector<int> table;      // what it had to beat, sorted; empty when it led
  bool firstPlay = false;      // the match's first play was still to come
  std::vector<int> move;       // what it did, sorted; empty for a pass
  std::vector<int> heldAfter;  // what it played from this decision on, sorted: held then too
  cards::Mask moveMask = 0;    // `move` and `heldAfter` as masks, for the rule's odds
  cards::Mask heldAfterMask = 0;
};

// How a guess at a seat's hand fares against that seat's past decisions.
struct DecisionFit {
  int offModel = 0;  // decisions the default bot's rule would not make holding those cards
  int heldBack = 0;  // decisions the coin against a pig made, either way
  bool cut = false;  // the count stopped once offModel passed the limit it was given
};

// A count of a hand's fit under way, which a later count of the same hand takes up where it
// stopped, so no decision of a hand is weighed twice.
struct FitProgress {
  DecisionFit fit;      // of the decisions counted so far
  int counted = 0;      // decisions counted, latest first
  bool whole = false;   // every decision is counted: `fit` is the hand's whole fit
};

class PlayEvidence {
 public:
  // `offModelChance` (in (0, 1]) is the chance left to a move the default bot would not make.
  PlayEvidence(const PublicView& view, double offModelChance);

  // The log of the chance that `seat` made its past decisions if it holds `hand` now (sorted),
  // up to a constant: 0 when every decision is the default bot's, lower for each that is not.
  double logLikelihood(int seat, const std::vector<int>& hand) const;
  // With `maxOffModel`, the count stops (cut) at the first decision past that many off the
  // rule: a caller that only needs to know the hand fits worse than that saves the rest.
  DecisionFit fit(int seat, const std::vector<int>& hand,
                  int maxOffModel = std::numeric_limits<int>::max()) const;
  // fit() taken up from `progress` (of the same seat and hand), which it carries on; the
  // result is what fit() gives with that limit. `held` is a buffer it may use, kept by the
  // caller so a count allocates nothing once it has grown.
  DecisionFit fit(int seat, const std::vector<int>& hand, int maxOffModel, FitProgress& progress,
                  std::vector<int>& held) const;
  // The same for a hand as a mask.
  DecisionFit fit(int seat, cards::Mask hand, int maxOffModel, FitProgress& progress) const;
  // The log of the chance of decisions that fit as `fit` does, when a move off the default
  // bot's rule has the chance `offModelChance`.
  static double logLikelihood(const DecisionFit& fit, double offModelChance);
  // The seat made a decision of its own since the deal: guesses at its hand are not all alike.
  bool informs(int seat) const;
  const std::vector<PastDecision>& decisionsOf(int seat) const;

 private:
  std::vector<std::vector<PastDecision>> bySeat_;
  bool threeOfSpadesRule_ = false;
  int firstPlayBound_ = 0;
  double offModel_ = 0;
};
