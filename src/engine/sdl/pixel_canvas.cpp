#include "engine/sdl/pixel_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(clamp01(v) * 255.0f + 0.5f); }

// Plain square root, not std::hypot: the values are pixel distances, far from overflow, and
// this runs for every pixel of every shape.
float length(float x, float y) { return std::sqrt(x * x + y * y); }

// Share of a pixel inside a shape, from the signed distance of the pixel's centre to the edge
// (negative inside): a one-pixel ramp centred on the edge.
float coverageAt(float distance) { return clamp01(0.5f - distance); }

// Signed distance from `p` to a rounded rectangle.
float roundedRectDistance(Vec2 p, RectF rect, float radius) {
  const float halfW = rect.w / 2, halfH = rect.h / 2;
  const float r = std::clamp(radius, 0.0f, std::min(halfW, halfH));
  const float qx = std::fabs(p.x - (rect.x + halfW)) - (halfW - r);
  const float qy = std::fabs(p.y - (rect.y + halfH)) - (halfH - r);
  const float outside = qx > 0 || qy > 0 ? length(std::max(qx, 0.0f), std::max(qy, 0.0f)) : 0;
  const float inside = std::min(std::max(qx, qy), 0.0f);
  return outside + inside - r;
}

}  // namespace

PixelCanvas::PixelCanvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pictureHeight_(height_),
      bytes_(static_cast<std::size_t>(width_) * height_ * 4, 0) {}

PixelCanvas::PixelCanvas(int width, int height, int top, int pictureHeight)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      top_(top),
      pictureHeight_(std::max(pictureHeight, 0)),
      bytes_(static_cast<std::size_t>(width_) * height_ * 4, 0) {}

Colour PixelCanvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Colour::clear();
  const std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return Colour::rgb(p[0], p[1], p[2], p[3]);
}

void PixelCanvas::clear(Colour colour) {
  const std::uint8_t value[4] = {toByte(colour.r), toByte(colour.g), toByte(colour.b),
                                 toByte(colour.a)};
  if (value[0] == 0 && value[1] == 0 && value[2] == 0 && value[3] == 0) {
    std::fill(bytes_.begin(), bytes_.end(), std::uint8_t{0});  // the usual start: one memset
    return;
  }
  for (std::size_t i = 0; i < bytes_.size(); i += 4) std::memcpy(&bytes_[i], value, 4);
}

namespace {

// Lays `colour` at `coverage` over the pixel at `p` (straight alpha, "over"). Inline: it runs for
// every pixel of every shape.
[[gnu::always_inline]] inline void blendInto(std::uint8_t* p, Colour colour, float coverage) {
  const float sa = clamp01(colour.a * coverage);
  if (sa <= 0) return;
  if (sa >= 1) {  // opaque: what was there is covered
    p[0] = toByte(colour.r), p[1] = toByte(colour.g), p[2] = toByte(colour.b), p[3] = 255;
    return;
  }
  if (p[3] == 0) {  // over nothing: the colour itself, at its coverage
    p[0] = toByte(colour.r), p[1] = toByte(colour.g), p[2] = toByte(colour.b), p[3] = toByte(sa);
    return;
  }
  constexpr float kByte = 1.0f / 255.0f;
  if (p[3] == 255) {  // over an opaque pixel, which stays opaque
    const float keepByte = (1 - sa) * kByte;
    p[0] = toByte(colour.r * sa + p[0] * keepByte);
    p[1] = toByte(colour.g * sa + p[1] * keepByte);
    p[2] = toByte(colour.b * sa + p[2] * keepByte);
    return;
  }
  const float keep = p[3] * kByte * (1 - sa);
  const float oa = sa + keep;
  const float toOutput = 1 / oa, keepByte = keep * kByte;
  p[0] = toByte((colour.r * sa + p[0] * keepByte) * toOutput);
  p[1] = toByte((colour.g * sa + p[1] * keepByte) * toOutput);
  p[2] = toByte((colour.b * sa + p[2] * keepByte) * toOutput);
  p[3] = toByte(oa);
}

}  // namespace

void PixelCanvas::blendPixel(int x, int y, Colour colour, float coverage) {
  blendInto(&bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4], colour, coverage);
}

