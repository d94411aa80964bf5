#include "engine/sdl/screen_mapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace {

constexpr float kTolerance = 1e-3f;

void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

CanvasFit fitFor(float w, float h) { return CanvasFit::of({w, h}); }

struct LetterboxCase {
  const char* name;
  Vec2 screen;
  float scale;
  Vec2 offset;
};

void PrintTo(const LetterboxCase& c, std::ostream* os) { *os << c.name; }

class Letterbox : public testing::TestWithParam<LetterboxCase> {};

TEST_P(Letterbox, PlacesTheCanvasScaledAndCentredAndMapsPointersBack) {
  const LetterboxCase& c = GetParam();
  const CanvasFit fit = fitFor(c.screen.x, c.screen.y);
  EXPECT_NEAR(fit.scale, c.scale, kTolerance);
  expectNear(fit.offset, c.offset);

  // An 80x112 card centred at canvas (100, 200), upright.
  const ScreenQuad quad =
      placeOnScreen(LocalBox::centred({80, 112}), Affine2D::translation({-540, -160}), fit);
  ASSERT_TRUE(quad.rotatedRect);
  EXPECT_FALSE(quad.flipVertical);
  EXPECT_NEAR(quad.angleDegrees, 0, kTolerance);
  EXPECT_NEAR(quad.x, c.offset.x + 60 * c.scale, kTolerance);
  EXPECT_NEAR(quad.y, c.offset.y + (720 - 256) * c.scale, kTolerance);
  EXPECT_NEAR(quad.w, 80 * c.scale, kTolerance);
  EXPECT_NEAR(quad.h, 112 * c.scale, kTolerance);

  // A press on the card's centre comes back as the card's centre, whatever the window.
  const Vec2 centreOnScreen{quad.x + quad.w / 2, quad.y + quad.h / 2};
  expectNear(pointerToCanvas(centreOnScreen, c.screen, c.screen), {-540, -160});
  // The screen's top-left corner is the canvas's top-left corner, or beyond it in a bar.
  const Vec2 corner = pointerToCanvas({0, 0}, c.screen, c.screen);
  EXPECT_LE(corner.x, -640 + kTolerance);
  EXPECT_GE(corner.y, 360 - kTolerance);
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, Letterbox,
                         testing::Values(LetterboxCase{"reference", {1280, 720}, 1, {0, 0}},
                                         LetterboxCase{"fullHd", {1920, 1080}, 1.5f, {0, 0}},
                                         LetterboxCase{"squareish", {1280, 1024}, 1, {0, 152}},
                                         LetterboxCase{"ultraWide", {2560, 720}, 1, {640, 0}},
                                         LetterboxCase{"smallTall", {640, 720}, 0.5f, {0, 180}}),
                         [](const testing::TestParamInfo<LetterboxCase>& info) {
                           return info.param.name;
                         });

TEST(ScreenMapping, ATurnOnTheCanvasTurnsTheOtherWayInScreenDegrees) {
  // The canvas's y points up and the screen's down, so a quarter turn anticlockwise on the
  // canvas is -90 degrees in the renderer's clockwise convention, about the item's centre.
  const Affine2D turned = Affine2D::rotationDegrees(90);  // at the canvas centre
  const ScreenQuad quad = placeOnScreen(LocalBox::centred({100, 50}), turned, fitFor(1280, 720));
  ASSERT_TRUE(quad.rotatedRect);
  EXPECT_NEAR(quad.angleDegrees, -90, kTolerance);
  expectNear(quad.pivot, {50, 25});
  EXPECT_NEAR(quad.x, 590, kTolerance);
  EXPECT_NEAR(quad.y, 335, kTolerance);
  // The picture's top-left corner lands at the box's turned top-left corner.
  expectNear(quad.corners[0], {640 - 25, 360 + 50});
}

TEST(ScreenMapping, AMirroredItemIsFlippedAndStaysInPlace) {
  const CanvasFit fit = fitFor(1280, 720);
  const LocalBox box = LocalBox::centred({80, 112});
  const ScreenQuad upsideDown =
      placeOnScreen(box, Affine2D::translation({-340, -60}) * Affine2D::scaling(1, -1), fit);
  ASSERT_TRUE(upsideDown.rotatedRect);
  EXPECT_TRUE(upsideDown.flipVertical);
  EXPECT_NEAR(upsideDown.angleDegrees, 0, kTolerance);
  EXPECT_NEAR(upsideDown.x, 260, kTolerance);
  EXPECT_NEAR(upsideDown.y, 720 - 300 - 56, kTolerance);

  // A left-right mirror is a top-bottom mirror turned half a turn: the same screen box.
  const ScreenQuad leftRight =
      placeOnScreen(box, Affine2D::translation({-340, -60}) * Affine2D::scaling(-1, 1), fit);
  ASSERT_TRUE(leftRight.rotatedRect);
  EXPECT_TRUE(leftRight.flipVertical);
  EXPECT_NEAR(std::fabs(leftRight.angleDegrees), 180, kTolerance);
  expectNear(leftRight.corners[0], {340, 720 - 356});
}

TEST(ScreenMapping, APartlyFilledBoxKeepsTurningAboutTheItemsOrigin) {
  const Affine2D t = Affine2D::translation({-240, -60}) * Affine2D::rotationDegrees(30);
  LocalBox half = LocalBox::centred({200, 40});
  half.right = half.left + 100;  // the left half, as a 50% horizontal fill shows it
  const ScreenQuad quad = placeOnScreen(half, t, fitFor(1280, 720));
  ASSERT_TRUE(quad.rotatedRect);
  EXPECT_NEAR(quad.w, 100, kTolerance);
  // The pivot is the item's origin, which is the clipped box's right edge centre here.
  expectNear({quad.x + quad.pivot.x, quad.y + quad.pivot.y}, {400, 420});
  expectNear(quad.pivot, {100, 20});
}

TEST(ScreenMapping, ASkewedItemIsDescribedByItsCornersOnly) {
  const Affine2D skew{1, 0, 0.5f, 1, 0, 0};  // at the canvas centre
  const ScreenQuad quad = placeOnScreen(LocalBox::centred({100, 100}), skew, fitFor(1280, 720));
  EXPECT_FALSE(quad.rotatedRect);
  EXPECT_FALSE(quad.degenerate);
  expectNear(quad.corners[0], {640 - 50 + 25, 360 - 50});  // top-left, pushed right by the skew
  expectNear(quad.corners[2], {640 + 50 - 25, 360 + 50});  // bottom-right
}

TEST(ScreenMapping, AnItemScaledToNothingOrWithABrokenTransformIsNotDrawn) {
  const LocalBox box = LocalBox::centred({80, 112});
  EXPECT_TRUE(placeOnScreen(box, Affine2D::scaling(0, 0), fitFor(1280, 720)).degenerate);
  const float nan = std::nanf("");
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_TRUE(placeOnScreen(box, Affine2D::scaling(nan, 1), fitFor(1280, 720)).degenerate);
  EXPECT_TRUE(placeOnScreen(box, Affine2D::translation({inf, 0}), fitFor(1280, 720)).degenerate);
}

TEST(ScreenMapping, PointersOnAHighDensityScreenAreScaledToDrawablePixelsFirst) {
  // A 1280x720 window drawn at 2560x1440 pixels: window coordinates are half the pixels.
  expectNear(pointerToCanvas({640, 360}, {1280, 720}, {2560, 1440}), {0, 0});
  expectNear(pointerToCanvas({0, 720}, {1280, 720}, {2560, 1440}), {-640, -360});
  // A 1000x1000 window: the canvas is 1000x562.5 with bars of 218.75 above and below.
  expectNear(pointerToCanvas({500, 218.75f}, {1000, 1000}, {1000, 1000}), {0, 360});
  EXPECT_LT(pointerToCanvas({500, 990}, {1000, 1000}, {1000, 1000}).y, -360);  // the bottom bar
}

TEST(ScreenMapping, TextIsRenderedForThePixelsOneUnitSpans) {
  const CanvasFit fit = fitFor(1920, 1080);
  EXPECT_NEAR(pixelsPerUnit(Affine2D{}, fit), 1.5f, kTolerance);
  EXPECT_NEAR(pixelsPerUnit(Affine2D::scaling(2.5f, 2.5f) * Affine2D::rotationDegrees(40), fit),
              3.75f, kTolerance);
}

TEST(ScreenMapping, TheCanvasAreaIsWholePixelsInsideTheBars) {
  EXPECT_EQ(canvasPixelRect(fitFor(1280, 1024)), (PixelRect{0, 152, 1280, 720}));
  EXPECT_EQ(canvasPixelRect(fitFor(2560, 720)), (PixelRect{640, 0, 1280, 720}));
  EXPECT_EQ(canvasPixelRect(fitFor(1000, 1000)), (PixelRect{0, 219, 1000, 562}));
}

}  // namespace
