#include "bot/strong_bot.h"

#include <algorithm>
#include <bit>
#include <random>

#include "base/log.h"
#include "base/random.h"
#include "bot/default_decision.h"
#include "bot/hand_sampler.h"
#include "bot/legal_plays.h"
#include "bot/playout.h"

namespace {

using Clock = std::chrono::steady_clock;

// No real match comes near this; a playout that does is cut short and scored as it stands.
constexpr int kMaxPlayoutMoves = 500;
// The time budget is planned from the first deal's pace, with room for a slower rest.
constexpr double kPlannedShareOfTime = 0.85;
// On a time budget the guesses' first steps stop at this share of it, leaving the rest to play.
constexpr double kBurnInShareOfTime = 0.35;
constexpr int kBurnInStepsBetweenClockReads = 16;

// One step of splitmix64: spreads neighbouring inputs over the whole 64-bit range.
std::uint64_t mix(std::uint64_t value) {
  value += 0x9E3779B97F4A7C15ULL;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
  return value ^ (value >> 31);
}

std::uint64_t decisionSeed(const StrongBotOptions& options, const PublicView& view) {
  if (!options.seed) return (std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
  return mix(mix(mix(*options.seed) ^ static_cast<std::uint64_t>(view.seat)) ^
             static_cast<std::uint64_t>(view.history.size()));
}

struct Candidate {
  BotMove move;
  double total = 0;
  int playouts = 0;
  double mean() const { return playouts > 0 ? total / playouts : 0.0; }
};

std::vector<Candidate> candidatesFor(const PublicView& view) {
  std::vector<Candidate> out;
  for (std::vector<int>& play : legalPlays(view.hand)) {
    if (view.acceptsPlay(play)) out.push_back({BotMove{std::move(play)}});
  }
  if (view.mayPass()) out.push_back({BotMove{}});
  return out;
}

class Search {
 public:
  Search(const StrongBotOptions& options, const PublicView& view, std::stop_token stop)
      : options_(options),
        view_(view),
        stop_(std::move(stop)),
        random_(decisionSeed(options, view)),
        started_(Clock::now()) {}

  BotMove run() {
    candidates_ = candidatesFor(view_);
    if (candidates_.empty()) return defaultMoveFor(view_, random_);
    if (candidates_.size() == 1) return candidates_.front().move;
    sampler_.emplace(view_, random_, options_.guesses);
    if (!sampler_->valid()) {
      logging::warning("Strong bot: the view of seat {} does not add up; playing the default move",
                       view_.seat);
      return defaultMoveFor(view_, random_);
    }
    burnIn();

    std::vector<std::size_t> alive(candidates_.size());
    for (std::size_t i = 0; i < alive.size(); ++i) alive[i] = i;
    const int rounds = std::bit_width(alive.size() - 1);  // halvings down to one move

    // The first deal is played for every move and measures the pace of the time budget.
    if (!playDeals(alive, 1)) return best(alive);
    const int budget = plannedPlayouts(static_cast<int>(alive.size()));
    for (int round = 0; round < rounds && alive.size() > 1; ++round) {
      const int left = budget - spent_;
      const int share = left / (rounds - round);
      const int deals = std::max(1, share / static_cast<int>(alive.size()) - (round == 0 ? 1 : 0));
      if (left <= 0 || !playDeals(alive, deals)) break;
      std::stable_sort(alive.begin(), alive.end(), [&](std::size_t a, std::size_t b) {
        return candidates_[a].mean() > candidates_[b].mean();
      });
      alive.resize((alive.size() + 1) / 2);
    }
    return best(alive);
  }

 private:
  bool timed() const { return !options_.seed; }

  bool outOfTime() const {
    return stop_.stop_requested() || (timed() && Clock::now() - started_ >= options_.timeBudget);
  }

  // The guesses' first steps, before any playout; on a time budget they stop at a share of it.
  void burnIn() {
    if (timed()) {
      const auto limit =
          std::chrono::duration_cast<Clock::duration>(options_.timeBudget) * kBurnInShareOfTime;
      while (sampler_->burnInLeft() > 0 && !stop_.stop_requested() &&
             Clock::now() - started_ < limit) {
        sampler_->burnIn(kBurnInStepsBetweenClockReads);
      }
    } else {
      // A search of a few playouts is a rough one: its chain gets no more steps than playouts.
      sampler_->burnIn(options_.playouts);
    }
    sampler_->endBurnIn();
    playStarted_ = Clock::now();
  }

  int plannedPlayouts(int firstDealPlayouts) const {
    if (!timed()) return std::max(options_.playouts, firstDealPlayouts);
    const double elapsed = std::chrono::duration<double>(Clock::now() - playStarted_).count();
    const double budget = std::chrono::duration<double>(options_.timeBudget).count() -
                          std::chrono::duration<double>(playStarted_ - started_).count();
    if (elapsed <= 0) return options_.playouts;
    return static_cast<int>(firstDealPlayouts * budget * kPlannedShareOfTime / elapsed);
  }

  // Plays `deals` guessed deals for every move in `alive`; false once the search must stop.
  bool playDeals(const std::vector<std::size_t>& alive, int deals) {
    for (int deal = 0; deal < deals; ++deal) {
      const HandSampler::Hands& hands = sampler_->next();
      const std::uint64_t playoutSeed = mix(random_.seedValue() ^ ++dealsPlayed_);
      for (std::size_t index : alive) {
        if (outOfTime()) return false;
        Candidate& candidate = candidates_[index];
        candidate.total += playOut(hands, candidate.move, playoutSeed);
        ++candidate.playouts;
        ++spent_;
      }
    }
    return true;
  }

  double playOut(const std::vector<std::vector<int>>& hands, const BotMove& move,
                 std::uint64_t seed) const {
    PlayoutMatch match(view_, hands);
    match.apply(move);
    // Every move meets the same coin tosses on the same deal, so only the move tells them apart.
    Random random(seed);
    match.playOut(random, kMaxPlayoutMoves, view_.seat);
    const double first = match.winner() == view_.seat ? 1.0 : 0.0;
    return first + options_.pointWeight * match.points()[static_cast<std::size_t>(view_.seat)];
  }

  BotMove best(const std::vector<std::size_t>& alive) const {
    std::size_t chosen = alive.front();
    for (std::size_t index : alive) {
      if (candidates_[index].playouts > 0 &&
          (candidates_[chosen].playouts == 0 ||
           candidates_[index].mean() > candidates_[chosen].mean())) {
        chosen = index;
      }
    }
    return candidates_[chosen].move;
  }

  const StrongBotOptions& options_;
  const PublicView& view_;
  std::stop_token stop_;
  Random random_;
  Clock::time_point started_;
  Clock::time_point playStarted_;  // after the guesses' first steps
  std::optional<HandSampler> sampler_;
  std::vector<Candidate> candidates_;
  int spent_ = 0;
  std::uint64_t dealsPlayed_ = 0;
};

}  // namespace

BotMove StrongBot::decide(const PublicView& view, std::stop_token stop) const {
  if (!view.isMyTurn()) return {};
  return Search(options_, view, std::move(stop)).run();
}