// Pixels inside `core` all get `coreCoverage` without measuring (the solid middle of a filled
// shape, or the untouched middle of a stroked one, which is skipped): most of a large shape's
// pixels.
template <class ColourAt, class CoverageAt>
void PixelCanvas::fillByCoverage(RectF bounds, ColourAt colourAt, CoverageAt coverageAt, Core core,
                                 float coreCoverage) {
  // One pixel of margin takes in the whole anti-aliasing ramp.
  const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x - 1)));
  const int y0 = std::max(top_, static_cast<int>(std::floor(bounds.y - 1)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(bounds.x + bounds.w + 1)));
  const int y1 = std::min(top_ + height_, static_cast<int>(std::ceil(bounds.y + bounds.h + 1)));
  if (x0 >= x1) return;
  const RectF c = core.rect;
  const float r = std::clamp(core.radius, 0.0f, std::min(c.w, c.h) / 2);
  for (int y = y0; y < y1; ++y) {
    const float cy = y + 0.5f;
    std::uint8_t* row = &bytes_[static_cast<std::size_t>(y - top_) * width_ * 4];
    auto measured = [&](int from, int to) {
      for (int x = from; x < to; ++x) {
        const Vec2 centre{x + 0.5f, cy};
        const float coverage = coverageAt(centre);
        if (coverage > 0) blendInto(row + x * 4, colourAt(centre), coverage);
      }
    };
    if (!(c.w > 0 && cy > c.y && cy < c.y + c.h)) {
      measured(x0, x1);
      continue;
    }
    // The core's span on this row: its rounded corners take in less of the top and bottom rows.
    const float dy = std::max({c.y + r - cy, cy - (c.y + c.h - r), 0.0f});
    const float cut = r - std::sqrt(std::max(r * r - dy * dy, 0.0f));
    // The columns whose centres lie strictly inside the span.
    const int from = std::clamp(static_cast<int>(std::floor(c.x + cut - 0.5f)) + 1, x0, x1);
    const int to = std::clamp(static_cast<int>(std::ceil(c.x + c.w - cut - 0.5f)), from, x1);
    measured(x0, from);
    if (coreCoverage > 0) {
      // Inside a shape the colour seldom changes from one pixel to the next (a solid fill, a
      // row of a vertical gradient): an opaque one is packed once and copied.
      Colour packedColour{-1, -1, -1, -1};
      std::uint8_t packed[4] = {};
      for (int x = from; x < to; ++x) {
        const Colour colour = colourAt(Vec2{x + 0.5f, cy});
        if (coreCoverage >= 1 && colour.a >= 1) {
          if (!(colour == packedColour)) {
            packedColour = colour;
            packed[0] = toByte(colour.r), packed[1] = toByte(colour.g);
            packed[2] = toByte(colour.b), packed[3] = 255;
          }
          std::memcpy(row + x * 4, packed, 4);
        } else {
          blendInto(row + x * 4, colour, coreCoverage);
        }
      }
    }
    measured(to, x1);
  }
}

namespace {

RectF inset(RectF rect, float by) {
  return {rect.x + by, rect.y + by, std::max(0.0f, rect.w - 2 * by),
          std::max(0.0f, rect.h - 2 * by)};
}

// The points at least `depth` inside a rounded rectangle: a smaller one, its corners rounded
// by what is left of the radius.
PixelCanvas::Core deeperThan(RectF rect, float radius, float depth) {
  return {inset(rect, depth), std::max(radius - depth, 0.0f)};
}

}  // namespace

void PixelCanvas::fillRoundedRect(RectF rect, float radius, Colour colour) {
  if (rect.w <= 0 || rect.h <= 0) return;
  const float r = std::max(radius, 0.0f);
  fillByCoverage(
      rect, colour, [&](Vec2 p) { return coverageAt(roundedRectDistance(p, rect, radius)); },
      deeperThan(rect, r, 1), 1);
}

