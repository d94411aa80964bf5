#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "ads/scripted_ad_services.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/time_scale.h"

// Who asked for a rewarded video: records each call of its two callbacks with the frame it came
// in and whether that frame had been drawn by then.
class Requester : public Behaviour {
 public:
  struct Call {
    std::string what;  // "paid" or "failed"
    std::uint64_t frame;
    bool afterDrawing;
  };
  std::vector<Call> calls;

  Callback<> success() { return Callback<>(*this, &Requester::paid); }
  Callback<> failure() { return Callback<>(*this, &Requester::failed); }
  std::vector<std::string> whats() const {
    std::vector<std::string> out;
    for (const Call& call : calls) out.push_back(call.what);
    return out;
  }

  void paid() { note("paid"); }
  void failed() { note("failed"); }

  const HeadlessBackend* backend = nullptr;

 private:
  void note(const char* what) {
    const std::uint64_t frame = engine().frameCount();
    // The backend counts presents: the frame was drawn once its own present has happened.
    const auto presented = static_cast<std::uint64_t>(backend ? backend->presentCount() : 0);
    calls.push_back({what, frame, presented == frame});
  }
};

// An ad manager over the scripted services, on the headless backend.
class AdManagerTest : public ::testing::Test {
 protected:
  HeadlessBackend backend;
  Engine engine{backend};
  ScriptedAdService* main = nullptr;
  ScriptedVideoService* second = nullptr;
  AdManager* ads = nullptr;

  // Both services, and the manager on a node of its own (so a test can end it alone);
  // `configure` sets the manager's fields before it initialises.
  AdManager& make(const std::function<void(AdManager&)>& configure = {}) {
    Node& services = engine.scene().createRoot("Ad services");
    Node& node = engine.scene().createRoot("Ads");
    engine.scene().batch([&] {
      services.add<TimeScale>().runsWhilePaused = true;
      main = &services.add<ScriptedAdService>();
      second = &services.add<ScriptedVideoService>();
      node.add<TimeScale>().runsWhilePaused = true;
      ads = &node.add<AdManager>(AdServices{main, second});
      if (configure) configure(*ads);
    });
    return *ads;
  }
  // Made and through its first frame, where automatic reloading is turned on.
  AdManager& start(const std::function<void(AdManager&)>& configure = {}) {
    make(configure);
    frame();
    return *ads;
  }
  void frame(int count = 1) { backend.frames(count); }

  Requester& requester(const std::string& name = "Requester") {
    Requester& made = engine.scene().createRoot(name).add<Requester>();
    made.backend = &backend;
    return made;
  }

  // The first rewarded video load (of the two at start-up) fills; the state is Loaded after a
  // frame.
  void fillVideo() {
    main->answerLoad(AdKind::RewardedVideo, LoadAnswer::Fill);
    frame();
  }
  // Answers every waiting load of `kind` with a failure, a frame after each, and says how many.
  int failAll(AdKind kind) {
    int failed = 0;
    while (main->answerLoad(kind, LoadAnswer::Fail, "Network error")) {
      ++failed;
      frame();
    }
    return failed;
  }
};
