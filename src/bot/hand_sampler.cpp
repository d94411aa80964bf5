#include "bot/hand_sampler.h"

#include <algorithm>
#include <cmath>

#include "base/random.h"
#include "bot/hidden_hands.h"

namespace {

constexpr std::size_t kCachedFits = 1 << 12;

std::uint64_t mix(std::uint64_t value) {
  value += 0x9E3779B97F4A7C15ULL;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
  return value ^ (value >> 31);
}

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
  fit_.assign(hands_.size(), {});
  offModel_.assign(hands_.size(), options.offModelChance);
  for (std::size_t seat = 0; seat < hands_.size(); ++seat) {
    if (static_cast<int>(seat) == view.seat || hands_[seat].empty()) continue;
    traders_.push_back(static_cast<int>(seat));
    fit_[seat] = fitOf(static_cast<int>(seat), hands_[seat]);
  }
  relearn();
  // With no decision of another seat to explain, every deal is as likely as the uniform start.
  const bool informed = std::any_of(traders_.begin(), traders_.end(),
                                    [&](int seat) { return evidence_.informs(seat); });
  if (traders_.size() < 2 || !informed) burnInLeft_ = 0;
}

void HandSampler::burnIn(int steps) {
  for (; burnInLeft_ > 0 && steps > 0; --burnInLeft_, --steps) step();
}

void HandSampler::runSteps(int steps) {
  for (int i = 0; i < steps; ++i) step();
}

const HandSampler::Hands& HandSampler::next() {
  if (burnInLeft_ > 0) {
    burnIn(burnInLeft_);
  } else if (traders_.size() >= 2) {
    for (int i = 0; i < options_.stepsPerGuess; ++i) step();
  }
  return hands_;
}

DecisionFit HandSampler::fitOf(int seat, const std::vector<int>& hand) {
  // A hand as a mask of its cards (bits 0 to 51), the seat above them: never 0.
  std::uint64_t key = static_cast<std::uint64_t>(seat + 1) << 56;
  for (int card : hand) key |= std::uint64_t{1} << card;
  if (fits_.empty()) fits_.resize(kCachedFits);
  CachedFit& slot = fits_[mix(key) & (kCachedFits - 1)];
  if (slot.key != key) slot = {key, evidence_.fit(seat, hand)};
  return slot.fit;
}

double HandSampler::logLikelihood(std::size_t seat, const DecisionFit& fit) const {
  return PlayEvidence::logLikelihood(fit, offModel_[seat]);
}

double HandSampler::offModelChance(int seat) const {
  if (seat < 0 || seat >= static_cast<int>(offModel_.size())) return options_.offModelChance;
  return offModel_[static_cast<std::size_t>(seat)];
}

void HandSampler::relearn() {
  stepsSinceRelearn_ = 0;
  if (!options_.learnOffModel) return;
  const double prior = std::max(0.0, options_.priorDecisions);
  for (int seat : traders_) {
    const auto at = static_cast<std::size_t>(seat);
    const double decisions = static_cast<double>(evidence_.decisionsOf(seat).size());
    const double chance =
        (fit_[at].offModel + prior * options_.offModelChance) / (decisions + prior);
    offModel_[at] = std::clamp(chance, 1e-3, 1.0);
  }
}

void HandSampler::step() {
  const int count = static_cast<int>(traders_.size());
  if (count < 2) return;
  if (++stepsSinceRelearn_ >= options_.relearnEvery) relearn();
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

  const DecisionFit fitA = fitOf(static_cast<int>(a), handA);
  const DecisionFit fitB = fitOf(static_cast<int>(b), handB);
  const double change = logLikelihood(a, fitA) + logLikelihood(b, fitB) -
                        logLikelihood(a, fit_[a]) - logLikelihood(b, fit_[b]);
  if (change < 0 && random_.range(0.0f, 1.0f) >= std::exp(change)) return;
  hands_[a] = std::move(handA);
  hands_[b] = std::move(handB);
  fit_[a] = fitA;
  fit_[b] = fitB;
}
