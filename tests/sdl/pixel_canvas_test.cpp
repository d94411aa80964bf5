#include "engine/sdl/pixel_canvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(PixelCanvas, RoundedRectangleLeavesItsCornersClearAndShadesItsEdge) {
  PixelCanvas canvas(40, 40);
  canvas.fillRoundedRect({0, 0, 40, 40}, 12, Colour::white());
  EXPECT_EQ(canvas.pixel(0, 0).a, 0);        // the corner outside the arc
  EXPECT_EQ(canvas.pixel(20, 20).a, 1);      // inside
  EXPECT_EQ(canvas.pixel(20, 0).a, 1);       // the straight edge, fully covered
  const float onArc = canvas.pixel(3, 3).a;  // the arc crosses this pixel
  EXPECT_GT(onArc, 0.05f);
  EXPECT_LT(onArc, 0.95f);
}

TEST(PixelCanvas, StrokeDrawsOnlyTheBandInsideTheEdge) {
  PixelCanvas canvas(40, 40);
  canvas.strokeRoundedRect({0, 0, 40, 40}, 6, 3, Colour::red());
  EXPECT_NEAR(canvas.pixel(20, 1).a, 1, 0.01f);  // within the 3-pixel band
  EXPECT_EQ(canvas.pixel(20, 5).a, 0);           // the inside stays untouched
  EXPECT_EQ(canvas.pixel(20, 20).a, 0);
}

TEST(PixelCanvas, HalfCoveredPixelsBlendOverWhatIsBelow) {
  PixelCanvas canvas(10, 10);
  canvas.clear(Colour::white());
  canvas.fillRoundedRect({0, 0, 5.5f, 10}, 0, Colour::black());  // column 5 half covered
  EXPECT_NEAR(canvas.pixel(2, 5).r, 0, 0.01f);
  EXPECT_NEAR(canvas.pixel(5, 5).r, 0.5f, 0.02f);
  EXPECT_NEAR(canvas.pixel(5, 5).a, 1, 0.01f);  // opaque over opaque stays opaque
  EXPECT_NEAR(canvas.pixel(8, 5).r, 1, 0.01f);
}

TEST(PixelCanvas, AMaskTurnedHalfATurnIsPaintedUpsideDown) {
  const std::vector<std::uint8_t> mask = {255, 0, 0,   //
                                          0,   0, 0};  // a dot at the mask's top-left
  PixelCanvas upright(3, 2), turned(3, 2);
  upright.blendMask(mask.data(), 3, 2, 0, 0, Colour::black(), false);
  turned.blendMask(mask.data(), 3, 2, 0, 0, Colour::black(), true);
  EXPECT_EQ(upright.pixel(0, 0).a, 1);
  EXPECT_EQ(turned.pixel(0, 0).a, 0);
  EXPECT_EQ(turned.pixel(2, 1).a, 1);  // the dot is now at the bottom-right
}

TEST(PixelCanvas, ScaledDownPicturesGetNoDarkFringeFromTransparentSurroundings) {
  // A white dot on transparent black: a plain average of the four pixels would be grey.
  PixelCanvas canvas(2, 2);
  canvas.fillRoundedRect({0, 0, 1, 1}, 0, Colour::white());
  const PixelCanvas half = canvas.halved();
  ASSERT_EQ(half.width(), 1);
  EXPECT_NEAR(half.pixel(0, 0).r, 1, 0.01f);
  EXPECT_NEAR(half.pixel(0, 0).a, 0.25f, 0.01f);

  // Filtering between a visible pixel and a clear neighbour must find the same colour there.
  canvas.bleedColourIntoTransparent();
  EXPECT_NEAR(canvas.pixel(1, 1).r, 1, 0.01f);
  EXPECT_EQ(canvas.pixel(1, 1).a, 0);  // still invisible
}

}  // namespace
