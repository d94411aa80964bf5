// Classifying a combination and the beating rule, on real plays taken from seeded hands.
#include <benchmark/benchmark.h>

#include "bench_hands.h"
#include "bot/bot_choice.h"
#include "rules/tl_utils.h"

namespace {

// Every leading candidate of every seeded hand: singles, pairs, threes, flushes, bombs.
const std::vector<std::vector<int>>& realPlays() {
  static const std::vector<std::vector<int>> plays = [] {
    std::vector<std::vector<int>> out;
    for (const auto& hand : bench::seededHands()) {
      for (auto& candidate : TLUtils::prepareQuickChoice({}, hand)) out.push_back(candidate);
    }
    return out;
  }();
  return plays;
}

void BM_checkCardType_realPlays(benchmark::State& state) {
  const auto& plays = realPlays();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TLUtils::checkCardType(plays[i]));
    i = (i + 1) % plays.size();
  }
}
BENCHMARK(BM_checkCardType_realPlays);

void BM_checkCardType_wholeHand(benchmark::State& state) {
  const auto& hands = bench::seededHands();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TLUtils::checkCardType(hands[i]));
    i = (i + 1) % hands.size();
  }
}
BENCHMARK(BM_checkCardType_wholeHand);

// Each play against the next play of the same size (same size keeps most comparisons alive).
void BM_checkCardValid(benchmark::State& state) {
  const auto& plays = realPlays();
  std::vector<std::pair<std::vector<int>, std::vector<int>>> duels;
  for (std::size_t i = 0; i + 1 < plays.size(); ++i) {
    for (std::size_t j = i + 1; j < plays.size(); ++j) {
      if (plays[j].size() == plays[i].size()) {
        duels.emplace_back(plays[i], plays[j]);
        break;
      }
    }
  }
  std::size_t i = 0;
  for (auto _ : state) {
    auto& [table, play] = duels[i];
    benchmark::DoNotOptimize(TLUtils::checkCardValid(table, play));
    i = (i + 1) % duels.size();
  }
}
BENCHMARK(BM_checkCardValid);

void BM_checkCardValid_onEmptyTable(benchmark::State& state) {
  auto plays = realPlays();
  std::vector<int> table;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TLUtils::checkCardValid(table, plays[i]));
    i = (i + 1) % plays.size();
  }
}
BENCHMARK(BM_checkCardValid_onEmptyTable);

}  // namespace