void PixelCanvas::strokeRoundedRect(RectF rect, float radius, float lineWidth, Colour colour) {
  if (rect.w <= 0 || rect.h <= 0 || lineWidth <= 0) return;
  fillByCoverage(
      rect, colour,
      [&](Vec2 p) {
        const float d = roundedRectDistance(p, rect, radius);
        return coverageAt(d) - coverageAt(d + lineWidth);
      },
      deeperThan(rect, radius, lineWidth + 1), 0);
}

void PixelCanvas::fillCircle(Vec2 centre, float radius, Colour colour) {
  if (radius <= 0) return;
  const RectF bounds{centre.x - radius, centre.y - radius, 2 * radius, 2 * radius};
  fillByCoverage(
      bounds, colour,
      [&](Vec2 p) { return coverageAt(length(p.x - centre.x, p.y - centre.y) - radius); },
      deeperThan(bounds, radius, 1), 1);
}

void PixelCanvas::fillRoundedRect(RectF rect, float radius, const LinearGradient& gradient) {
  if (rect.w <= 0 || rect.h <= 0) return;
  const float r = std::max(radius, 0.0f);
  // A vertical ramp (the usual one) has one colour a row: worked out once for each.
  const bool vertical = gradient.from.x == gradient.to.x;
  float rowY = std::numeric_limits<float>::quiet_NaN();
  Colour rowColour;
  fillByCoverage(
      rect,
      [&](Vec2 p) {
        if (!vertical) return gradient.at(p);
        if (p.y != rowY) rowY = p.y, rowColour = gradient.at(p);
        return rowColour;
      },
      [&](Vec2 p) { return coverageAt(roundedRectDistance(p, rect, radius)); },
      deeperThan(rect, r, 1), 1);
}

void PixelCanvas::fillSoftRoundedRect(RectF rect, float radius, float softness, Colour colour) {
  if (rect.w <= 0 || rect.h <= 0) return;
  const float soft = std::max(softness, 1.0f);
  const float r = std::max(radius, 0.0f);
  const RectF bounds{rect.x - soft / 2, rect.y - soft / 2, rect.w + soft, rect.h + soft};
  fillByCoverage(
      bounds, colour,
      [&](Vec2 p) {
        const float t = clamp01(0.5f - roundedRectDistance(p, rect, radius) / soft);
        return t * t * (3 - 2 * t);  // eases in and out, so a shadow has no visible rim
      },
      deeperThan(rect, r, soft / 2 + 1), 1);
}

namespace {

// The square of the distance from `p` to the segment from `a` to `b`.
float segmentDistanceSquared(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a, ap = p - a;
  const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
  const float t =
      lengthSquared > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / lengthSquared, 0.0f, 1.0f) : 0;
  const float dx = ap.x - ab.x * t, dy = ap.y - ab.y * t;
  return dx * dx + dy * dy;
}

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) { return std::sqrt(segmentDistanceSquared(p, a, b)); }

RectF boundsOf(std::span<const Vec2> points) {
  float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
  for (const Vec2 p : points) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

constexpr float kPi = 3.14159265358979f;

}  // namespace

void PixelCanvas::fillPolygon(std::span<const Vec2> points, Colour colour) {
  if (points.size() < 3) return;
  fillByCoverage(
      boundsOf(points), colour,
      [&](Vec2 p) {
        // Squared distances, and one square root for the nearest edge.
        float nearest = std::numeric_limits<float>::max();
        bool inside = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
          const Vec2 a = points[i], b = points[j];
          // Only an edge within reach of the anti-aliasing ramp needs its exact distance.
          const float gapX = std::max({std::min(a.x, b.x) - p.x, p.x - std::max(a.x, b.x), 0.0f});
          const float gapY = std::max({std::min(a.y, b.y) - p.y, p.y - std::max(a.y, b.y), 0.0f});
          if (gapX < 1 && gapY < 1) nearest = std::min(nearest, segmentDistanceSquared(p, a, b));
          if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
            inside = !inside;
          }
        }
        // No edge within a pixel: wholly inside or wholly outside.
        if (nearest == std::numeric_limits<float>::max()) return inside ? 1.0f : 0.0f;
        nearest = std::sqrt(nearest);
        return coverageAt(inside ? -nearest : nearest);
      },
      Core{}, 0);
}

