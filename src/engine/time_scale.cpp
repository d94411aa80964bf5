#include "engine/time_scale.h"

#include <algorithm>
#include <cmath>

#include "engine/node.h"

float Pacing::scaleOf(const Node& node) const {
  if (scaledNodes_ == 0 && !paused_) return 1;
  float scale = 1;
  bool runsWhilePaused = false;
  for (const Node* at = &node; at != nullptr; at = at->parent()) {
    if (const TimeScale* pace = at->get<TimeScale>()) {
      // A broken scale holds the part still rather than spoiling its times.
      scale *= std::isfinite(pace->scale) ? std::max(pace->scale, 0.0f) : 0.0f;
      runsWhilePaused = runsWhilePaused || pace->runsWhilePaused;
    }
  }
  return paused_ && !runsWhilePaused ? 0.0f : scale;
}
