#include "engine/sdl/pixel_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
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

// Every clear pixel takes the alpha-weighted mean colour of its visible neighbours (3x3, the
// picture's border cutting it short), measured on the picture as painted; nothing else changes.
PixelCanvas bledByMeasuringEveryPixel(const PixelCanvas& painted) {
  PixelCanvas out = painted;
  for (int y = 0; y < painted.height(); ++y) {
    for (int x = 0; x < painted.width(); ++x) {
      const std::uint8_t* p = &painted.bytes()[(y * painted.width() + x) * 4];
      if (p[3] != 0) continue;
      std::uint32_t sum[3] = {0, 0, 0}, weight = 0;
      for (int ny = std::max(0, y - 1); ny <= std::min(painted.height() - 1, y + 1); ++ny) {
        for (int nx = std::max(0, x - 1); nx <= std::min(painted.width() - 1, x + 1); ++nx) {
          const std::uint8_t* n = &painted.bytes()[(ny * painted.width() + nx) * 4];
          for (int c = 0; c < 3; ++c) sum[c] += n[c] * n[3];
          weight += n[3];
        }
      }
      if (weight == 0) continue;
      std::uint8_t* o = &out.bytes()[(y * painted.width() + x) * 4];
      for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>((sum[c] + weight / 2) / weight);
    }
  }
  return out;
}

TEST(PixelCanvas, BleedingTouchesOnlyEdgesAndMatchesMeasuringEveryPixel) {
  const std::vector<std::pair<std::string, std::function<void(PixelCanvas&)>>> cases = {
      {"soft shapes with clear rows between",
       [](PixelCanvas& c) {
         c.fillSoftRoundedRect({6, 4, 30, 12}, 4, 3, Colour::rgb(200, 30, 90));
         c.strokeArc({40, 34}, 9, 3, 20, 300, Colour::rgb(10, 220, 40));
       }},
      {"dots on every border and corner",
       [](PixelCanvas& c) {
         for (const Vec2 at : {Vec2{0, 0}, Vec2{53, 0}, Vec2{0, 43}, Vec2{53, 43}, Vec2{26, 0},
                               Vec2{0, 20}, Vec2{53, 21}, Vec2{27, 43}}) {
           c.fillRoundedRect({at.x, at.y, 1, 1}, 0, Colour::rgb(250, 240, 10));
         }
       }},
      {"opaque all over", [](PixelCanvas& c) { c.clear(Colour::rgb(9, 8, 7)); }},
      {"clear all over", [](PixelCanvas&) {}},
      {"a hole in an opaque picture",
       [](PixelCanvas& c) {
         c.clear(Colour::rgb(90, 100, 110));
         std::fill_n(c.bytes().begin() + (20 * 54 + 30) * 4, 4, std::uint8_t{0});
       }},
  };
  for (const auto& [name, paint] : cases) {
    SCOPED_TRACE(name);
    PixelCanvas canvas(54, 44);
    paint(canvas);
    const PixelCanvas expected = bledByMeasuringEveryPixel(canvas);
    const PixelCanvas halfAsPainted = canvas.halved();
    canvas.bleedColourIntoTransparent();
    EXPECT_TRUE(canvas.bytes() == expected.bytes());
    // The sprite store halves a level after bleeding it in place: the halves must not change.
    EXPECT_TRUE(canvas.halved().bytes() == halfAsPainted.bytes());
  }
}

// The shapes the kit's icons and panels are built of, each probed where it must be solid, where
// it must be clear and where its edge must be shaded.
struct ShapeProbe {
  std::string shape;
  std::function<void(PixelCanvas&)> paint;
  std::vector<std::array<int, 2>> solid, clear, shaded;
};

