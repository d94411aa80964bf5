#include "bot/hand_sampler.h"

#include <algorithm>
#include <cmath>

#include "base/random.h"
#include "bot/hidden_hands.h"

namespace {

// Puts the card at `at` back in its place in an otherwise sorted hand.
void resort(std::vector<int>& hand, std::size_t at) {
  while (at > 0 && hand[at - 1] > hand[at]) {
    std::swap(hand[at - 1], hand[at]);
    --at;
  }
  while (at + 1 < hand.size() && hand[at + 1] < hand[at]) {
    std::swap(hand[at + 1], hand[at]);
    ++at;
  }
}

}  // namespace

HandSampler::HandSampler(const PublicView& view, Random& random, const HandSamplerOptions& options)
    : view_(view),
      random_(random),
      options_(options),
      evidence_(view, options.offModelChance),
      burnInLeft_(std::max(0, options.burnIn)) {
  std::optional<Hands> start = guessHands(view, unseenCards(view), random);
  if (!start) return;
  valid_ = true;
  hands_ = std::move(*start);
  logLikelihood_.assign(hands_.size(), 0.0);
  for (std::size_t seat = 0; seat < hands_.size(); ++seat) {
    if (static_cast<int>(seat) == view.seat || hands_[seat].empty()) continue;
    traders_.push_back(static_cast<int>(seat));
    logLikelihood_[seat] = evidence_.logLikelihood(static_cast<int>(seat), hands_[seat]);
  }
  // With no decision of another seat to explain, every deal is as likely as the uniform start.
  const bool informed = std::any_of(traders_.begin(), traders_.end(),
                                    [&](int seat) { return evidence_.informs(seat); });
  if (traders_.size() < 2 || !informed) burnInLeft_ = 0;
}

void HandSampler::burnIn(int steps) {
  for (; burnInLeft_ > 0 && steps > 0; --burnInLeft_, --steps) step();
}

const HandSampler::Hands& HandSampler::next() {
  if (burnInLeft_ > 0) {
    burnIn(burnInLeft_);
  } else if (traders_.size() >= 2) {
    for (int i = 0; i < options_.stepsPerGuess; ++i) step();
  }
  return hands_;
}

void HandSampler::step() {
  const int count = static_cast<int>(traders_.size());
  if (count < 2) return;
  const int first = random_.range(0, count);
  const int second = (first + 1 + random_.range(0, count - 1)) % count;
  const auto a = static_cast<std::size_t>(traders_[static_cast<std::size_t>(first)]);
  const auto b = static_cast<std::size_t>(traders_[static_cast<std::size_t>(second)]);
  std::vector<int> handA = hands_[a];
  std::vector<int> handB = hands_[b];
  const auto atA = static_cast<std::size_t>(random_.range(0, static_cast<int>(handA.size())));
  const auto atB = static_cast<std::size_t>(random_.range(0, static_cast<int>(handB.size())));
  std::swap(handA[atA], handB[atB]);
  resort(handA, atA);
  resort(handB, atB);

  const double likelihoodA = evidence_.logLikelihood(static_cast<int>(a), handA);
  const double likelihoodB = evidence_.logLikelihood(static_cast<int>(b), handB);
  const double change = likelihoodA + likelihoodB - logLikelihood_[a] - logLikelihood_[b];
  if (change < 0 && random_.range(0.0f, 1.0f) >= std::exp(change)) return;
  hands_[a] = std::move(handA);
  hands_[b] = std::move(handB);
  logLikelihood_[a] = likelihoodA;
  logLikelihood_[b] = likelihoodB;
}
