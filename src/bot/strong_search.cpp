#include "bot/strong_search.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>

#include "base/log.h"
#include "base/random.h"
#include "bot/default_decision.h"
#include "bot/endgame_search.h"
#include "bot/legal_plays.h"
#include "bot/playout.h"
#include "rules/hand_split.h"

namespace {

using Clock = StrongSearch::Clock;

// The time budget is planned from the first deal's pace, with room for a slower rest.
constexpr double kPlannedShareOfTime = 0.85;
// On a time budget the guesses' first steps stop at this share of it, leaving the rest to play.
constexpr double kBurnInShareOfTime = 0.35;
// The chain's steps a unit of work makes: each replays the other seats' past decisions, so a
// few of them take as long as a playout.
constexpr int kBurnInStepsPerUnit = 4;
constexpr int kGuessStepsPerUnit = 2;
constexpr int kShortestPlayout = 4;
// Decisions off the default bot's rule that mark another seat as a stronger player, less a
// rounding margin.
constexpr double kStrongerSeatMisses = 2 - 1e-6;
// Means closer than this are a tie, which the cards the move leaves break.
constexpr double kTie = 1e-9;

// The seeded count of a decision: `playouts` while it is as costly as the match's first ones,
// and as many more as a cheaper one allows with fixedWork, never above maxWorkShare times as
// many. On tl_bench's match positions a decision at the fixed count costs about the same from
// the deal down to 34 cards held (its playouts long, its tree wide), and below that its slow
// ones (the 90th percentile) about halve every 9 to 10 cards fewer: shorter playouts, fewer
// candidates, while the guesses' first steps stay what they were.
int fixedPlayoutsFor(const StrongBotOptions& options, int cardsHeld) {
  const int base = std::max(1, options.playouts);
  if (!options.fixedWork) return base;
  constexpr int kFullCostCards = 34;
  constexpr double kShareACard = 0.075;
  const double share = std::clamp(std::exp(kShareACard * (kFullCostCards - cardsHeld)), 1.0,
                                  static_cast<double>(std::max(1, options.maxWorkShare)));
  return static_cast<int>(base * share);
}

std::uint64_t decisionSeed(const StrongBotOptions& options, const PublicView& view) {
  if (!options.seed) return (std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
  return splitMix64(splitMix64(splitMix64(*options.seed) ^ static_cast<std::uint64_t>(view.seat)) ^
                    static_cast<std::uint64_t>(view.history.size()));
}

// The cards of `hand` that belong to no combination of it: each needs a round of its own.
int loneCards(const std::vector<int>& hand) {
  using namespace TLUtils;
  return static_cast<int>(
      removePair(removeThreeKind(removeFlush(removeDoubleFlush(removeFourKind(hand))))).size());
}

}  // namespace

StrongSearch::StrongSearch(const StrongBotOptions& options, PublicView view)
    : options_(options),
      view_(std::move(view)),
      random_(decisionSeed(options_, view_)),
      endgame_(view_.seat, options_.pointWeight) {
  // The first guess and the candidates are part of the decision's time too.
  const Clock::time_point made = Clock::now();
  setUp();
  worked_ = Clock::now() - made;
}

void StrongSearch::setUp() {
  if (!view_.isMyTurn()) {
    settled_ = BotMove{};
    return;
  }
  for (std::vector<int>& play : legalPlays(view_.hand)) {
    if (!view_.acceptsPlay(play)) continue;
    if (play.size() == view_.hand.size()) {
      // Going out ends the match in first place: nothing can do better.
      settled_ = BotMove{std::move(play)};
      return;
    }
    Candidate candidate{BotMove{std::move(play)}};
    const std::vector<int> left = TLUtils::subList(view_.hand, candidate.move.cards);
    candidate.cardsLeft = static_cast<int>(left.size());
    candidate.singlesLeft = loneCards(left);
    candidates_.push_back(std::move(candidate));
  }
  if (view_.mayPass()) {
    candidates_.push_back(
        {BotMove{}, 0, 0, 0, static_cast<int>(view_.hand.size()), loneCards(view_.hand)});
  }
  if (candidates_.empty()) {
    settled_ = defaultMoveFor(view_, random_);
    return;
  }
  if (candidates_.size() == 1) {
    settled_ = candidates_.front().move;
    return;
  }
  sampler_.emplace(view_, random_, options_.guesses);
  if (!sampler_->valid()) {
    logging::warning("Strong bot: the view of seat {} does not add up; playing the default move",
                     view_.seat);
    settled_ = defaultMoveFor(view_, random_);
    return;
  }
  // A match from the deal lasts about 33 moves: two for every three cards still held.
  int cardsHeld = 0;
  for (const PublicSeat& seat : view_.seats) cardsHeld += seat.cardCount;
  playoutMoves_ = std::max(kShortestPlayout, cardsHeld * 2 / 3);
  fixedPlayouts_ = fixedPlayoutsFor(options_, cardsHeld);
  alive_.resize(candidates_.size());
  for (std::size_t i = 0; i < alive_.size(); ++i) alive_[i] = i;
  rounds_ = std::bit_width(alive_.size() - 1);
  phase_ = Phase::BurnIn;
}

StrongSearch::~StrongSearch() = default;

bool StrongSearch::timed() const { return !options_.seed; }

bool StrongSearch::outOfTime() const {
  // Two units at the mean pace: a unit that a busy machine stretched says little of the next.
  const Clock::duration margin = units_ > 0 ? unitTime_ * 2 / units_ : Clock::duration{};
  return timed() && worked_ + (Clock::now() - sliceStart_) + margin >= options_.timeBudget;
}

bool StrongSearch::step(Clock::duration slice) {
  sliceStart_ = Clock::now();
  Clock::time_point unitStart = sliceStart_;
  while (!done()) {
    const Phase phase = phase_;
    unit();
    const Clock::time_point now = Clock::now();
    if (phase == Phase::Tree || phase == Phase::Deals) {
      unitTime_ += now - unitStart;
      ++units_;
    }
    unitStart = now;
    if (now - sliceStart_ >= slice) break;
  }
  worked_ += Clock::now() - sliceStart_;
  return done();
}

void StrongSearch::unit() {
  if (phase_ == Phase::BurnIn) {
    burnInUnit();
  } else if (phase_ == Phase::Tree) {
    treeUnit();
  } else if (phase_ == Phase::Deals) {
    if (outOfTime()) {
      finish();
      return;
    }
    dealUnit();
  }
}

// The guesses' first steps, before any playout; on a time budget they stop at a share of it.
// A search of a few playouts is a rough one: its chain gets no more steps than playouts.
void StrongSearch::burnInUnit() {
  const bool enough = timed()
                          ? worked_ + (Clock::now() - sliceStart_) >=
                                std::chrono::duration_cast<Clock::duration>(options_.timeBudget) *
                                    kBurnInShareOfTime
                          : burnInSteps_ >= options_.playouts;
  if (sampler_->burnInLeft() > 0 && !enough) {
    const int steps = timed() ? kBurnInStepsPerUnit
                              : std::min(kBurnInStepsPerUnit, options_.playouts - burnInSteps_);
    sampler_->burnIn(steps);
    burnInSteps_ += steps;
    return;
  }
  sampler_->endBurnIn();
  burnInTime_ = worked_ + (Clock::now() - sliceStart_);
  policySeats_ = strongerSeats();
  if (options_.tree) {
    std::vector<BotMove> moves;
    for (const Candidate& candidate : candidates_) moves.push_back(candidate.move);
    tree_.emplace(view_, std::move(moves),
                  InfoSetTree::Settings{.exploration = options_.treeExploration,
                                        .pointWeight = options_.pointWeight,
                                        .endgameCards = options_.endgameCards,
                                        .endgameNodes = options_.endgameNodes,
                                        .ownPolicy = options_.ownPolicy,
                                        .planPolicy = options_.planPolicy,
                                        .policySeats = policySeats_,
                                        .sharedNodes = options_.treeSharedNodes});
    phase_ = Phase::Tree;
    return;
  }
  phase_ = Phase::Deals;
  round_ = -1;
  dealsLeft_ = 1;
  cursor_ = 0;
}

std::uint32_t StrongSearch::strongerSeats() const {
  std::uint32_t seats = 0;
  if (options_.strongerSeatChance <= 0) return seats;
  for (std::size_t other = 0; other < view_.seats.size(); ++other) {
    if (static_cast<int>(other) == view_.seat || view_.seats[other].cardCount == 0) continue;
    // The chance is the share of the seat's decisions its best-fitting guess leaves
    // unexplained; a seat yet to decide keeps the starting chance, and the guesses at a default
    // bot's hand miss one of its decisions now and then, so it takes two of them.
    int decisions = 0;
    for (const PublicMove& move : view_.history) {
      decisions += move.seat == static_cast<int>(other) ? 1 : 0;
    }
    const double chance = sampler_->offModelChance(static_cast<int>(other));
    if (chance >= options_.strongerSeatChance && chance * decisions >= kStrongerSeatMisses) {
      seats |= std::uint32_t{1} << other;
    }
  }
  return seats;
}

bool StrongSearch::guessReady() {
  // The next guess, as HandSampler::next() makes it, a few steps a unit.
  if (guessStepsLeft_ < 0) guessStepsLeft_ = std::max(0, options_.guesses.stepsPerGuess);
  if (guessStepsLeft_ > 0) {
    const int steps = std::min(kGuessStepsPerUnit, guessStepsLeft_);
    sampler_->runSteps(steps);
    guessStepsLeft_ -= steps;
    return false;
  }
  guessStepsLeft_ = -1;
  hands_ = &sampler_->hands();
  return true;
}

// One iteration of the tree; a new guess every iterationsPerGuess of them.
void StrongSearch::treeUnit() {
  if (timed() ? outOfTime() : treeIterations_ >= fixedPlayouts_) {
    finish();
    return;
  }
  if (!hands_ && !guessReady()) return;
  const int endgameMoves = tree_->iterate(
      *hands_, splitMix64(random_.seedValue() ^ static_cast<std::uint64_t>(++dealsPlayed_)));
  spent_ += 1 + endgameMoves / playoutMoves_;
  ++treeIterations_;
  if (treeIterations_ % std::max(1, options_.iterationsPerGuess) == 0) hands_ = nullptr;
}

// One playout: the next candidate still in contention on the deal under way.
void StrongSearch::dealUnit() {
  if (cursor_ == 0) {
    if (!guessReady()) return;
    playoutSeed_ = splitMix64(random_.seedValue() ^ ++dealsPlayed_);
  }
  Candidate& candidate = candidates_[alive_[cursor_]];
  bool won = false;
  int cost = 1;
  candidate.total += playOut(candidate, playoutSeed_, won, cost);
  ++candidate.playouts;
  candidate.wins += won ? 1 : 0;
  spent_ += cost;
  if (++cursor_ < alive_.size()) return;
  cursor_ = 0;
  if (--dealsLeft_ <= 0) endRound();
}

// The first deal sets the budget's pace; every later round ends by dropping the weaker half
// (successive halving), so the playouts go to the moves still in contention.
void StrongSearch::endRound() {
  if (round_ < 0) {
    budget_ = plannedPlayouts();
  } else {
    std::stable_sort(alive_.begin(), alive_.end(),
                     [&](std::size_t a, std::size_t b) { return better(a, b); });
    const std::size_t keep = (alive_.size() + 1) / 2;
    std::vector<std::size_t> kept(alive_.begin(), alive_.begin() + static_cast<long>(keep));
    for (std::size_t i = keep; i < alive_.size(); ++i) {
      if (candidates_[alive_[i]].sureWin()) kept.push_back(alive_[i]);
    }
    alive_ = std::move(kept);
  }
  ++round_;
  const int left = budget_ - spent_;
  if (round_ >= rounds_ || alive_.size() <= 1 || left <= 0) {
    finish();
    return;
  }
  const int share = left / (rounds_ - round_);
  dealsLeft_ = std::max(1, share / static_cast<int>(alive_.size()) - (round_ == 0 ? 1 : 0));
}

int StrongSearch::plannedPlayouts() const {
  const int firstDeal = static_cast<int>(alive_.size());
  if (!timed()) return std::max(fixedPlayouts_, firstDeal);
  const double now = std::chrono::duration<double>(worked_ + (Clock::now() - sliceStart_)).count();
  const double burnIn = std::chrono::duration<double>(burnInTime_).count();
  const double elapsed = now - burnIn;
  const double budget = std::chrono::duration<double>(options_.timeBudget).count() - burnIn;
  if (elapsed <= 0) return options_.playouts;
  return static_cast<int>(firstDeal * budget * kPlannedShareOfTime / elapsed);
}

double StrongSearch::playOut(const Candidate& candidate, std::uint64_t seed, bool& won, int& cost) {
  PlayoutMatch match(view_, *hands_);
  if (options_.ownPolicy) match.playByPolicy(view_.seat, options_.planPolicy);
  for (int other = 0; other < match.seatCount(); ++other) {
    if (((policySeats_ >> other) & 1U) != 0) match.playByPolicy(other);
  }
  match.apply(candidate.move);
  // Every move meets the same coin tosses on the same deal, so only the move tells them apart.
  Random random(seed);
  const RolloutResult rollout = rollOut(match, random, seed,
                                        {.seat = view_.seat,
                                         .pointWeight = options_.pointWeight,
                                         .endgameCards = options_.endgameCards,
                                         .endgameNodes = options_.endgameNodes},
                                        endgame_);
  cost += rollout.endgameMoves / playoutMoves_;
  won = rollout.won;
  return rollout.value;
}

// The higher mean; on a tie, the move that leaves fewer cards, then fewer lone ones.
bool StrongSearch::better(std::size_t a, std::size_t b) const {
  const Candidate& first = candidates_[a];
  const Candidate& second = candidates_[b];
  if (std::abs(first.mean() - second.mean()) > kTie) return first.mean() > second.mean();
  if (first.cardsLeft != second.cardsLeft) return first.cardsLeft < second.cardsLeft;
  return first.singlesLeft < second.singlesLeft;
}

std::vector<StrongSearch::MoveFigure> StrongSearch::rootFigures() const {
  std::vector<MoveFigure> figures;
  if (settled_) return figures;
  for (std::size_t i = 0; i < candidates_.size(); ++i) {
    const Candidate& candidate = candidates_[i];
    figures.push_back(tree_ ? MoveFigure{candidate.move, tree_->visits(i), tree_->mean(i)}
                            : MoveFigure{candidate.move, candidate.playouts, candidate.mean()});
  }
  return figures;
}

BotMove StrongSearch::result() const {
  if (settled_) return *settled_;
  if (tree_) {
    // The move tried most, which UCB1 gave the most trust; a tie goes by better().
    std::size_t chosen = 0;
    for (std::size_t i = 1; i < candidates_.size(); ++i) {
      const int visits = tree_->visits(i);
      const int best = tree_->visits(chosen);
      if (visits > best) chosen = i;
      if (visits == best && std::abs(tree_->mean(i) - tree_->mean(chosen)) <= kTie &&
          better(i, chosen)) {
        chosen = i;
      }
      if (visits == best && tree_->mean(i) > tree_->mean(chosen) + kTie) chosen = i;
    }
    return candidates_[chosen].move;
  }
  std::size_t chosen = alive_.front();
  for (std::size_t index : alive_) {
    if (candidates_[index].playouts == 0) continue;
    if (candidates_[chosen].playouts == 0 || better(index, chosen)) chosen = index;
  }
  return candidates_[chosen].move;
}
