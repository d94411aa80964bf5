#pragma once

#include <cmath>

#include "engine/geometry.h"
#include "engine/node.h"

// Where screen objects lie on the canvas, for tests of a layout.

// Where a node's rectangle lies on the canvas (upright nodes only).
inline RectF onCanvas(const Node& node) {
  const Affine2D world = node.worldTransform();
  const Vec2 size = node.rectSize();
  const Vec2 half{size.x * std::abs(world.a) / 2, size.y * std::abs(world.d) / 2};
  return {world.tx - half.x, world.ty - half.y, 2 * half.x, 2 * half.y};
}

// Whether `inner` lies within `outer`, give or take `slack` units (a title's band may sit a unit
// above its panel's edge).
inline bool inside(RectF inner, RectF outer, float slack = 1.5f) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.w <= outer.x + outer.w + slack &&
         inner.y + inner.h <= outer.y + outer.h + slack;
}

// Whether two rectangles share more than a sliver.
inline bool overlap(RectF a, RectF b, float slack = 0.5f) {
  return a.x + a.w > b.x + slack && b.x + b.w > a.x + slack && a.y + a.h > b.y + slack &&
         b.y + b.h > a.y + slack;
}
