// A whole all-bot match, and what a diagnostic log line costs while the level hides it.
#include <benchmark/benchmark.h>

#include "base/log.h"
#include "bench_hands.h"
#include "rules/tl_utils.h"

namespace {

// Matches in sequence on one record, as a table plays them, the log off.
void BM_wholeMatch(benchmark::State& state) {
  logging::setLevel(logging::Level::Off);
  bench::BotTable table(11);
  std::int64_t decisions = 0;
  for (auto _ : state) decisions += table.playMatch();
  state.counters["decisions_per_match"] =
      benchmark::Counter(static_cast<double>(decisions) / static_cast<double>(state.iterations()));
  logging::setLevel(logging::Level::Info);
}
BENCHMARK(BM_wholeMatch);

// The same with every line shown and collected in memory (no console): what the diagnostic
// lines cost when they are not hidden. BM_wholeMatch above is the price with them hidden.
void BM_wholeMatch_linesShown(benchmark::State& state) {
  logging::Capture capture(/*quiet=*/true);
  bench::BotTable table(11);
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.playMatch());
    capture.clear();
  }
}
BENCHMARK(BM_wholeMatch_linesShown);

// A hidden line with a card text, written the way the rules write such lines: the macro skips
// building the text, so this is the cost of one level test.
void BM_hiddenLogLine_macro(benchmark::State& state) {
  logging::setLevel(logging::Level::Off);
  const std::vector<int>& hand = bench::seededHands().front();
  for (auto _ : state) {
    TL_LOG_INFO("{} fire {}", "Two", TLUtils::showCard(hand));
    benchmark::ClobberMemory();
  }
  logging::setLevel(logging::Level::Info);
}
BENCHMARK(BM_hiddenLogLine_macro);

// For comparison: the same line through the plain call builds the card text before the level
// test drops it.
void BM_hiddenLogLine_plainCall(benchmark::State& state) {
  logging::setLevel(logging::Level::Off);
  const std::vector<int>& hand = bench::seededHands().front();
  for (auto _ : state) {
    logging::info("{} fire {}", "Two", TLUtils::showCard(hand));
    benchmark::ClobberMemory();
  }
  logging::setLevel(logging::Level::Info);
}
BENCHMARK(BM_hiddenLogLine_plainCall);

}  // namespace
