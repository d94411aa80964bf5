/*
 * Plays scripted button presses as a coroutine started on the first frame. The demo's steps are
 * copied into a script on a child node, then taken in order: each waits for its moment and either
 * clicks a button or polls for an advert to close. A failed step is logged and the script goes on.
 */
#include "app/demo_script.h"

#include "ads/ad_screens.h"
#include "base/log.h"
#include "engine/builders.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/time_scale.h"

namespace {
constexpr float kAdvertPatience = 60;     // seconds an advert may take before it can be closed
constexpr float kAdvertShowPatience = 1;  // seconds an advert that may not come is waited for
}  // namespace

void DemoScript::onFirstFrame() {
  startedAt_ = engine().time();
  start(play());
}

Sequence DemoScript::play() {
  for (const DemoStep& step : steps) {
    // A step at 5 s reached 2 s after startedAt_ waits 3 s; an overdue one is clamped to 0.
    const float wait = step.at - static_cast<float>(engine().time() - startedAt_);
    co_await this->wait(std::max(wait, 0.0f));
    if (step.button == kCloseAdvert || step.button == kCloseAdvertIfShown) {
      co_await closeAdvert(step.button == kCloseAdvertIfShown);
      // Reset even when closeAdvert gave up, so later moments count from its return.
      startedAt_ = engine().time();
    } else {
      press(step.button);
    }
  }
}

Sequence DemoScript::closeAdvert(bool mayNotCome) {
  for (float waited = 0; waited < kAdvertPatience; waited += engine().deltaTime()) {
    AdScreen* advert = scene().findActive<AdScreen>();
    // Gives up early only while no advert is found; one already showing gets the full 60 s.
    if (advert == nullptr && mayNotCome && waited >= kAdvertShowPatience) co_return;
    if (advert != nullptr && advert->canClose()) {
      advert->close();
      co_return;
    }
    co_await nextFrame();
  }
  logging::error("The demo found no advert to close within {} s", kAdvertPatience);
}

void DemoScript::press(const std::string& path) {
  // A path under the canvas wins over the same path from a scene root.
  Node* node = engine().canvas().find(path);
  if (node == nullptr) node = scene().find(path);
  Button* button = node ? node->get<Button>() : nullptr;
  if (button == nullptr || !node->activeInHierarchy() || !button->interactable()) {
    logging::error("The demo cannot press \"{}\"", path);
    return;
  }
  button->click();
}

std::vector<std::string_view> demoNames(std::span<const Demo> demos) {
  std::vector<std::string_view> names;
  for (const Demo& demo : demos) names.push_back(demo.name);
  return names;
}

void addDemo(Node& node, std::span<const Demo> demos, std::string_view name,
             std::string_view sceneName) {
  for (const Demo& demo : demos) {
    if (demo.name == name) {
      Node& script = addNode(node, "Demo");
      script.add<TimeScale>().runsWhilePaused = true;
      script.add<DemoScript>().steps = demo.steps;
      return;
    }
  }
  logging::error("No demo \"{}\" in the {} scene", name, sceneName);
}
