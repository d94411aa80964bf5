#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "base/prefs.h"
#include "engine/backend.h"
#include "engine/button.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sequence.h"
#include "engine/time_scale.h"
#include "engine/tweens.h"

// The engine: the scene, its services and the frame loop, over one backend.
//
//   auto backend = SdlBackend::create(options);  // or a HeadlessBackend in tests
//   Engine engine(*backend);
//   engine.setPrefs(openPrefs(resolveDataDir(*backend, dataDirOption)));
//   buildScenes(engine);
//   engine.scene().load("Table");
//   engine.run();
//
// The backend must outlive the engine: ending the engine still stops sounds through it.
// One engine at a time is the current one (`Engine::current()`), which the scene singletons use.
//
// One frame, `frame(dt)`, in this order:
//   1. input events from the backend, and the click and key handlers they trigger;
//   2. behaviours: every pending `onFirstFrame`, then every active behaviour's `onFrame(dt)`;
//   3. sequences whose wait is over;
//   4. tweens, and their completion callbacks; then the sequences awaiting a tween that ended;
//   5. drawing: layouts, the DrawList from the tree, `onGui` labels on top, `Backend::present`;
//   6. sequences waiting for the end of the frame;
//   7. destruction of the nodes marked for it, then a scene load asked for during the frame.
// Game code may create, move and destroy nodes in any of these.
//
// Time: phases 2 to 4 and 6 run on each part's own time (TimeScale, `setPaused`): a part that
// holds still gets no frame hooks, resumes no sequence and moves no tween; `onFrame` gets the
// frame's duration times the part's scale. Input, drawing and `onGui` always run.
//
// Input: a press goes to the topmost button under the pointer, stopping at the topmost image
// that blocks the pointer; a key goes to the behaviours of the topmost nodes first (the reverse
// of drawing order, sorting layers included) until one marks it handled.
class Engine {
 public:
  explicit Engine(Backend& backend);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  static Engine* current();

  // Services
  Backend& backend() const { return backend_; }
  Scene& scene() { return *scene_; }
  // The engine's root that screens hang under (see Scene).
  Node& canvas() { return scene_->canvas(); }
  Tweens& tweens() { return tweens_; }
  Sequences& sequences() { return sequences_; }
  Prefabs& prefabs() { return prefabs_; }
  Sprites& sprites() { return sprites_; }
  Clips& clips() { return clips_; }
  Prefs& prefs() { return *prefs_; }
  void setPrefs(std::unique_ptr<Prefs> prefs);
  const Clock& clock() const { return *clock_; }
  void setClock(const Clock& clock) { clock_ = &clock; }  // must outlive the engine's use of it

  // Frames
  void frame(float dt);
  // Runs frames until quit is asked for, at `targetFrameRate`, then sends `onQuit`. In the
  // browser the page's animation frames drive it instead, and it never returns.
  void run();
  int targetFrameRate = 60;
  float maxFrameDuration = 0.1f;  // a longer stall counts as this much time
  // How long the end of each frame may spend painting deferred sprites ahead of need.
  static constexpr double kPaintAheadSeconds = 0.004;
  double time() const { return time_; }
  float deltaTime() const { return deltaTime_; }
  std::uint64_t frameCount() const { return frame_; }
  bool inFrame() const { return inFrame_; }

  // Pausing: every part of the tree holds still but those under a TimeScale that runs while
  // paused. Sequences, tweens and frame hooks go on from where they were when it ends.
  void setPaused(bool paused) { pacing_.setPaused(paused); }
  bool paused() const { return pacing_.paused(); }
  // How many seconds pass for `node` per second of engine time (0 while it holds still).
  float timeScaleOf(const Node& node) const { return pacing_.scaleOf(node); }
  Pacing& pacing() { return pacing_; }

  // Drawing
  Colour background = Colour::black();
  // Sorting layers by name, lowest first. Nodes without a SortingLayer, and layers of an unknown
  // name, are on "Default" (first unless listed elsewhere).
  void setSortingLayers(std::vector<std::string> names);
  int sortingLayerIndex(std::string_view name) const;

  // Input: the button a click at `canvasPoint` would reach (topmost by drawing order), or null.
  Button* buttonAt(Vec2 canvasPoint);

  // Platform services
  Vec2 screenSize() const { return backend_.screenSize(); }
  // Opens an http or https address in the system's browser; anything else is refused (error).
  bool openUrl(const std::string& url);
  void quit() { backend_.quit(); }
  bool quitRequested() const { return backend_.quitRequested(); }
  // Sends `onQuit` to every behaviour once (run() does it; so does the destructor).
  void notifyQuit();
  bool quitNotified() const { return quitNotified_; }

 private:
  void handleInput();
  void routeKey(Key key);
  void slideOrHover(Button& held, Vec2 canvasPoint);
  void runBehaviours(float dt);
  void draw();
  Node* pointerTarget(Vec2 canvasPoint);

  Backend& backend_;
  Engine* previous_;
  Pacing pacing_;
  std::unique_ptr<Scene> scene_;
  Tweens tweens_{pacing_};
  Sequences sequences_{pacing_};
  Prefabs prefabs_;
  Sprites sprites_;
  Clips clips_;
  std::unique_ptr<Prefs> prefs_;
  const Clock* clock_;
  std::vector<std::string> sortingLayers_{"Default"};

  double time_ = 0;
  float deltaTime_ = 0;
  std::uint64_t frame_ = 0;
  bool inFrame_ = false;
  bool quitNotified_ = false;
#ifdef __EMSCRIPTEN__
  void webFrame();
  double webLast_ = 0;
#endif
  Ref<Button> pressed_;
  bool sliding_ = false;  // the press has swept from one sliding button onto another

  // Scratch space reused every frame.
  std::vector<InputEvent> events_;
  std::vector<Behaviour*> behaviours_;
  std::vector<float> paces_;
  DrawList drawList_;
};
