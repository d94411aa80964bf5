/*
 * Plain values with component-wise arithmetic and exact equality, which default to zero, opaque
 * white or the identity map. Affine2D carries positions between spaces: a parent's map times a
 * child's local map gives the child's world map, apply() takes a local point out to the canvas,
 * and inverse() brings a canvas point back for hit testing.
 */
#pragma once

#include <cmath>
#include <cstdint>

// Small value types shared by the engine and its backends.
// Units are those of the 1280x720 reference canvas; y grows upwards.

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3, Vec3) = default;
  Vec2 xy() const { return {x, y}; }
};

// An axis-aligned rectangle by its lower-left corner and size.
struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
  // All four edges count as inside, so two rectangles sharing an edge both contain the points on
  // it.
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  friend bool operator==(RectF, RectF) = default;
};

// Colour with components 0..1.
struct Colour {
  float r = 1, g = 1, b = 1, a = 1;
  static constexpr Colour rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                              std::uint8_t a = 255) {
    // Maps 0..255 onto 0..1, so 51 becomes 0.2.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static constexpr Colour white() { return {1, 1, 1, 1}; }
  static constexpr Colour black() { return {0, 0, 0, 1}; }
  static constexpr Colour red() { return {1, 0, 0, 1}; }
  static constexpr Colour green() { return {0, 1, 0, 1}; }
  static constexpr Colour yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Colour clear() { return {0, 0, 0, 0}; }
  friend bool operator==(Colour, Colour) = default;
};

// A 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2D translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2D scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // A positive angle turns counterclockwise with y up: 90 takes (1, 0) to about (0, 1).
  static Affine2D rotationDegrees(float degrees) {
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  // (this * o)(p) == this(o(p))
  Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2D inverse() const {
    const float det = a * d - b * c;
    // A map that flattens the plane has no inverse; the identity comes back, so a caller that
    // cares must test the determinant first.
    if (det == 0) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The new translation undoes tx and ty: for scale 2 and tx 10, ia is 0.5 and the new tx is -5,
    // so x = 14 returns to 2.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  friend bool operator==(const Affine2D&, const Affine2D&) = default;
};
