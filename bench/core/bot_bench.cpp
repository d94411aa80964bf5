// The bot: candidate lists, and one leading decision through processForBot.
#include <benchmark/benchmark.h>

#include "base/log.h"
#include "bench_hands.h"
#include "bot/bot_choice.h"
#include "rules/tl_utils.h"

namespace {

void BM_prepareQuickChoice_leading(benchmark::State& state) {
  const auto& hands = bench::seededHands();
  const std::vector<int> emptyTable;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TLUtils::prepareQuickChoice(emptyTable, hands[i]));
    i = (i + 1) % hands.size();
  }
}
BENCHMARK(BM_prepareQuickChoice_leading);

// Answering what the next hand would lead: a table of every kind the bot meets.
void BM_prepareQuickChoice_answering(benchmark::State& state) {
  const auto& hands = bench::seededHands();
  std::vector<std::vector<int>> tables;
  for (std::size_t i = 0; i < hands.size(); ++i) {
    const auto leads = TLUtils::prepareQuickChoice({}, hands[(i + 1) % hands.size()]);
    tables.push_back(leads.empty() ? std::vector<int>{} : leads.front());
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TLUtils::prepareQuickChoice(tables[i], hands[i]));
    i = (i + 1) % hands.size();
  }
}
BENCHMARK(BM_prepareQuickChoice_answering);

// One whole decision for a bot that leads a round with 13 cards, the play included: the record
// is put back to the same lead before every decision (that reset is part of the figure; it is
// a few vector copies).
void BM_processForBot_leading13(benchmark::State& state) {
  logging::setLevel(logging::Level::Off);
  const auto& hands = bench::seededHands();
  bench::BotTable table(7);
  TLGame& game = table.game;
  // A later match (no 3 of spades rule) that starts play; its hands are replaced below.
  do {
    table.playMatch();
    game.startGame();
  } while (!game.isPlaying);
  TLPlayer* bot = game.waitForPlayer;
  std::size_t i = 0;
  for (auto _ : state) {
    bot->hand = hands[i];
    game.waitForPlayer = bot;
    game.currentCard.clear();
    game.forceDuel = true;
    game.firstBlood = false;
    game.lastStandPlayer = nullptr;
    game.pigKillInfo.endTrace();
    game.processForBot(bot);
    benchmark::DoNotOptimize(game.currentCard.data());
    i = (i + 1) % hands.size();
  }
  logging::setLevel(logging::Level::Info);
}
BENCHMARK(BM_processForBot_leading13);

}  // namespace
