#pragma once

#include "engine/canvas.h"
#include "engine/geometry.h"

// How the canvas (units, y up) meets the window (pixels, y down): where a drawn box lands and
// where a pointer lands back on the canvas.

// A box in an item's local units, y up.
struct LocalBox {
  float left = 0, bottom = 0, right = 0, top = 0;
  static LocalBox centred(Vec2 size) { return {-size.x / 2, -size.y / 2, size.x / 2, size.y / 2}; }
};

// Where a textured box goes on screen. When the item's map is a rotation with scale (and maybe a
// mirror) it is a destination rectangle turned about a pivot, the form the renderer copies with
// filtering; `corners` always hold the four screen points, for untextured and skewed boxes.
struct ScreenQuad {
  bool rotatedRect = true;           // false: only `corners` describe it (a skewed map)
  float x = 0, y = 0, w = 0, h = 0;  // the destination before turning, screen pixels
  float angleDegrees = 0;            // clockwise on screen, about `pivot`
  Vec2 pivot;                        // relative to (x, y)
  bool flipVertical = false;         // the picture is mirrored top to bottom in the rectangle
  // Screen points of the box's top-left, top-right, bottom-right and bottom-left corners (the
  // picture's own corners in that order).
  Vec2 corners[4];
  bool degenerate = false;  // no area on screen: nothing to draw
};

// The screen quad of `box` under an item's canvas `transform`, on a canvas placed by `fit`.
ScreenQuad placeOnScreen(const LocalBox& box, const Affine2D& transform, const CanvasFit& fit);

// How many screen pixels one local unit of `transform` spans (the larger axis), for choosing the
// resolution text and pictures are drawn at.
float pixelsPerUnit(const Affine2D& transform, const CanvasFit& fit);

// A pointer at `windowPoint` (window coordinates, which differ from drawable pixels on a high
// density screen) to canvas units.
Vec2 pointerToCanvas(Vec2 windowPoint, Vec2 windowSize, Vec2 drawableSize);

// The canvas's area in drawable pixels, whole pixels, for clipping the letterbox bars clean.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(PixelRect, PixelRect) = default;
};
PixelRect canvasPixelRect(const CanvasFit& fit);
