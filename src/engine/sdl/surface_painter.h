#pragma once

#include <string_view>

#include "engine/painter.h"
#include "engine/sdl/font_library.h"
#include "engine/sdl/pixel_canvas.h"

// The Painter a sprite is drawn with: shapes go straight into a PixelCanvas, text is rendered
// with the game's fonts and laid on as a coverage mask.
class SurfacePainter : public Painter {
 public:
  SurfacePainter(PixelCanvas& canvas, FontLibrary& fonts) : canvas_(canvas), fonts_(fonts) {}

  int width() const override { return canvas_.width(); }
  int height() const override { return canvas_.pictureHeight(); }  // of a band too
  void clear(Colour colour) override { canvas_.clear(colour); }
  void fillRect(RectF rect, Colour colour) override { canvas_.fillRoundedRect(rect, 0, colour); }
  void fillRoundedRect(RectF rect, float radius, Colour colour) override {
    canvas_.fillRoundedRect(rect, radius, colour);
  }
  void strokeRoundedRect(RectF rect, float radius, float lineWidth, Colour colour) override {
    canvas_.strokeRoundedRect(rect, radius, lineWidth, colour);
  }
  void fillCircle(Vec2 centre, float radius, Colour colour) override {
    canvas_.fillCircle(centre, radius, colour);
  }
  void fillRoundedRectGradient(RectF rect, float radius, const LinearGradient& gradient) override {
    canvas_.fillRoundedRect(rect, radius, gradient);
  }
  void fillSoftRoundedRect(RectF rect, float radius, float softness, Colour colour) override {
    canvas_.fillSoftRoundedRect(rect, radius, softness, colour);
  }
  void fillPolygon(std::span<const Vec2> points, Colour colour) override {
    canvas_.fillPolygon(points, colour);
  }
  void strokeLine(Vec2 from, Vec2 to, float lineWidth, Colour colour) override {
    canvas_.strokeLine(from, to, lineWidth, colour);
  }
  void strokeArc(Vec2 centre, float radius, float lineWidth, float fromDegrees, float toDegrees,
                 Colour colour) override {
    canvas_.strokeArc(centre, radius, lineWidth, fromDegrees, toDegrees, colour);
  }
  // `pixelSize` is the font size in pixels; the glyphs' visible ink (not the line box) is what
  // gets centred, so a digit and a suit sign centred on one column line up by eye.
  void text(std::string_view utf8, Vec2 centre, float pixelSize, Colour colour, bool bold = false,
            bool upsideDown = false) override;

 private:
  PixelCanvas& canvas_;
  FontLibrary& fonts_;
};
