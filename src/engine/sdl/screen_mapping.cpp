#include "engine/sdl/screen_mapping.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr float kRadiansToDegrees = 180.0f / 3.14159265358979f;

// The canvas-to-screen map composed after `transform`: screen x = offset + scale * (half
// width + x), screen y = offset + scale * (half height - y).
Affine2D toScreen(const Affine2D& t, const CanvasFit& fit) {
  const float s = fit.scale;
  return {s * t.a,
          -s * t.b,
          s * t.c,
          -s * t.d,
          fit.offset.x + s * (kCanvasSize.x / 2 + t.tx),
          fit.offset.y + s * (kCanvasSize.y / 2 - t.ty)};
}

}  // namespace

ScreenQuad placeOnScreen(const LocalBox& box, const Affine2D& transform, const CanvasFit& fit) {
  const Affine2D m = toScreen(transform, fit);
  ScreenQuad quad;
  quad.corners[0] = m.apply({box.left, box.top});
  quad.corners[1] = m.apply({box.right, box.top});
  quad.corners[2] = m.apply({box.right, box.bottom});
  quad.corners[3] = m.apply({box.left, box.bottom});

  const float area =
      std::fabs(m.a * m.d - m.b * m.c) * (box.right - box.left) * (box.top - box.bottom);
  const bool finite = std::all_of(std::begin(quad.corners), std::end(quad.corners),
                                  [](Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); });
  if (!(area > 1e-6f) || !finite) {  // no area, or a broken transform: nothing sensible to draw
    quad.degenerate = true;
    return quad;
  }

  // Local x runs along (a, b) on screen; local y (up) along (c, d). A rotation with scale keeps
  // them perpendicular; the picture's downward axis then has the signed length `down`, negative
  // when the map mirrors it.
  const float across = std::hypot(m.a, m.b);
  const float theta = std::atan2(m.b, m.a);
  const float cs = std::cos(theta), sn = std::sin(theta);
  const float down = m.c * sn - m.d * cs;
  const float skew = m.c * cs + m.d * sn;
  if (across <= 0 || std::fabs(skew) > 1e-4f * (across + std::fabs(down))) {
    quad.rotatedRect = false;
    return quad;
  }

  const Vec2 pivot{m.tx, m.ty};
  quad.angleDegrees = theta * kRadiansToDegrees;
  quad.x = pivot.x + across * box.left;
  quad.w = across * (box.right - box.left);
  quad.h = std::fabs(down) * (box.top - box.bottom);
  if (down > 0) {
    quad.y = pivot.y - down * box.top;
  } else {
    quad.y = pivot.y - down * box.bottom;
    quad.flipVertical = true;
  }
  quad.pivot = {pivot.x - quad.x, pivot.y - quad.y};
  return quad;
}

float pixelsPerUnit(const Affine2D& t, const CanvasFit& fit) {
  return fit.scale * std::max(std::hypot(t.a, t.b), std::hypot(t.c, t.d));
}

Vec2 pointerToCanvas(Vec2 windowPoint, Vec2 windowSize, Vec2 drawableSize) {
  const float kx = windowSize.x > 0 ? drawableSize.x / windowSize.x : 1;
  const float ky = windowSize.y > 0 ? drawableSize.y / windowSize.y : 1;
  return CanvasFit::of(drawableSize).toCanvas({windowPoint.x * kx, windowPoint.y * ky});
}

PixelRect canvasPixelRect(const CanvasFit& fit) {
  const int x0 = static_cast<int>(std::lround(fit.offset.x));
  const int y0 = static_cast<int>(std::lround(fit.offset.y));
  const int x1 = static_cast<int>(std::lround(fit.offset.x + kCanvasSize.x * fit.scale));
  const int y1 = static_cast<int>(std::lround(fit.offset.y + kCanvasSize.y * fit.scale));
  return {x0, y0, x1 - x0, y1 - y0};
}
