// The hand decomposition operations on seeded 13-card hands.
#include <benchmark/benchmark.h>

#include "bench_hands.h"
#include "rules/hand_split.h"

namespace {

using RemoveOperation = std::vector<int> (*)(const std::vector<int>&);

void BM_remove(benchmark::State& state, RemoveOperation remove) {
  // The hands are built on the first call, so fetching them here keeps the shuffling out of the
  // timed loop.
  const auto& hands = bench::seededHands();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(remove(hands[i]));
    // With 64 hands, i wraps from 63 to 0, so the mean covers a mix of hands, not one.
    i = (i + 1) % hands.size();
  }
}
// The middle argument only names the row (BM_remove/removePig); the pointer must match
// RemoveOperation.
BENCHMARK_CAPTURE(BM_remove, removePig, &TLUtils::removePig);
BENCHMARK_CAPTURE(BM_remove, removeFourKind, &TLUtils::removeFourKind);
BENCHMARK_CAPTURE(BM_remove, removeThreeKind, &TLUtils::removeThreeKind);
BENCHMARK_CAPTURE(BM_remove, removePair, &TLUtils::removePair);
BENCHMARK_CAPTURE(BM_remove, removeSingle, &TLUtils::removeSingle);
BENCHMARK_CAPTURE(BM_remove, removeFlush, &TLUtils::removeFlush);
BENCHMARK_CAPTURE(BM_remove, removeDoubleFlush, &TLUtils::removeDoubleFlush);

// flushExtract for one flush length; the bot asks for lengths 12 down to 1 when it leads.
void BM_flushExtract(benchmark::State& state) {
  const auto& hands = bench::seededHands();
  const int length = static_cast<int>(state.range(0));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TLUtils::flushExtract(hands[i], length));
    i = (i + 1) % hands.size();
  }
}
// Each Arg reaches the body as state.range(0) and gets a row of its own.
BENCHMARK(BM_flushExtract)->Arg(3)->Arg(5)->Arg(12);

}  // namespace
