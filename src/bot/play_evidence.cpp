#include "bot/play_evidence.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "bot/default_decision.h"

PlayEvidence::PlayEvidence(const PublicView& view, double offModelChance)
    : bySeat_(view.seats.size()),
      threeOfSpadesRule_(view.threeOfSpadesRule),
      firstPlayBound_(view.firstPlayBound) {
  offModel_ = offModelChance;

  // Forwards: what each move had to beat. Only the last stander gets the turn back while its
  // play stands, once every other seat has passed, so it then leads a new round.
  std::vector<std::vector<int>> tables(view.history.size());
  std::vector<bool> firstPlays(view.history.size());
  bool firstPlay = view.threeOfSpadesRule || view.firstPlay;
  const PublicMove* lastPlay = nullptr;
  for (std::size_t i = 0; i < view.history.size(); ++i) {
    const PublicMove& move = view.history[i];
    if (lastPlay != nullptr && lastPlay->seat != move.seat) tables[i] = lastPlay->cards;
    firstPlays[i] = firstPlay;
    if (move.isPass()) continue;
    lastPlay = &move;
    if (holdsFirstPlayBound(move.cards, firstPlayBound_)) firstPlay = false;
  }

  // Backwards: what each seat still held at each of its decisions beyond its hand of now.
  std::vector<std::vector<int>> playedSince(view.seats.size());
  for (std::size_t i = view.history.size(); i-- > 0;) {
    const PublicMove& move = view.history[i];
    if (move.seat < 0 || move.seat >= static_cast<int>(view.seats.size())) continue;
    std::vector<int>& played = playedSince[static_cast<std::size_t>(move.seat)];
    if (!move.isPass()) {
      std::vector<int> merged;
      std::merge(played.begin(), played.end(), move.cards.begin(), move.cards.end(),
                 std::back_inserter(merged));
      played = std::move(merged);
    }
    if (move.seat == view.seat) continue;  // its own hand is no guess
    bySeat_[static_cast<std::size_t>(move.seat)].push_back(
        {std::move(tables[i]), firstPlays[i], move.cards, played, cards::maskOf(move.cards),
         cards::maskOf(played)});
  }
  for (auto& decisions : bySeat_) std::reverse(decisions.begin(), decisions.end());
}

double PlayEvidence::logLikelihood(const DecisionFit& fit, double offModelChance) {
  // A mixture of the default bot's rule and a seat that plays otherwise.
  const double offModel = std::clamp(offModelChance, 1e-9, 1.0);
  return fit.offModel * std::log(offModel) +
         fit.heldBack * std::log(0.5 * (1.0 - offModel) + offModel);
}

double PlayEvidence::logLikelihood(int seat, const std::vector<int>& hand) const {
  return logLikelihood(fit(seat, hand), offModel_);
}

DecisionFit PlayEvidence::fit(int seat, const std::vector<int>& hand, int maxOffModel) const {
  FitProgress progress;
  std::vector<int> held;
  return fit(seat, hand, maxOffModel, progress, held);
}

DecisionFit PlayEvidence::fit(int seat, const std::vector<int>& hand, int maxOffModel,
                              FitProgress& progress, std::vector<int>& /*held*/) const {
  return fit(seat, cards::maskOf(hand), maxOffModel, progress);
}

DecisionFit PlayEvidence::fit(int seat, cards::Mask handMask, int maxOffModel,
                              FitProgress& progress) const {
  DecisionFit& total = progress.fit;
  // A count that stopped past a lower limit stops here too once it is past this one.
  if (total.offModel > maxOffModel) return {maxOffModel + 1, total.heldBack, true};
  total.cut = false;
  // Latest first: those decisions were made holding mostly the cards guessed now, so a wrong
  // guess shows there soonest, which is what a cut count needs.
  const std::vector<PastDecision>& decisions = decisionsOf(seat);
  const int count = static_cast<int>(decisions.size());
  while (progress.counted < count) {
    const PastDecision& decision =
        decisions[static_cast<std::size_t>(count - 1 - progress.counted)];
    ++progress.counted;
    // The hand then: the guess of now and what the seat played since, on masks, so a count
    // allocates nothing.
    const DefaultMaskOdds odds =
        defaultMoveOdds(DefaultMaskSituation{.hand = handMask | decision.heldAfterMask,
                                             .table = decision.table,
                                             .firstBlood = decision.firstPlay,
                                             .isLastFirstBlood = threeOfSpadesRule_,
                                             .minCard = firstPlayBound_});
    const double chance = odds.chanceOf(decision.moveMask);
    if (chance <= 0.0) {
      if (++total.offModel > maxOffModel) return {total.offModel, total.heldBack, true};
    } else if (chance < 1.0) {
      ++total.heldBack;
    }
  }
  progress.whole = true;
  return total;
}

bool PlayEvidence::informs(int seat) const { return !decisionsOf(seat).empty(); }

const std::vector<PastDecision>& PlayEvidence::decisionsOf(int seat) const {
  static const std::vector<PastDecision> none;
  if (seat < 0 || seat >= static_cast<int>(bySeat_.size())) return none;
  return bySeat_[static_cast<std::size_t>(seat)];
}
