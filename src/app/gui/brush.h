#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/painter.h"

// The painter in canvas units: a piece of the kit is drawn as laid out on the canvas (a 240x72
// button from (0, 0) to (240, 72), y down) and scaled to however many pixels its sprite has.
// A piece that only changes slowly from left to right may be painted narrower than it is drawn
// (stretched later): positions then follow both scales, and widths of lines and radii the
// vertical one.
class Brush {
 public:
  Brush(Painter& painter, Vec2 canvasSize)
      : p_(painter),
        scaleX_(static_cast<float>(painter.width()) / canvasSize.x),
        scale_(static_cast<float>(painter.height()) / canvasSize.y),
        size_(canvasSize) {}

  Vec2 size() const { return size_; }

  void clear(Colour c) { p_.clear(c); }
  void fill(RectF r, float radius, Colour c) { p_.fillRoundedRect(px(r), len(radius), c); }
  void gradient(RectF r, float radius, Colour top, Colour bottom) {
    p_.fillRoundedRectGradient(px(r), len(radius), LinearGradient::vertical(px(r), top, bottom));
  }
  void gradient(RectF r, float radius, Vec2 from, Vec2 to, Colour a, Colour b) {
    p_.fillRoundedRectGradient(px(r), len(radius), {px(from), px(to), a, b});
  }
  void soft(RectF r, float radius, float softness, Colour c) {
    p_.fillSoftRoundedRect(px(r), len(radius), len(softness), c);
  }
  void stroke(RectF r, float radius, float width, Colour c) {
    p_.strokeRoundedRect(px(r), len(radius), len(width), c);
  }
  void circle(Vec2 centre, float radius, Colour c) { p_.fillCircle(px(centre), len(radius), c); }
  void circleGradient(Vec2 centre, float radius, Colour top, Colour bottom) {
    gradient({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, radius, top, bottom);
  }
  // A band `width` wide just inside the circle's edge.
  void ring(Vec2 centre, float radius, float width, Colour c) {
    p_.strokeArc(px(centre), len(radius - width / 2), len(width), 0, 360, c);
  }
  void arc(Vec2 centre, float radius, float width, float fromDegrees, float toDegrees, Colour c) {
    p_.strokeArc(px(centre), len(radius), len(width), fromDegrees, toDegrees, c);
  }
  void line(Vec2 a, Vec2 b, float width, Colour c) { p_.strokeLine(px(a), px(b), len(width), c); }
  void polygon(const std::vector<Vec2>& points, Colour c) {
    std::vector<Vec2> scaled;
    scaled.reserve(points.size());
    for (Vec2 point : points) scaled.push_back(px(point));
    p_.fillPolygon(scaled, c);
  }
  void polygon(std::initializer_list<Vec2> points, Colour c) {
    polygon(std::vector<Vec2>(points), c);
  }
  void text(std::string_view utf8, Vec2 centre, float size, Colour c, bool bold = true) {
    p_.text(utf8, px(centre), len(size), c, bold);
  }

  Vec2 px(Vec2 p) const { return {p.x * scaleX_, p.y * scale_}; }
  RectF px(RectF r) const { return {r.x * scaleX_, r.y * scale_, r.w * scaleX_, r.h * scale_}; }
  float len(float v) const { return v * scale_; }

 private:
  Painter& p_;
  float scaleX_, scale_;
  Vec2 size_;
};

// Shapes the pieces share.
namespace shapes {

// A star of `points` points centred on `centre`, its first point straight up.
std::vector<Vec2> star(Vec2 centre, float outerRadius, float innerRadius, int points = 5);
// `r` grown by `by` on every side.
inline RectF grown(RectF r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }
// The same colour with another opacity.
inline Colour withAlpha(Colour c, float alpha) { return {c.r, c.g, c.b, alpha}; }
// `c` moved toward white (amount > 0) or black (amount < 0) by |amount|.
Colour lighter(Colour c, float amount);

}  // namespace shapes
