// The cost of one engine frame for a table-sized scene on the headless backend: 300 nodes of
// images and labels, a share of them with per-frame behaviours, running tweens and sequences
// waiting on timers, as during a match.
#include <benchmark/benchmark.h>

#include "base/log.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/label.h"
#include "engine/row_layout.h"

namespace {

// A seat's turn timer: drains a fill every frame.
class TimerBar : public Behaviour {
 public:
  Image* bar = nullptr;
  float left = 10;

 protected:
  void onFrame(float dt) override {
    left = left > dt ? left - dt : 10;
    bar->fill = left / 10;
  }
};

// A bot thinking: waits, then starts waiting again.
class Thinker : public Behaviour {
 protected:
  void onCreated() override { start(think()); }

 private:
  Sequence think() {
    for (;;) {
      co_await wait(1.5f);
      co_await endOfFrame();
    }
  }
};

// Keeps a card view moving back and forth, as dealt and played cards do.
class Mover : public Behaviour {
 protected:
  void onFrame(float) override {
    if (tweens().runningFor(node()) > 0) return;
    forward_ = !forward_;
    tweens().moveLocal(node(), {forward_ ? 200.0f : -200.0f, 0, 0}, 0.5f);
    tweens().rotate(node(), {0, 0, forward_ ? 180.0f : 0.0f}, 0.5f, {.ease = Ease::OutQuad});
  }

 private:
  bool forward_ = false;
};

void buildTable(Scene& scene) {
  Node& canvas = scene.canvas();
  int made = 1;
  for (int seat = 0; seat < 4 && made < 300; ++seat) {
    Node& hub = canvas.addChild("Hub" + std::to_string(seat));
    hub.localPosition = {seat * 200.0f - 300, seat % 2 ? 200.0f : -200.0f, 0};
    Image& bar = hub.addChild("Timer").add<Image>();
    hub.add<TimerBar>().bar = &bar;
    hub.add<Thinker>();
    hub.addChild("Name").add<Label>().text = "Player";
    made += 3;
  }
  Node& hand = canvas.addChild("Hand");
  hand.rect.size = {1000, 150};
  hand.add<RowLayout>().spacing = -30;
  ++made;
  for (int i = 0; made < 300; ++i) {
    Node& card = (i < 26 ? hand : canvas).addChild("Card");
    card.rect.size = {90, 130};
    card.add<Image>().sprite = 1 + i % 52;
    card.add<Button>();
    ++made;
    if (i % 4 == 0 && made < 300) {
      card.addChild("Index").add<Label>().text = "10♥";
      ++made;
    }
    if (i % 5 == 0) card.add<Mover>();
    if (i % 7 == 0) card.add<Thinker>();
  }
}

void BM_EngineFrame300Nodes(benchmark::State& state) {
  logging::setLevel(logging::Level::Error);
  HeadlessBackend backend;
  Engine engine(backend);
  buildTable(engine.scene());
  backend.frames(2);  // past the first-frame hooks
  for (auto _ : state) {
    engine.frame(1.0f / 60.0f);
  }
  state.counters["draw_items"] = static_cast<double>(backend.lastFrame().items.size());
  state.counters["tweens"] = static_cast<double>(engine.tweens().running());
  state.counters["sequences"] = static_cast<double>(engine.sequences().running());
}
BENCHMARK(BM_EngineFrame300Nodes);

}  // namespace