void PixelCanvas::strokeLine(Vec2 from, Vec2 to, float lineWidth, Colour colour) {
  if (!(lineWidth > 0)) return;
  const float half = lineWidth / 2;
  const RectF bounds{std::min(from.x, to.x) - half, std::min(from.y, to.y) - half,
                     std::fabs(to.x - from.x) + lineWidth, std::fabs(to.y - from.y) + lineWidth};
  fillByCoverage(
      bounds, colour, [&](Vec2 p) { return coverageAt(segmentDistance(p, from, to) - half); },
      Core{}, 0);
}

void PixelCanvas::strokeArc(Vec2 centre, float radius, float lineWidth, float fromDegrees,
                            float toDegrees, Colour colour) {
  if (!(radius > 0) || !(lineWidth > 0) || !std::isfinite(fromDegrees) ||
      !std::isfinite(toDegrees)) {
    return;
  }
  float span = toDegrees - fromDegrees;
  const bool whole = std::fabs(span) >= 360;
  if (!whole) span = std::fmod(std::fmod(span, 360.0f) + 360.0f, 360.0f);
  const float half = lineWidth / 2;
  // On screen y points down, so "counter-clockwise as seen" turns the y of the angle over.
  auto pointAt = [&](float degrees) {
    const float a = degrees * kPi / 180;
    return Vec2{centre.x + radius * std::cos(a), centre.y - radius * std::sin(a)};
  };
  const Vec2 start = pointAt(fromDegrees), end = pointAt(fromDegrees + span);
  const float outer = radius + half;
  const RectF bounds{centre.x - outer, centre.y - outer, 2 * outer, 2 * outer};
  // The ring's hole, less a pixel, is never touched.
  const float hole = std::max(radius - half - 1, 0.0f);
  fillByCoverage(
      bounds, colour,
      [&](Vec2 p) {
        const float dx = p.x - centre.x, dy = p.y - centre.y;
        bool onArc = whole;
        if (!onArc) {
          const float degrees = std::atan2(-dy, dx) * 180 / kPi;
          onArc = std::fmod(std::fmod(degrees - fromDegrees, 360.0f) + 360.0f, 360.0f) <= span;
        }
        const float d = onArc ? std::fabs(length(dx, dy) - radius)
                              : std::min(length(p.x - start.x, p.y - start.y),
                                         length(p.x - end.x, p.y - end.y));
        return coverageAt(d - half);
      },
      Core{{centre.x - hole, centre.y - hole, 2 * hole, 2 * hole}, hole}, 0);
}

void PixelCanvas::blendMask(const std::uint8_t* mask, int maskWidth, int maskHeight, int x, int y,
                            Colour colour, bool turned) {
  for (int my = 0; my < maskHeight; ++my) {
    const int ty = y + my - top_;  // the band's row
    if (ty < 0 || ty >= height_) continue;
    for (int mx = 0; mx < maskWidth; ++mx) {
      const int tx = x + mx;
      if (tx < 0 || tx >= width_) continue;
      const int sx = turned ? maskWidth - 1 - mx : mx;
      const int sy = turned ? maskHeight - 1 - my : my;
      const std::uint8_t m = mask[static_cast<std::size_t>(sy) * maskWidth + sx];
      if (m) blendPixel(tx, ty, colour, m / 255.0f);
    }
  }
}

