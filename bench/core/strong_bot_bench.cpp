// The strong bot's decision time on positions of real matches: the simulator's fixed playouts,
// and the game's default time budget. Each reports the median and 99th percentile of single
// decisions beside Google Benchmark's mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "base/log.h"
#include "bench_hands.h"
#include "bot/strong_bot.h"

namespace {

constexpr int kPositionMatches = 30;

// Every decision of a few seeded all-bot matches, seen by the seat to move.
const std::vector<PublicView>& matchPositions() {
  static const std::vector<PublicView> positions = [] {
    logging::setLevel(logging::Level::Off);
    bench::BotTable table(23);
    std::vector<PublicView> out;
    for (int match = 0; match < kPositionMatches; ++match) {
      table.game.startGame();
      while (table.game.isPlaying) {
        out.push_back(table.game.publicView(*table.game.waitForPlayer));
        table.game.processForBot(table.game.waitForPlayer);
      }
    }
    logging::setLevel(logging::Level::Info);
    return out;
  }();
  return positions;
}

void decideEach(benchmark::State& state, const StrongBotOptions& options) {
  const std::vector<PublicView>& positions = matchPositions();
  const StrongBot bot(options);
  std::vector<double> millis;
  std::size_t i = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(bot.decide(positions[i]));
    millis.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    i = (i + 1) % positions.size();
  }
  std::sort(millis.begin(), millis.end());
  auto percentile = [&](double share) {
    return millis[std::min(millis.size() - 1, static_cast<std::size_t>(share * millis.size()))];
  };
  state.counters["median_ms"] = percentile(0.5);
  state.counters["p99_ms"] = percentile(0.99);
  state.counters["max_ms"] = millis.back();
  state.counters["positions"] = static_cast<double>(positions.size());
}

// The argument is the simulator's count as it ships (StrongBotOptions::fixedWork: the count
// of the match's first decisions, more for the cheaper ones): its own, and counts around it
// whose decisions may or may not fit the game's 100 ms.
void BM_strongDecision_simulatorPlayouts(benchmark::State& state) {
  decideEach(state, {.seed = 1, .playouts = static_cast<int>(state.range(0))});
}
BENCHMARK(BM_strongDecision_simulatorPlayouts)
    ->Arg(1600)
    ->Arg(2400)
    ->Arg(StrongBotOptions{}.playouts)
    ->Arg(3200)
    ->Arg(3600)
    ->Iterations(1000)
    ->Unit(benchmark::kMillisecond);

// The same with the own seat's playouts played by the plan of its whole hand
// (StrongBotOptions::planPolicy): what that policy costs a decision.
void BM_strongDecision_planPolicy(benchmark::State& state) {
  decideEach(state, {.seed = 1, .playouts = StrongBotOptions{}.playouts, .planPolicy = true});
}
BENCHMARK(BM_strongDecision_planPolicy)->Iterations(1000)->Unit(benchmark::kMillisecond);

// The same count at every decision (StrongBotOptions::fixedWork off), as before the count
// followed each decision's cost: the slow decisions of the rows above should cost no more.
void BM_strongDecision_fixedCount(benchmark::State& state) {
  decideEach(state, {.seed = 1, .playouts = StrongBotOptions{}.playouts, .fixedWork = false});
}
BENCHMARK(BM_strongDecision_fixedCount)->Iterations(1000)->Unit(benchmark::kMillisecond);

void BM_strongDecision_timeBudget(benchmark::State& state) {
  decideEach(state, StrongBotOptions{});
}
BENCHMARK(BM_strongDecision_timeBudget)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

