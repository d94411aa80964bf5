#include "engine/engine.h"

#include <algorithm>
#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "base/log.h"
#include "engine/guarded.h"
#include "engine/url.h"
#include "engine/web_page.h"

namespace {
Engine* currentEngine = nullptr;
}  // namespace

Engine::Engine(Backend& backend)
    : backend_(backend),
      previous_(currentEngine),
      scene_(std::make_unique<Scene>(*this)),
      prefabs_(*scene_),
      sprites_(backend),
      clips_(backend),
      prefs_(std::make_unique<MemoryPrefs>()),
      clock_(&SystemClock::shared()) {
  currentEngine = this;
  backend_.attach(*this);
}

Engine::~Engine() {
  notifyQuit();
  scene_->destroyAll();
  sequences_.sweep();
  backend_.detach(*this);
  if (currentEngine == this) currentEngine = previous_;
}

Engine* Engine::current() { return currentEngine; }

void Engine::setPrefs(std::unique_ptr<Prefs> prefs) {
  if (prefs) prefs_ = std::move(prefs);
}

void Engine::setSortingLayers(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end()) {
    names.insert(names.begin(), "Default");
  }
  sortingLayers_ = std::move(names);
}

int Engine::sortingLayerIndex(std::string_view name) const {
  auto found = std::find(sortingLayers_.begin(), sortingLayers_.end(), name);
  if (found == sortingLayers_.end()) {
    found = std::find(sortingLayers_.begin(), sortingLayers_.end(), "Default");
  }
  return static_cast<int>(found - sortingLayers_.begin());
}

void Engine::frame(float dt) {
  if (inFrame_) {
    logging::error("A frame was asked for from inside frame {}; ignoring it", frame_);
    return;
  }
  if (!std::isfinite(dt) || dt < 0) dt = 0;
  inFrame_ = true;
  ++frame_;
  time_ += dt;
  deltaTime_ = dt;
  tweens_.beginFrame(frame_, dt);
  sequences_.beginFrame(frame_, dt);

  handleInput();
  runBehaviours(dt);
  sequences_.resumeDue();
  tweens_.step();
  sequences_.resumeEnded();
  draw();
  sequences_.resumeEndOfFrame();
  scene_->applyDestruction();
  sequences_.sweep();

  inFrame_ = false;
  scene_->applyPendingLoad();
  sequences_.sweep();
  // Once a frame is shown, what later screens need is painted in small slices of each frame.
  sprites_.paintAhead(kPaintAheadSeconds);
}

void Engine::runBehaviours(float dt) {
  behaviours_.clear();
  scene_->collectActiveBehaviours(behaviours_);
  // Each behaviour's pace, taken once: a first-frame hook that changes it counts from the next.
  paces_.clear();
  for (Behaviour* behaviour : behaviours_) paces_.push_back(pacing_.scaleOf(behaviour->node()));
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* behaviour = behaviours_[i];
    if (behaviour->started_ || !behaviour->activated_ || !behaviour->isActive()) continue;
    if (paces_[i] <= 0) continue;
    behaviour->started_ = true;
    guarded("onFirstFrame", behaviour->node().name, [&] { behaviour->onFirstFrame(); });
  }
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* behaviour = behaviours_[i];
    if (!behaviour->started_ || !behaviour->activated_ || !behaviour->isActive()) continue;
    if (paces_[i] <= 0) continue;
    const float scaled = dt * paces_[i];
    guarded("onFrame", behaviour->node().name, [&] { behaviour->onFrame(scaled); });
  }
}

#ifdef __EMSCRIPTEN__
// The browser owns the loop: one frame per animation frame of the page, at the display's rate.
// emscripten_set_main_loop_arg never returns (it unwinds to the browser and keeps this stack as
// it is), so everything the callers made for the run lives on while the page does.
void Engine::run() {
  webLast_ = backend_.now();
  emscripten_set_main_loop_arg([](void* self) { static_cast<Engine*>(self)->webFrame(); }, this, 0,
                               true);
}

void Engine::webFrame() {
  const double start = backend_.now();
  const double elapsed = std::clamp(start - webLast_, 0.0, static_cast<double>(maxFrameDuration));
  webLast_ = start;
  frame(static_cast<float>(elapsed));
  if (quitRequested()) {
    emscripten_cancel_main_loop();
    notifyQuit();
    logging::info("The run is over");
    webpage::runEnded();
  }
}
#else
void Engine::run() {
  double last = backend_.now();
  while (!quitRequested()) {
    const double start = backend_.now();
    const double elapsed = std::clamp(start - last, 0.0, static_cast<double>(maxFrameDuration));
    last = start;
    frame(static_cast<float>(elapsed));
    if (targetFrameRate <= 0) continue;
    // Sleep until the next frame is due or input arrives; input is handled at once by an early
    // frame rather than by waking and waiting again, which would spin on a pending event.
    const double due = start + 1.0 / targetFrameRate;
    const double now = backend_.now();
    if (now < due && !quitRequested()) backend_.waitEvents(due - now);
  }
  notifyQuit();
}
#endif

void Engine::notifyQuit() {
  quitNotified_ = true;
  scene_->notifyQuit();
}

bool Engine::openUrl(const std::string& url) {
  if (!isOpenableUrl(url)) {
    logging::error("Refused to open \"{}\": only http and https addresses are opened", url);
    return false;
  }
  return backend_.openUrl(url);
}