void PixelCanvas::bleedColourIntoTransparent() {
  // In place: only fully transparent pixels change, and they weigh nothing in their
  // neighbours' sums, so the order of the walk does not matter. Only the clear pixels along a
  // visible edge take a colour, so rows and pixels with no visible neighbour are passed over
  // after a look at the alpha alone: most of a picture is inside or outside, not on an edge.
  const std::size_t stride = static_cast<std::size_t>(width_) * 4;
  std::vector<std::uint8_t> visibleRow(static_cast<std::size_t>(height_));
  std::vector<std::uint8_t> clearRow(static_cast<std::size_t>(height_));
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* alpha = &bytes_[y * stride + 3];
    bool visible = false, clear = false;
    for (int x = 0; x < width_ && !(visible && clear); ++x, alpha += 4) {
      visible = visible || *alpha != 0;
      clear = clear || *alpha == 0;
    }
    visibleRow[y] = visible;
    clearRow[y] = clear;
  }
  // Whether column x holds a visible pixel in the rows around the one being bled.
  std::vector<std::uint8_t> visibleNear(static_cast<std::size_t>(width_));
  for (int y = 0; y < height_; ++y) {
    const int ny0 = std::max(0, y - 1), ny1 = std::min(height_ - 1, y + 1);
    if (!clearRow[y]) continue;
    bool anyVisible = false;
    for (int ny = ny0; ny <= ny1; ++ny) anyVisible = anyVisible || visibleRow[ny];
    if (!anyVisible) continue;
    std::fill(visibleNear.begin(), visibleNear.end(), std::uint8_t{0});
    for (int ny = ny0; ny <= ny1; ++ny) {
      if (!visibleRow[ny]) continue;
      const std::uint8_t* alpha = &bytes_[ny * stride + 3];
      for (int x = 0; x < width_; ++x) visibleNear[x] |= alpha[x * 4] != 0;
    }
    std::uint8_t* row = &bytes_[y * stride];
    for (int x = 0; x < width_; ++x) {
      std::uint8_t* p = row + x * 4;
      if (p[3] != 0) continue;
      const int nx0 = std::max(0, x - 1), nx1 = std::min(width_ - 1, x + 1);
      if (!(visibleNear[nx0] | visibleNear[x] | visibleNear[nx1])) continue;
      std::uint32_t r = 0, g = 0, b = 0, weight = 0;
      for (int ny = ny0; ny <= ny1; ++ny) {
        const std::uint8_t* n = &bytes_[ny * stride + nx0 * 4];
        for (int nx = nx0; nx <= nx1; ++nx, n += 4) {
          r += n[0] * n[3];
          g += n[1] * n[3];
          b += n[2] * n[3];
          weight += n[3];
        }
      }
      if (weight == 0) continue;
      p[0] = static_cast<std::uint8_t>((r + weight / 2) / weight);
      p[1] = static_cast<std::uint8_t>((g + weight / 2) / weight);
      p[2] = static_cast<std::uint8_t>((b + weight / 2) / weight);
    }
  }
}

PixelCanvas PixelCanvas::halved() const {
  PixelCanvas half((width_ + 1) / 2, (height_ + 1) / 2);
  // Every level of every sprite goes through here, so the common cases are quick: four opaque
  // pixels are a plain average and four clear ones stay clear; only mixed ones need dividing.
  for (int y = 0; y < half.height_; ++y) {
    const int y0 = 2 * y, y1 = std::min(height_ - 1, 2 * y + 1);
    const std::uint8_t* top = &bytes_[static_cast<std::size_t>(y0) * width_ * 4];
    const std::uint8_t* bottom = &bytes_[static_cast<std::size_t>(y1) * width_ * 4];
    std::uint8_t* out = &half.bytes_[static_cast<std::size_t>(y) * half.width_ * 4];
    for (int x = 0; x < half.width_; ++x, out += 4) {
      const int x0 = 2 * x * 4, x1 = std::min(width_ - 1, 2 * x + 1) * 4;
      const std::uint8_t* s[4] = {top + x0, top + x1, bottom + x0, bottom + x1};
      const unsigned a = s[0][3] + s[1][3] + s[2][3] + s[3][3];
      if (a == 0) continue;
      if (a == 4 * 255) {
        for (int c = 0; c < 3; ++c) {
          out[c] = static_cast<std::uint8_t>((s[0][c] + s[1][c] + s[2][c] + s[3][c] + 2) / 4);
        }
        out[3] = 255;
        continue;
      }
      // Colours weighted by their alpha, so clear neighbours lend no colour.
      const float toColour = 1.0f / static_cast<float>(a);
      for (int c = 0; c < 3; ++c) {
        const unsigned weighted =
            s[0][c] * s[0][3] + s[1][c] * s[1][3] + s[2][c] * s[2][3] + s[3][c] * s[3][3];
        out[c] = static_cast<std::uint8_t>(std::min(255.0f, weighted * toColour + 0.5f));
      }
      out[3] = static_cast<std::uint8_t>((a + 2) / 4);
    }
  }
  return half;
}
