#pragma once

#include <span>
#include <string_view>

#include "engine/geometry.h"

// A colour ramp along a line in the sprite's pixel space: `fromColour` at `from`, `toColour` at
// `to`, blended in between and held beyond either end.
struct LinearGradient {
  Vec2 from, to;
  Colour fromColour, toColour;

  // Top to bottom over `rect` (the usual lit-from-above fill).
  static LinearGradient vertical(RectF rect, Colour top, Colour bottom) {
    return {{rect.x, rect.y}, {rect.x, rect.y + rect.h}, top, bottom};
  }
  Colour at(Vec2 p) const {
    const Vec2 d = to - from;
    const float lengthSquared = d.x * d.x + d.y * d.y;
    float t = lengthSquared > 0 ? ((p.x - from.x) * d.x + (p.y - from.y) * d.y) / lengthSquared : 0;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {mix(fromColour.r, toColour.r), mix(fromColour.g, toColour.g),
            mix(fromColour.b, toColour.b), mix(fromColour.a, toColour.a)};
  }
};

// Draws a sprite's pixels once, when it is made (card faces, buttons, panels).
// Pixel space of the sprite: origin at the top-left corner, x right, y down. Every shape's edge
// is anti-aliased.
class Painter {
 public:
  virtual ~Painter() = default;

  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual void clear(Colour colour) = 0;
  virtual void fillRect(RectF rect, Colour colour) = 0;
  virtual void fillRoundedRect(RectF rect, float radius, Colour colour) = 0;
  virtual void strokeRoundedRect(RectF rect, float radius, float lineWidth, Colour colour) = 0;
  virtual void fillCircle(Vec2 centre, float radius, Colour colour) = 0;
  // Text centred on `centre`, `pixelSize` tall; `upsideDown` turns it half a turn about its centre
  // (the lower-right corner index of a card).
  virtual void text(std::string_view utf8, Vec2 centre, float pixelSize, Colour colour,
                    bool bold = false, bool upsideDown = false) = 0;

  // A rounded rectangle (a circle when `radius` is half its side) filled with a gradient.
  virtual void fillRoundedRectGradient(RectF rect, float radius,
                                       const LinearGradient& gradient) = 0;
  // A rounded rectangle whose edge fades out over `softness` pixels, half inside and half
  // outside it: shadows and glows.
  virtual void fillSoftRoundedRect(RectF rect, float radius, float softness, Colour colour) = 0;
  // A polygon through `points` in order (closed; concave shapes such as stars are fine, a
  // self-crossing outline is filled by the even-odd rule).
  virtual void fillPolygon(std::span<const Vec2> points, Colour colour) = 0;
  // A straight line `lineWidth` wide with round ends.
  virtual void strokeLine(Vec2 from, Vec2 to, float lineWidth, Colour colour) = 0;
  // An arc `lineWidth` wide centred on the circle of `radius`, with round ends, from
  // `fromDegrees` to `toDegrees` counter-clockwise as seen on screen (0 points right, 90 up).
  // A span of 360 degrees or more draws a whole ring.
  virtual void strokeArc(Vec2 centre, float radius, float lineWidth, float fromDegrees,
                         float toDegrees, Colour colour) = 0;
};
