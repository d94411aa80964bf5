#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/sequence.h"

// A scene's scripted presses, for screenshots and for tests of whole runs: each step presses
// the button at a path of node names (from the canvas, or from a root of the scene) at a moment
// counted from the first frame. A button that is not there, hidden or not interactable when its
// moment comes is an error line naming it.
//
// The script runs while a full-screen advert holds the game still. The step kCloseAdvert instead
// waits for the full-screen advert on screen to offer its close button and closes it (a video then
// pays); the moments of the steps after it count from then.
struct DemoStep {
  float at;
  std::string button;
};

struct Demo {
  std::string_view name;
  std::vector<DemoStep> steps;
};

inline constexpr std::string_view kCloseAdvert = "<close the advert>";
// The same for an advert that may not come (none loaded, or a fill below 1): when none is on
// screen within a second, the script goes on.
inline constexpr std::string_view kCloseAdvertIfShown = "<close the advert if one shows>";

class DemoScript : public Behaviour {
 public:
  std::vector<DemoStep> steps;

 protected:
  void onFirstFrame() override;

 private:
  Sequence play();
  Sequence closeAdvert(bool mayNotCome);
  void press(const std::string& path);

  double startedAt_ = 0;
};

// The names of `demos`, in order.
std::vector<std::string_view> demoNames(std::span<const Demo> demos);
// Adds the script of `name` from `demos` on a child of `node`; an unknown name is an error line.
void addDemo(Node& node, std::span<const Demo> demos, std::string_view name,
             std::string_view sceneName);
