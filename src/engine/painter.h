#pragma once

#include <string_view>

#include "engine/geometry.h"

// Draws a sprite's pixels once, when it is made (card faces, buttons, panels).
// Pixel space of the sprite: origin at the top-left corner, x right, y down.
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
};
