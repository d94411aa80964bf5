// How well the strong bot's guesses at the hidden hands follow the history, on positions of
// real all-default matches, where every other seat's true hand is known to the benchmark (and
// only to it: the sampler sees the seat's PublicView). For each position the sampler draws
// kGuesses guesses; the counters are averages over positions:
//   consistent       share of guesses whose every other seat explains each of its past
//                    decisions by the default bot's rule, as the true hands always do
//   off_model        decisions per guess the rule would not make with the guessed cards
//   cards_right      share of the hidden cards a guess puts in the seat that holds them
//   cards_uniform    the same share for a uniform deal by the seats' counts, the baseline
//   distinct         share of the guesses that differ from every other guess of the position
//   log_score        mean log of the share of guesses that put a hidden card in its true seat
//                    (at least half a guess): low for guesses sure of the wrong seat
// Arguments: burn-in steps, steps between guesses, off-model chance in thousandths, whether
// that chance is learned from the match (1) or fixed (0), the weight in decisions of that
// chance when learning, and the learned chance's ceiling and floor in thousandths.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "base/log.h"
#include "base/random.h"
#include "bench_hands.h"
#include "bot/hand_sampler.h"
#include "bot/hidden_hands.h"
#include "bot/play_evidence.h"

namespace {

constexpr int kPositionMatches = 12;
constexpr int kGuesses = 24;
// Positions whose hidden hands the history says little about are left out: the first
// decisions of a match, where every guess is as good as a uniform one.
constexpr std::size_t kMinHistory = 8;

struct Position {
  PublicView view;
  std::vector<std::vector<int>> hands;  // every seat's true cards
};

const std::vector<Position>& positions() {
  static const std::vector<Position> out = [] {
    logging::setLevel(logging::Level::Off);
    bench::BotTable table(31);
    std::vector<Position> list;
    for (int match = 0; match < kPositionMatches; ++match) {
      table.game.startGame();
      while (table.game.isPlaying) {
        const TLPlayer& mover = *table.game.waitForPlayer;
        PublicView view = table.game.publicView(mover);
        if (view.history.size() >= kMinHistory) {
          Position position{std::move(view), {}};
          for (std::size_t i = 0; i < table.game.players.size(); ++i)
            position.hands.push_back(table.game.seat(i)->getHand());
          list.push_back(std::move(position));
        }
        table.game.processForBot(table.game.waitForPlayer);
      }
    }
    logging::setLevel(logging::Level::Info);
    return list;
  }();
  return out;
}

double shareRight(const Position& position, const std::vector<std::vector<int>>& guess) {
  int right = 0;
  int hidden = 0;
  for (std::size_t seat = 0; seat < guess.size(); ++seat) {
    if (static_cast<int>(seat) == position.view.seat) continue;
    for (int card : guess[seat]) {
      const std::vector<int>& truth = position.hands[seat];
      right += std::binary_search(truth.begin(), truth.end(), card) ? 1 : 0;
      ++hidden;
    }
  }
  return hidden > 0 ? static_cast<double>(right) / hidden : 1.0;
}

void BM_guessQuality(benchmark::State& state) {
  const std::vector<Position>& list = positions();
  const HandSamplerOptions options{
      .offModelChance = static_cast<double>(state.range(2)) / 1000.0,
      .learnOffModel = state.range(3) != 0,
      .priorDecisions = static_cast<double>(state.range(4)),
      .floorChance = static_cast<double>(state.range(6)) / 1000.0,
      .ceilingChance = static_cast<double>(state.range(5)) / 1000.0,
      .burnIn = static_cast<int>(state.range(0)),
      .stepsPerGuess = static_cast<int>(state.range(1)),
  };
  double consistent = 0;
  double offModel = 0;
  double right = 0;
  double uniform = 0;
  double truthOffModel = 0;
  double distinct = 0;
  double logScore = 0;
  std::size_t i = 0;
  std::size_t measured = 0;
  for (auto _ : state) {
    const Position& position = list[i];
    i = (i + 1) % list.size();
    Random random(1000 + i);
    HandSampler sampler(position.view, random, options);
    if (!sampler.valid()) continue;
    const PlayEvidence evidence(position.view, options.offModelChance);
    double fits = 0;
    double off = 0;
    double rightHere = 0;
    std::set<HandSampler::Hands> seen;
    std::array<int, 52> inTrueSeat{};
    for (int g = 0; g < kGuesses; ++g) {
      const HandSampler::Hands& guess = sampler.next();
      seen.insert(guess);
      for (std::size_t seat = 0; seat < guess.size(); ++seat) {
        if (static_cast<int>(seat) == position.view.seat) continue;
        const std::vector<int>& truth = position.hands[seat];
        for (int card : guess[seat])
          inTrueSeat[static_cast<std::size_t>(card)] +=
              std::binary_search(truth.begin(), truth.end(), card) ? 1 : 0;
      }
      int offHere = 0;
      for (std::size_t seat = 0; seat < guess.size(); ++seat) {
        if (static_cast<int>(seat) == position.view.seat) continue;
        offHere += evidence.fit(static_cast<int>(seat), guess[seat]).offModel;
      }
      fits += offHere == 0 ? 1 : 0;
      off += offHere;
      rightHere += shareRight(position, guess);
    }
    state.PauseTiming();
    for (std::size_t seat = 0; seat < position.hands.size(); ++seat) {
      if (static_cast<int>(seat) == position.view.seat) continue;
      truthOffModel += evidence.fit(static_cast<int>(seat), position.hands[seat]).offModel;
    }
    Random uniformRandom(7000 + i);
    double uniformHere = 0;
    for (int g = 0; g < kGuesses; ++g) {
      uniformHere += shareRight(
          position, *guessHands(position.view, unseenCards(position.view), uniformRandom));
    }
    state.ResumeTiming();
    consistent += fits / kGuesses;
    distinct += static_cast<double>(seen.size()) / kGuesses;
    double score = 0;
    int hiddenCards = 0;
    for (std::size_t seat = 0; seat < position.hands.size(); ++seat) {
      if (static_cast<int>(seat) == position.view.seat) continue;
      for (int card : position.hands[seat]) {
        const double share = static_cast<double>(inTrueSeat[static_cast<std::size_t>(card)]) / kGuesses;
        score += std::log(std::max(share, 0.5 / kGuesses));
        ++hiddenCards;
      }
    }
    logScore += hiddenCards > 0 ? score / hiddenCards : 0.0;
    offModel += off / kGuesses;
    right += rightHere / kGuesses;
    uniform += uniformHere / kGuesses;
    ++measured;
  }
  const double n = measured > 0 ? static_cast<double>(measured) : 1.0;
  state.counters["consistent"] = consistent / n;
  state.counters["off_model"] = offModel / n;
  state.counters["cards_right"] = right / n;
  state.counters["cards_uniform"] = uniform / n;
  state.counters["truth_off_model"] = truthOffModel / n;
  state.counters["distinct"] = distinct / n;
  state.counters["log_score"] = logScore / n;
  state.counters["positions"] = static_cast<double>(list.size());
}
BENCHMARK(BM_guessQuality)
    ->ArgNames({"burn", "between", "off_milli", "learn", "prior", "ceiling_milli", "floor_milli"})
    ->Args({200, 2, 100, 1, 0, 500, 10})
    ->Args({800, 8, 100, 1, 0, 500, 10})
    ->Args({1600, 16, 100, 1, 0, 500, 10})  // the strong bot's guesses
    ->Args({6400, 64, 100, 1, 0, 500, 10})
    ->Args({1600, 16, 100, 1, 0, 500, 1})
    ->Args({1600, 16, 100, 1, 2, 500, 10})
    ->Args({800, 8, 100, 0, 0, 500, 10})  // its first generation: every seat keeps 0.1
    ->Args({1600, 16, 100, 0, 0, 500, 10})
    ->Args({800, 8, 1, 0, 0, 500, 10})  // the rule taken as certain
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

}  // namespace
