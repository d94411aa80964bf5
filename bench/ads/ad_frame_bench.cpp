// What a frame costs with a house advert on screen over the ads scene held still, against the
// same scene with no advert, on the headless backend.
#include <benchmark/benchmark.h>

#include "ads/ad_manager.h"
#include "app/ads/ad_setup.h"
#include "app/ads_scene.h"
#include "app/gui/kit.h"
#include "base/log.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "table/card_pictures.h"

namespace {

// Each benchmark hands one Shown value to frameWith, which builds a fresh backend, engine and
// scene, asks for the matching advert and then times single backend frames. Setup and the first
// frame after the request run before the timed loop, so neither counts in the figure.
enum class Shown { Nothing, Interstitial, MainVideo, SecondVideo };

void frameWith(benchmark::State& state, Shown shown) {
  logging::setLevel(logging::Level::Error);
  HeadlessBackend backend;
  Engine engine(backend);
  addCardPictures(engine.sprites());
  gui::addGuiKit(engine.sprites());
  addAdsScene(engine);
  engine.scene().load(kAdsSceneName);
  Options options;
  options.ads.latency = 0.1;
  // Both video cases make the same ShowRewardedVideo call below; only this option tells them
  // apart, so it must be set before addAdvertising receives the options.
  if (shown == Shown::SecondVideo) options.ads.failFirst = {0, 0, 1000};
  AdManager& ads = addAdvertising(engine, options);
  // Five times the 0.1 latency set above passes before an advert is asked for.
  backend.advance(0.5);
  if (shown == Shown::Interstitial) ads.ShowInterstitial();
  if (shown == Shown::MainVideo || shown == Shown::SecondVideo) ads.ShowRewardedVideo({}, {});
  backend.frames(1);
  for (auto _ : state) backend.frames(1);
}

void BM_FrameWithoutAdvert(benchmark::State& state) { frameWith(state, Shown::Nothing); }
void BM_FrameWithInterstitial(benchmark::State& state) { frameWith(state, Shown::Interstitial); }
void BM_FrameWithMainVideo(benchmark::State& state) { frameWith(state, Shown::MainVideo); }
void BM_FrameWithSecondVideo(benchmark::State& state) { frameWith(state, Shown::SecondVideo); }

BENCHMARK(BM_FrameWithoutAdvert);
BENCHMARK(BM_FrameWithInterstitial);
BENCHMARK(BM_FrameWithMainVideo);
BENCHMARK(BM_FrameWithSecondVideo);

}  // namespace