TEST(PixelCanvas, NewShapesCoverTheirInsideLeaveTheirOutsideAndShadeTheirEdge) {
  const std::array<Vec2, 3> triangle = {Vec2{2, 2}, Vec2{38, 2}, Vec2{2, 38}};
  // A five-pointed star centred at (20, 20): its notches between the points stay clear.
  std::vector<Vec2> star;
  for (int i = 0; i < 10; ++i) {
    const float a = 3.14159265f * (0.5f + i / 5.0f);
    const float r = i % 2 ? 7.5f : 19.0f;
    star.push_back({20 + r * std::cos(a), 20 - r * std::sin(a)});
  }
  const std::vector<ShapeProbe> probes = {
      {"triangle",
       [&](PixelCanvas& c) { c.fillPolygon(triangle, Colour::black()); },
       {{5, 5}, {30, 4}, {4, 30}},
       {{30, 30}, {39, 39}, {21, 21}},
       {{19, 20}}},  // the hypotenuse runs through this pixel's centre
      {"star",
       [&](PixelCanvas& c) { c.fillPolygon(star, Colour::black()); },
       {{20, 20}, {20, 6}, {19, 10}},
       {{20, 34}, {9, 12}, {31, 12}},  // below the centre, and the notches beside the top point
       {}},
      {"line with round ends",
       [](PixelCanvas& c) {
         c.strokeLine({10, 20}, {30, 20}, 6, Colour::black());
       },
       {{10, 19}, {20, 19}, {29, 20}},
       {{20, 24}, {20, 14}, {35, 20}, {4, 20}},
       {{7, 19}, {32, 19}}},  // past each end the round cap fades out
      {"ring",
       [](PixelCanvas& c) {
         c.strokeArc({20, 20}, 14, 4, 0, 360, Colour::black());
       },
       {{33, 19}, {19, 5}, {5, 20}, {20, 33}},
       {{20, 20}, {26, 20}, {39, 39}},
       {}},
      {"arc over the top half",
       [](PixelCanvas& c) {
         c.strokeArc({20, 20}, 14, 4, 0, 180, Colour::black());
       },
       {{19, 5}, {9, 9}, {30, 9}},
       {{19, 33}, {9, 30}, {30, 30}},  // the lower half is not drawn
       {}},
      {"arc that wraps past zero degrees",
       [](PixelCanvas& c) {
         c.strokeArc({20, 20}, 14, 4, -45, 45, Colour::black());
       },
       {{33, 19}, {33, 21}},
       {{5, 20}, {19, 5}, {19, 33}},
       {}},
  };
  for (const ShapeProbe& probe : probes) {
    SCOPED_TRACE(probe.shape);
    PixelCanvas canvas(40, 40);
    probe.paint(canvas);
    for (const auto& [x, y] : probe.solid)
      EXPECT_NEAR(canvas.pixel(x, y).a, 1, 0.02f) << x << "," << y;
    for (const auto& [x, y] : probe.clear) EXPECT_EQ(canvas.pixel(x, y).a, 0) << x << "," << y;
    for (const auto& [x, y] : probe.shaded) {
      EXPECT_GT(canvas.pixel(x, y).a, 0.05f) << x << "," << y;
      EXPECT_LT(canvas.pixel(x, y).a, 0.95f) << x << "," << y;
    }
  }
}

TEST(PixelCanvas, GradientRunsBetweenItsEndsAndHoldsBeyondThem) {
  PixelCanvas canvas(10, 40);
  const LinearGradient gradient{{0, 10}, {0, 30}, Colour::white(), Colour::black()};
  canvas.fillRoundedRect({0, 0, 10, 40}, 0, gradient);
  EXPECT_NEAR(canvas.pixel(5, 2).r, 1, 0.01f);      // before the start: the start's colour
  EXPECT_NEAR(canvas.pixel(5, 19).r, 0.5f, 0.03f);  // half way
  EXPECT_NEAR(canvas.pixel(5, 37).r, 0, 0.01f);     // past the end: the end's colour
  EXPECT_NEAR(canvas.pixel(5, 19).a, 1, 0.01f);
  // The corners of a round gradient-filled shape stay clear, like a solid one's.
  PixelCanvas round(20, 20);
  round.fillRoundedRect({0, 0, 20, 20}, 10,
                        LinearGradient::vertical({0, 0, 20, 20}, Colour::red(), Colour::black()));
  EXPECT_EQ(round.pixel(0, 0).a, 0);
  EXPECT_NEAR(round.pixel(10, 10).a, 1, 0.01f);
}

TEST(PixelCanvas, SoftEdgeFadesSteadilyAcrossItsWidthWithTheEdgeAtHalf) {
  PixelCanvas canvas(60, 10);
  canvas.fillSoftRoundedRect({0, -10, 30, 30}, 0, 16, Colour::black());  // edge at x = 30
  EXPECT_NEAR(canvas.pixel(10, 5).a, 1, 0.01f);                          // well inside
  EXPECT_NEAR(canvas.pixel(30, 5).a, 0.5f, 0.1f);
  EXPECT_EQ(canvas.pixel(40, 5).a, 0);  // past half the softness
  float previous = 1;
  for (int x = 20; x <= 39; ++x) {
    const float a = canvas.pixel(x, 5).a;
    EXPECT_LE(a, previous) << x;
    previous = a;
  }
  EXPECT_GT(canvas.pixel(24, 5).a, 0.8f);  // a gradual ramp, not a hard edge
  EXPECT_LT(canvas.pixel(36, 5).a, 0.2f);
  EXPECT_GT(canvas.pixel(36, 5).a, 0.0f);
}

// Large shapes skip measuring the pixels deep inside them. Whatever is skipped must come out as
// measuring would have it: every pixel of each shape is checked against the shape's distance.
struct DistanceCase {
  std::string shape;
  std::function<void(PixelCanvas&)> paint;
  std::function<float(float x, float y)> expectedCoverage;  // at a pixel's centre
};

float roundedBoxDistance(float x, float y, RectF r, float radius) {
  const float qx = std::fabs(x - (r.x + r.w / 2)) - (r.w / 2 - radius);
  const float qy = std::fabs(y - (r.y + r.h / 2)) - (r.h / 2 - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float ramp(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

TEST(PixelCanvas, SkippedInsidesMatchWhatMeasuringEveryPixelGives) {
  const RectF box{3.3f, 4.6f, 52.5f, 37.2f};
  const std::vector<DistanceCase> cases = {
      {"rounded rectangle", [&](PixelCanvas& c) { c.fillRoundedRect(box, 11, Colour::black()); },
       [&](float x, float y) { return ramp(roundedBoxDistance(x, y, box, 11)); }},
      {"circle",
       [](PixelCanvas& c) {
         c.fillCircle({30.2f, 24.7f}, 17.6f, Colour::black());
       },
       [](float x, float y) { return ramp(std::hypot(x - 30.2f, y - 24.7f) - 17.6f); }},
      {"outline with a wide corner",
       [&](PixelCanvas& c) { c.strokeRoundedRect(box, 14, 3.5f, Colour::black()); },
       [&](float x, float y) {
         const float d = roundedBoxDistance(x, y, box, 14);
         return ramp(d) - ramp(d + 3.5f);
       }},
      {"ring",
       [](PixelCanvas& c) {
         c.strokeArc({30, 25}, 16, 5, 0, 360, Colour::black());
       },
       [](float x, float y) { return ramp(std::fabs(std::hypot(x - 30, y - 25) - 16) - 2.5f); }},
      {"gradient",
       [&](PixelCanvas& c) {
         c.fillRoundedRect(box, 9, LinearGradient::vertical(box, Colour::black(), Colour::black()));
       },
       [&](float x, float y) { return ramp(roundedBoxDistance(x, y, box, 9)); }},
  };
  for (const DistanceCase& test : cases) {
    SCOPED_TRACE(test.shape);
    PixelCanvas canvas(60, 50);
    test.paint(canvas);
    int wrong = 0;
    for (int y = 0; y < 50; ++y) {
      for (int x = 0; x < 60; ++x) {
        const float expected = test.expectedCoverage(x + 0.5f, y + 0.5f);
        if (std::fabs(canvas.pixel(x, y).a - expected) > 0.01f) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
