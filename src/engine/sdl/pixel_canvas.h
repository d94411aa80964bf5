#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/geometry.h"
#include "engine/painter.h"

// An RGBA picture in memory (straight alpha, 8 bits a channel, top-left origin, y down) with the
// anti-aliased shapes a painted sprite is made of. Edges are shaded by how much of each pixel the
// shape covers, measured from the shape's signed distance, so curves look smooth without
// supersampling.
class PixelCanvas {
 public:
  PixelCanvas(int width, int height);
  // Rows [top, top + height) of a picture `pictureHeight` rows high: shapes are placed in the
  // whole picture's pixels and only this band's rows are painted, exactly as they would be in
  // the whole picture, so a big picture can be painted a band at a time.
  PixelCanvas(int width, int height, int top, int pictureHeight);

  // The part of a shape known without measuring: a rounded rectangle (a circle when the radius
  // is half its side) every pixel centre of which has the same coverage.
  struct Core {
    RectF rect;
    float radius = 0;
  };

  int width() const { return width_; }
  int height() const { return height_; }  // the rows held (of a band: the band's)
  int top() const { return top_; }
  int pictureHeight() const { return pictureHeight_; }
  // Row-major, 4 bytes a pixel in the order R, G, B, A; `pixel` and the bytes count rows from
  // the first one held.
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t>& bytes() { return bytes_; }
  Colour pixel(int x, int y) const;

  void clear(Colour colour);
  void fillRoundedRect(RectF rect, float radius, Colour colour);
  // A line of `lineWidth` pixels just inside the rounded rectangle's edge.
  void strokeRoundedRect(RectF rect, float radius, float lineWidth, Colour colour);
  void fillCircle(Vec2 centre, float radius, Colour colour);
  void fillRoundedRect(RectF rect, float radius, const LinearGradient& gradient);
  // The edge fades over `softness` pixels centred on it (shadows, glows).
  void fillSoftRoundedRect(RectF rect, float radius, float softness, Colour colour);
  // Closed outline, even-odd rule.
  void fillPolygon(std::span<const Vec2> points, Colour colour);
  // Round-ended line.
  void strokeLine(Vec2 from, Vec2 to, float lineWidth, Colour colour);
  // Round-ended arc centred on the circle; degrees counter-clockwise on screen from the right.
  void strokeArc(Vec2 centre, float radius, float lineWidth, float fromDegrees, float toDegrees,
                 Colour colour);

  // Paints `colour` through an 8-bit coverage mask of maskWidth x maskHeight whose top-left pixel
  // lands on (x, y); `turned` paints the mask turned half a turn in place.
  void blendMask(const std::uint8_t* mask, int maskWidth, int maskHeight, int x, int y,
                 Colour colour, bool turned);

  // Gives fully transparent pixels next to visible ones the colour of those neighbours, so that
  // filtering a scaled sprite does not pull a dark fringe in from its transparent surroundings.
  void bleedColourIntoTransparent();

  // The picture at half the size (rounded up), each pixel the alpha-weighted mean of up to four.
  PixelCanvas halved() const;

 private:
  void blendPixel(int x, int y, Colour colour, float coverage);
  // `coverageAt` and `colourAt` are called with a pixel's centre.
  template <class ColourAt, class CoverageAt>
  void fillByCoverage(RectF bounds, ColourAt colourAt, CoverageAt coverageAt, Core core,
                      float coreCoverage);
  template <class CoverageAt>
  void fillByCoverage(RectF bounds, Colour colour, CoverageAt coverageAt, Core core,
                      float coreCoverage) {
    fillByCoverage(
        bounds, [colour](Vec2) { return colour; }, coverageAt, core, coreCoverage);
  }

  int width_;
  int height_;
  int top_ = 0;  // the picture's row held in the first row
  int pictureHeight_;
  std::vector<std::uint8_t> bytes_;
};
