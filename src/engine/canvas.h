#pragma once

#include <algorithm>

#include "engine/geometry.h"

// The reference canvas every screen is laid out on, and how it sits on a screen of another size:
// scaled uniformly to fit and centred, the rest of the screen letterboxed. Canvas positions are
// measured from the canvas centre, y up: (-640, -360) is its lower-left corner.
inline constexpr Vec2 kCanvasSize{1280, 720};

struct CanvasFit {
  float scale = 1;  // screen pixels per canvas unit
  Vec2 offset;      // screen pixels from the screen's top-left corner to the canvas's

  static CanvasFit of(Vec2 screenPixels) {
    CanvasFit fit;
    if (screenPixels.x <= 0 || screenPixels.y <= 0) return fit;
    fit.scale = std::min(screenPixels.x / kCanvasSize.x, screenPixels.y / kCanvasSize.y);
    fit.offset = {(screenPixels.x - kCanvasSize.x * fit.scale) / 2,
                  (screenPixels.y - kCanvasSize.y * fit.scale) / 2};
    return fit;
  }
  // Screen pixels (origin top-left, y down) to canvas units (origin at the centre, y up).
  Vec2 toCanvas(Vec2 pixel) const {
    return {(pixel.x - offset.x) / scale - kCanvasSize.x / 2,
            kCanvasSize.y / 2 - (pixel.y - offset.y) / scale};
  }
  Vec2 toScreen(Vec2 canvas) const {
    return {offset.x + (kCanvasSize.x / 2 + canvas.x) * scale,
            offset.y + (kCanvasSize.y / 2 - canvas.y) * scale};
  }
};
