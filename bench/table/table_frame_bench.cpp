// The cost of one frame of the game's table scene on the headless backend, in the middle of a
// match that the autoplayer and the bots play on while it is measured: timer bars draining,
// cards landing, the hand's layout and the draw list of the whole table.
#include <benchmark/benchmark.h>

#include "app/ads/ad_setup.h"
#include "app/gui/kit.h"
#include "app/gui/shell_prefabs.h"
#include "app/options.h"
#include "app/table/table_scene.h"
#include "base/log.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "table/card_pictures.h"
#include "table/tl_controller.h"

namespace {

void BM_TableFrameMidMatch(benchmark::State& state) {
  logging::setLevel(logging::Level::Error);
  HeadlessBackend backend;
  Engine engine(backend);
  addCardPictures(engine.sprites());
  gui::addGuiKit(engine.sprites());
  gui::addShellPrefabs(engine);
  TableSceneOptions table;
  table.autoplay = true;
  table.seed = 1;
  addTableScene(engine, table);
  engine.scene().load(kTableSceneName);
  Options program;
  program.seed = 1;
  addAdvertising(engine, program);
  backend.advance(20.0);  // past the deal, some rounds in
  for (auto _ : state) {
    engine.frame(1.0f / 60.0f);
  }
  const TLGame* game = TLController::Find()->getGame();
  state.counters["draw_items"] = static_cast<double>(backend.lastFrame().items.size());
  state.counters["in_play"] = game && game->isPlaying ? 1 : 0;
  state.counters["tweens"] = static_cast<double>(engine.tweens().running());
}
// 30 s of play from 20 s in: the first match, well before its end at about 70 s.
BENCHMARK(BM_TableFrameMidMatch)->Iterations(1800)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace
