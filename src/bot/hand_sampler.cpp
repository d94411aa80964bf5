#include "bot/hand_sampler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/random.h"
#include "bot/hidden_hands.h"

namespace {

constexpr std::size_t kCachedFits = 1 << 12;

// The card at `at` (from 0) of the hand in ascending order.
int cardAt(cards::Mask hand, int at) {
  for (; at > 0; --at) hand &= hand - 1;
  return cards::lowestOf(hand);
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
  for (const std::vector<int>& hand : hands_) masks_.push_back(cards::maskOf(hand));
  fit_.assign(hands_.size(), {});
  offModel_.assign(hands_.size(), options.offModelChance);
  logs_.assign(hands_.size(), {});
  for (std::size_t seat = 0; seat < hands_.size(); ++seat) setOffModel(seat, options.offModelChance);
  fewestOff_.assign(hands_.size(), std::numeric_limits<int>::max());
  for (std::size_t seat = 0; seat < hands_.size(); ++seat) {
    if (static_cast<int>(seat) == view.seat || hands_[seat].empty()) continue;
    traders_.push_back(static_cast<int>(seat));
    fit_[seat] = fitOf(static_cast<int>(seat), masks_[seat]);
  }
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
  return hands();
}

const HandSampler::Hands& HandSampler::hands() const {
  if (listsStale_) {
    for (std::size_t seat = 0; seat < hands_.size(); ++seat) {
      cards::assignList(hands_[seat], masks_[seat]);
    }
    listsStale_ = false;
  }
  return hands_;
}

DecisionFit HandSampler::fitOf(int seat, cards::Mask hand, int maxOffModel) {
  // A hand as a mask of its cards (bits 0 to 51), the seat above them: never 0.
  const std::uint64_t key = (static_cast<std::uint64_t>(seat + 1) << 56) | hand;
  if (fits_.empty()) fits_.resize(kCachedFits);
  CachedFit& slot = fits_[splitMix64(key) & (kCachedFits - 1)];
  if (slot.key != key) slot = {key, {}};
  if (!slot.progress.whole) {
    // A hand that may fit better than any met so far is fitted whole: what the seat's habit
    // is learned from.
    int& fewest = fewestOff_[static_cast<std::size_t>(seat)];
    const DecisionFit fit =
        evidence_.fit(seat, hand, std::max(maxOffModel, fewest - 1), slot.progress);
    if (fit.cut) return fit;
    fewest = std::min(fewest, fit.offModel);
  }
  return slot.progress.fit;
}

void HandSampler::setOffModel(std::size_t seat, double chance) {
  offModel_[seat] = chance;
  // As PlayEvidence::logLikelihood weighs them, to the last bit.
  const double offModel = std::clamp(chance, 1e-9, 1.0);
  logs_[seat] = {std::log(offModel), std::log(0.5 * (1.0 - offModel) + offModel)};
}

double HandSampler::logLikelihood(std::size_t seat, const DecisionFit& fit) const {
  return fit.offModel * logs_[seat].offModel + fit.heldBack * logs_[seat].heldBack;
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
    const double unexplained = std::min(fewestOff_[at], fit_[at].offModel);
    if (decisions + prior <= 0) continue;
    const double chance = (unexplained + prior * options_.offModelChance) / (decisions + prior);
    setOffModel(at, std::clamp(chance, options_.floorChance,
                               std::max(options_.floorChance, options_.ceilingChance)));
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
  const int cardA = cardAt(masks_[a], random_.range(0, cards::countOf(masks_[a])));
  const int cardB = cardAt(masks_[b], random_.range(0, cards::countOf(masks_[b])));
  const cards::Mask swapped = cards::bitOf(cardA) | cards::bitOf(cardB);
  const cards::Mask handA = masks_[a] ^ swapped;
  const cards::Mask handB = masks_[b] ^ swapped;

  // Metropolis: the trade is kept when the change of log-likelihood is at least log(u). With u
  // drawn first, and a hand's log-likelihood at most 0, a first hand that alone falls short
  // ends the step before the second is fitted, and a fit stops once it cannot be kept.
  const float u = random_.range(0.0f, 1.0f);
  const double threshold =
      u > 0.0f ? std::log(static_cast<double>(u)) : -std::numeric_limits<double>::infinity();
  const double now = logLikelihood(a, fit_[a]) + logLikelihood(b, fit_[b]);
  const DecisionFit fitA = fitOf(static_cast<int>(a), handA, offModelLimit(a, threshold + now));
  if (fitA.cut) return;
  const double likelihoodA = logLikelihood(a, fitA);
  const double neededOfB = threshold + now - likelihoodA;
  if (neededOfB > 0.0) return;
  const DecisionFit fitB = fitOf(static_cast<int>(b), handB, offModelLimit(b, neededOfB));
  if (fitB.cut) return;
  if (likelihoodA + logLikelihood(b, fitB) - now < threshold) return;
  masks_[a] = handA;
  masks_[b] = handB;
  listsStale_ = true;
  fit_[a] = fitA;
  fit_[b] = fitB;
}

int HandSampler::offModelLimit(std::size_t seat, double atLeast) const {
  // Each decision off the rule costs log(chance). The coin's decisions cost a little too; leaving
  // them out makes the limit looser, never too tight.
  const double cost = logs_[seat].offModel;
  constexpr int kNoLimit = std::numeric_limits<int>::max();
  if (cost >= 0.0 || !std::isfinite(atLeast)) return kNoLimit;
  const double limit = std::floor(atLeast / cost);
  return limit >= static_cast<double>(kNoLimit) ? kNoLimit : static_cast<int>(limit);
}
