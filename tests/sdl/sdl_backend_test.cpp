// The SDL backend end to end, on SDL's offscreen driver: what a DrawList puts on screen (read
// back through a screenshot), when it draws at all, sound on the silent driver, and refusals.
#include "engine/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "engine/text_wrap.h"

namespace {

const std::string kAssets = TL_TEST_ASSETS_DIR;
constexpr Colour kBackground = Colour::rgb(0, 0, 80);

struct Rgb {
  int r, g, b;
};

// A screenshot read back into memory.
class Shot {
 public:
  explicit Shot(const std::string& file) : surface_(IMG_Load(file.c_str())) {
    if (surface_) {
      SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGB24, 0);
      SDL_FreeSurface(surface_);
      surface_ = rgb;
    }
  }
  ~Shot() { SDL_FreeSurface(surface_); }
  Shot(const Shot&) = delete;
  Shot& operator=(const Shot&) = delete;

  bool ok() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  // At canvas point (x, y), from the canvas centre, on a 1280x720 window.
  Rgb at(int x, int y) const { return pixel(640 + x, 359 - y); }
  // At screen pixel (x, y), y down.
  Rgb pixel(int x, int y) const {
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    return {row[x * 3], row[x * 3 + 1], row[x * 3 + 2]};
  }

 private:
  SDL_Surface* surface_;
};

::testing::AssertionResult near(Rgb actual, Rgb expected, int tolerance = 6) {
  if (std::abs(actual.r - expected.r) <= tolerance &&
      std::abs(actual.g - expected.g) <= tolerance &&
      std::abs(actual.b - expected.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "got (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected ("
         << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

DrawImage box(SpriteId sprite, Vec2 centre, Vec2 size, Colour colour = Colour::white()) {
  DrawImage image;
  image.sprite = sprite;
  image.colour = colour;
  image.size = size;
  image.transform = Affine2D::translation(centre);
  return image;
}

class SdlBackendTest : public testing::Test {
 protected:
  void SetUp() override {
    SdlBackendOptions options;
    options.assetsDir = kAssets;
    backend = SdlBackend::create(options);
    ASSERT_NE(backend, nullptr);
    ASSERT_EQ(backend->screenSize(), (Vec2{1280, 720}));
  }

  DrawList frameWith(std::vector<DrawItem> items) {
    DrawList frame;
    frame.background = kBackground;
    frame.items = std::move(items);
    return frame;
  }

  // A file of this test's own: ctest runs tests side by side.
  static std::string tempFile(const std::string& suffix) {
    return testing::TempDir() + "sdl_backend_" +
           testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
           std::to_string(getpid()) + suffix;
  }

  std::unique_ptr<Shot> show(const DrawList& frame) {
    backend->present(frame);
    const std::string file = tempFile(".png");
    EXPECT_TRUE(backend->saveScreenshot(file));
    auto shot = std::make_unique<Shot>(file);
    std::remove(file.c_str());
    return shot;
  }

  // Shows a first frame, which starts opening the sound device, and waits for it.
  void openSound() {
    backend->present(frameWith({}));
    backend->finishOpeningSound();
    ASSERT_TRUE(backend->soundOpened());
  }

  // A sprite whose left half is red and right half green.
  SpriteId redGreen() {
    return backend->createSprite(40, 40, [](Painter& p) {
      p.fillRect({0, 0, 20, 40}, Colour::red());
      p.fillRect({20, 0, 20, 40}, Colour::green());
    });
  }

  std::unique_ptr<SdlBackend> backend;
};

TEST_F(SdlBackendTest, PlainRectanglesLandWhereTheCanvasSaysWithYUp) {
  const auto shot = show(frameWith({box(0, {-440, -210}, {200, 100}, Colour::red())}));
  ASSERT_TRUE(shot->ok());
  EXPECT_EQ(shot->width(), 1280);
  EXPECT_EQ(shot->height(), 720);
  EXPECT_TRUE(near(shot->pixel(200, 569), {255, 0, 0}));  // 200 right of and 150 above the corner
  EXPECT_TRUE(near(shot->at(-440, -210), {255, 0, 0}));
  EXPECT_TRUE(near(shot->at(-530, -250), {255, 0, 0}));
  EXPECT_TRUE(near(shot->at(-550, -210), {0, 0, 80}));  // left of it
  EXPECT_TRUE(near(shot->at(-440, -150), {0, 0, 80}));  // above it
  EXPECT_TRUE(near(shot->at(-440, 210), {0, 0, 80}));   // the mirror position, were y down
}

// A reserved sprite draws nothing until painted, and again once freed; painted again, it is back
// under the same id.
TEST_F(SdlBackendTest, AReservedSpriteDrawsOnlyWhilePainted) {
  logging::Capture log;  // drawing it unpainted is reported
  const auto paint = [](Painter& p) {
    p.fillRect({0, 0, 20, 40}, Colour::red());
    p.fillRect({20, 0, 20, 40}, Colour::green());
  };
  const SpriteId sprite = backend->reserveSprite(40, 40);
  ASSERT_NE(sprite, 0);
  const DrawList frame = frameWith({box(sprite, {0, 0}, {200, 200})});
  EXPECT_TRUE(near(show(frame)->at(-50, 0), {0, 0, 80}));
  ASSERT_TRUE(backend->paintSprite(sprite, paint));
  EXPECT_TRUE(near(show(frame)->at(-50, 0), {255, 0, 0}));
  EXPECT_TRUE(near(show(frame)->at(50, 0), {0, 255, 0}));
  backend->freeSprite(sprite);
  EXPECT_TRUE(near(show(frame)->at(-50, 0), {0, 0, 80}));
  ASSERT_TRUE(backend->paintSprite(sprite, paint));
  EXPECT_TRUE(near(show(frame)->at(50, 0), {0, 255, 0}));
  EXPECT_FALSE(backend->paintSprite(sprite + 1, paint)) << "an id never reserved";
  EXPECT_EQ(backend->reserveSprite(0, 10), 0);
}

// A sprite's smaller copies (halves) are made when a draw first needs one, and a picture
// painted once pictures of its size have been drawn gets the levels they were drawn at.
// Drawn small, a fine pattern reads as its average (a white column in every eight: an eighth of
// white), not as whichever columns the filter hits.
TEST_F(SdlBackendTest, APictureGetsTheLevelsItIsDrawnAtAndOnlyThose) {
  const auto paint = [](Painter& p) {
    p.fillRect({0, 0, 64, 64}, Colour::black());
    for (int x = 0; x < 64; x += 8) p.fillRect({static_cast<float>(x), 0, 1, 64}, Colour::white());
  };
  const SpriteId sprite = backend->reserveSprite(64, 64);
  ASSERT_TRUE(backend->paintSprite(sprite, paint));
  constexpr std::size_t kFull = 64 * 64 * 4, kQuarter = 16 * 16 * 4;  // levels 0 and 2
  for (const float side : {64.0f, 200.0f, 33.0f}) {
    show(frameWith({box(sprite, {0, 0}, {side, side})}));
    EXPECT_EQ(backend->spriteTextureBytes(), kFull) << "drawn " << side << " wide";
  }
  const auto small = show(frameWith({box(sprite, {0, 0}, {8, 8})}));
  EXPECT_EQ(backend->spriteTextureBytes(), kFull + kQuarter);
  EXPECT_TRUE(near(small->at(0, 0), {32, 32, 32}, 4));
  // Let go and painted again, it has both levels at once.
  backend->freeSprite(sprite);
  EXPECT_EQ(backend->spriteTextureBytes(), 0u);
  ASSERT_TRUE(backend->paintSprite(sprite, paint));
  EXPECT_EQ(backend->spriteTextureBytes(), kFull + kQuarter);
  backend->freeSprite(sprite);

  // Pictures of another size, only ever drawn small: the first is painted at full size before
  // its first draw; the next ones, painted ahead of their first draw, never hold the full size.
  const SpriteId first = backend->reserveSprite(128, 128);
  ASSERT_TRUE(backend->paintSprite(first, paint));
  EXPECT_EQ(backend->spriteTextureBytes(), 128u * 128 * 4);
  const auto firstShown = show(frameWith({box(first, {0, 0}, {32, 32})}));
  backend->freeSprite(first);
  const SpriteId next = backend->reserveSprite(128, 128);
  ASSERT_TRUE(backend->paintSprite(next, paint));
  EXPECT_EQ(backend->spriteTextureBytes(), 32u * 32 * 4);
  const auto nextShown = show(frameWith({box(next, {0, 0}, {32, 32})}));
  EXPECT_EQ(backend->spriteTextureBytes(), 32u * 32 * 4);
  for (int x = -16; x < 16; ++x) {
    EXPECT_EQ(firstShown->at(x, 0).r, nextShown->at(x, 0).r) << "x " << x;
  }
}

// Pictures of one size drawn at two levels (the start screen fans a few faces at full size, the
// table draws the back at a quarter): a face painted ahead like the back gets the back's level
// only; without a usable model it gets every level drawn at that size.
TEST_F(SdlBackendTest, APicturePaintedAheadIsMadeForTheSizesItsModelWasDrawnAt) {
  const auto paint = [](Painter& p) { p.fillRect({0, 0, 96, 96}, Colour::white()); };
  const SpriteId back = backend->reserveSprite(96, 96);
  const SpriteId fanned = backend->reserveSprite(96, 96);
  const SpriteId otherSize = backend->reserveSprite(64, 64);
  const SpriteId neverDrawn = backend->reserveSprite(96, 96);
  for (const SpriteId sprite : {back, fanned, otherSize, neverDrawn}) {
    ASSERT_TRUE(backend->paintSprite(sprite, paint));
  }
  show(frameWith({box(back, {-200, 0}, {24, 24}), box(fanned, {0, 0}, {96, 96}),
                  box(otherSize, {200, 0}, {64, 64})}));
  constexpr std::size_t kFull = 96 * 96 * 4, kQuarter = 24 * 24 * 4;
  struct Case {
    const char* model;
    SpriteId id;
    std::size_t bytes;
  };
  for (const Case& c : {Case{"the back", back, kQuarter}, Case{"none", 0, kFull + kQuarter},
                        Case{"a picture of another size", otherSize, kFull + kQuarter},
                        Case{"a picture never drawn", neverDrawn, kFull + kQuarter}}) {
    const SpriteId face = backend->reserveSprite(96, 96);
    if (c.id != 0) backend->drawLike(face, c.id);
    const std::size_t before = backend->spriteTextureBytes();
    ASSERT_TRUE(backend->paintSprite(face, paint));
    EXPECT_EQ(backend->spriteTextureBytes() - before, c.bytes) << "drawn like " << c.model;
    // Drawn at full size after all, it gets that level then.
    show(frameWith({box(face, {0, 0}, {96, 96})}));
    EXPECT_EQ(backend->spriteTextureBytes() - before, kFull + kQuarter) << "drawn like " << c.model;
  }
}

TEST_F(SdlBackendTest, SpritesAreClippedByTheirFillAndTintedByTheirColour) {
  const SpriteId sprite = redGreen();
  ASSERT_NE(sprite, 0);
  DrawImage half = box(sprite, {-340, -60}, {200, 200});
  half.fill = 0.5f;  // shows the red half only
  DrawImage faded = box(sprite, {160, -60}, {200, 200}, Colour{1, 1, 1, 0.5f});
  DrawImage bottomQuarter = box(sprite, {-340, 240}, {200, 200});
  bottomQuarter.fill = 0.25f;
  bottomQuarter.fillMethod = FillMethod::Vertical;
  const auto shot = show(frameWith({half, faded, bottomQuarter}));
  ASSERT_TRUE(shot->ok());

  EXPECT_TRUE(near(shot->at(-390, -60), {255, 0, 0}));
  EXPECT_TRUE(near(shot->at(-290, -60), {0, 0, 80}));  // the green half is not shown
  // Half opacity over the dark blue background.
  EXPECT_TRUE(near(shot->at(110, -60), {128, 0, 40}, 8));
  EXPECT_TRUE(near(shot->at(210, -60), {0, 128, 40}, 8));
  // A vertical fill shows the bottom: rows below 190 are drawn, rows above are not.
  EXPECT_TRUE(near(shot->at(-390, 160), {255, 0, 0}));
  EXPECT_TRUE(near(shot->at(-390, 220), {0, 0, 80}));
}

// A box of one colour shows exactly that colour, or that colour blended over what is below it,
// however it is placed: upright, turned, skewed, filled only in part.
TEST_F(SdlBackendTest, ColourBoxesShowTheirColourUprightTurnedSkewedAndHalfSeeThrough) {
  DrawImage turned = box(0, {0, 0}, {160, 160}, Colour::rgb(250, 200, 20));
  turned.transform = Affine2D::translation({-300, 150}) * Affine2D::rotationDegrees(30);
  DrawImage skewed = box(0, {0, 0}, {160, 160}, Colour::rgb(30, 220, 140));
  skewed.transform = Affine2D::translation({0, 150}) * Affine2D{1, 0, 0.5f, 1, 0, 0};
  DrawImage seeThrough = box(0, {300, 150}, {160, 160}, Colour{1, 0, 0, 0.5f});
  DrawImage leftHalf = box(0, {300, -150}, {200, 100}, Colour::rgb(120, 60, 200));
  leftHalf.fill = 0.5f;
  const auto shot = show(frameWith({box(0, {-300, -150}, {160, 100}, Colour::rgb(17, 99, 233)),
                                    turned, skewed, seeThrough, leftHalf}));
  ASSERT_TRUE(shot->ok());
  const struct {
    const char* name;
    int x, y;
    Rgb expected;
  } cases[] = {
      {"upright", -300, -150, {17, 99, 233}},  {"turned", -300, 150, {250, 200, 20}},
      {"skewed", 0, 150, {30, 220, 140}},      {"half see-through", 300, 150, {128, 0, 40}},
      {"filled part", 250, -150, {120, 60, 200}}, {"unfilled part", 350, -150, {0, 0, 80}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(near(shot->at(c.x, c.y), c.expected, 1)) << c.name;
  }
}

TEST_F(SdlBackendTest, ATurnedSpriteTurnsAnticlockwiseOnTheCanvas) {
  const SpriteId sprite = redGreen();
  DrawImage turned = box(sprite, {0, 0}, {200, 200});
  turned.transform = Affine2D::rotationDegrees(90);
  const auto shot = show(frameWith({turned}));
  ASSERT_TRUE(shot->ok());
  // A quarter turn anticlockwise puts the left (red) half at the bottom.
  EXPECT_TRUE(near(shot->at(0, -50), {255, 0, 0}));
  EXPECT_TRUE(near(shot->at(0, 50), {0, 255, 0}));
}

TEST_F(SdlBackendTest, TextIsDrawnInsideItsBoxAsAligned) {
  DrawText text;
  text.text = "Bạn muốn trở về";
  text.fontSize = 40;
  text.colour = Colour::white();
  text.size = {600, 100};
  text.hAlign = HAlign::Left;
  text.vAlign = VAlign::Top;
  const auto shot = show(frameWith({text}));  // the box centred on the canvas
  ASSERT_TRUE(shot->ok());
  auto inkIn = [&](int x0, int y0, int x1, int y1) {
    int ink = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) ink += shot->at(x, y).r > 128;
    return ink;
  };
  EXPECT_GT(inkIn(-300, 0, 0, 50), 200);       // the top-left of the box holds the text
  EXPECT_EQ(inkIn(0, -50, 300, 0), 0);         // its bottom-right does not
  EXPECT_EQ(inkIn(-640, -360, -310, 360), 0);  // nothing spills left of the box
}

TEST_F(SdlBackendTest, AWrappedVietnameseSentenceKeepsItsWordsInOrderInLinesThatFitTheBox) {
  const std::string sentence = "Bạn đã được cộng 3M coin. Bạn muốn nhận xét ứng dụng không?";
  constexpr float kWidth = 360, kSize = 28;
  auto measure = [&](std::string_view line) { return backend->measureText(line, kSize, false); };
  EXPECT_GT(measure(sentence), kWidth) << "too long for one line";
  EXPECT_GT(backend->measureText("Bỏ qua", kSize, true), measure("Bỏ qua"));
  EXPECT_EQ(measure(""), 0);

  const std::string wrapped = wrapText(sentence, kWidth, measure);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at <= wrapped.size();) {
    const std::size_t end = std::min(wrapped.find('\n', at), wrapped.size());
    lines.push_back(wrapped.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_GE(lines.size(), 2u);
  std::string rejoined;
  for (const std::string& line : lines) {
    EXPECT_LE(measure(line), kWidth) << line;
    EXPECT_FALSE(line.empty());
    rejoined += (rejoined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(rejoined, sentence);

  // Drawn left-aligned in a box of that width at the canvas centre, no ink leaves the box.
  DrawText text;
  text.text = wrapped;
  text.fontSize = kSize;
  text.size = {kWidth, 200};
  text.hAlign = HAlign::Left;
  const auto shot = show(frameWith({text}));
  ASSERT_TRUE(shot->ok());
  int inside = 0, outside = 0;
  for (int y = -100; y < 100; ++y) {
    for (int x = -640; x < 640; ++x) {
      if (shot->at(x, y).r <= 128) continue;
      (x >= -kWidth / 2 - 1 && x <= kWidth / 2 + 1 ? inside : outside) += 1;
    }
  }
  EXPECT_GT(inside, 500);
  EXPECT_EQ(outside, 0);
}

TEST_F(SdlBackendTest, BrokenItemsDrawNothingAndTheRestOfTheFrameStillDraws) {
  const float nan = std::nanf("");
  DrawImage nanFill = box(redGreen(), {0, 0}, {400, 400});
  nanFill.fill = nan;
  DrawImage nanSize = box(0, {0, 0}, {nan, 100}, Colour::green());
  DrawImage farAway = box(0, {0, 0}, {100, 100}, Colour::green());
  farAway.transform = Affine2D::translation({std::numeric_limits<float>::infinity(), 0});
  DrawText nanText;
  nanText.text = "x";
  nanText.fontSize = nan;
  DrawText hugeText = nanText;
  hugeText.fontSize = 1e9f;
  const auto shot = show(frameWith({nanFill, nanSize, farAway, nanText, hugeText,
                                    box(0, {-540, -260}, {50, 50}, Colour::red())}));
  ASSERT_TRUE(shot->ok());
  EXPECT_TRUE(near(shot->at(-540, -260), {255, 0, 0}));
  EXPECT_TRUE(near(shot->at(0, -160), {0, 0, 80}));
}

TEST_F(SdlBackendTest, AnUnchangedFrameIsNotDrawnAgain) {
  const DrawList frame = frameWith({box(0, {-540, -260}, {50, 50}, Colour::red())});
  backend->present(frame);
  backend->present(frame);
  backend->present(frame);
  EXPECT_EQ(backend->presentedFrames(), 1);
  DrawList moved = frame;
  std::get<DrawImage>(moved.items[0]).transform = Affine2D::translation({-539, -260});
  backend->present(moved);
  EXPECT_EQ(backend->presentedFrames(), 2);
}

TEST_F(SdlBackendTest, WaitingWithNothingToDoSleepsForTheTimeAsked) {
  std::vector<InputEvent> events;
  backend->pollEvents(events);  // the window's own start-up events
  const double start = backend->now();
  backend->waitEvents(0.05);
  backend->waitEvents(0.05);
  EXPECT_GE(backend->now() - start, 0.045);
}

TEST_F(SdlBackendTest, AScreenshotBeforeAnyFrameFailsWithAReason) {
  logging::Capture log;
  EXPECT_FALSE(backend->saveScreenshot(tempFile(".png")));
  EXPECT_TRUE(log.contains("nothing has been shown yet"));
}

TEST_F(SdlBackendTest, SpritesOfImpossibleSizesOrUnreadableFilesAreRefused) {
  logging::Capture log;
  EXPECT_EQ(backend->createSprite(0, 10, [](Painter&) {}), 0);
  EXPECT_EQ(backend->createSprite(100000, 10, [](Painter&) {}), 0);
  EXPECT_EQ(backend->loadSprite("/nonexistent/picture.png"), 0);
  // Drawing an id that names no sprite draws nothing and says so once.
  backend->present(frameWith({box(999, {-540, -260}, {50, 50})}));
  backend->present(frameWith({box(999, {-539, -260}, {50, 50})}));
  EXPECT_EQ(log.count("no such sprite"), 1);
}

TEST_F(SdlBackendTest, PaintedSpritesCanBeSavedAndLoadedBack) {
  // A PNG written by the screenshot path is a valid image file for loadSprite.
  backend->present(frameWith({box(0, {0, 0}, {100, 100}, Colour::red())}));
  const std::string file = tempFile(".png");
  ASSERT_TRUE(backend->saveScreenshot(file));
  const SpriteId loaded = backend->loadSprite(file);
  std::remove(file.c_str());
  EXPECT_NE(loaded, 0);
}

TEST_F(SdlBackendTest, OnlyWebAddressesAreOpened) {
  logging::Capture log;
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org/",
                          "https://example.org/\n--help", "http:// example.org", "", "https://",
                          "-https://example.org"}) {
    EXPECT_FALSE(backend->openUrl(url)) << url;
  }
  EXPECT_EQ(log.count("refusing to open"), 8);
}

// A short 16-bit mono WAV of a quiet tone.
std::string writeWav(const std::string& file, double seconds) {
  const int rate = 22050, samples = static_cast<int>(rate * seconds);
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + samples * 2);
  out.write("WAVEfmt ", 8);
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  out.write("data", 4);
  u32(samples * 2);
  for (int i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i % 50 < 25) ? 2000 : -2000));
  return file;
}

TEST_F(SdlBackendTest, SoundPlaysStopsAndNeverStopsASoundStartedLater) {
  openSound();
  const std::string file = writeWav(tempFile(".wav"), 2.0);
  const ClipId clip = backend->loadClip(file);
  std::remove(file.c_str());
  ASSERT_NE(clip, 0);

  const VoiceId first = backend->play(clip, false, 1);
  ASSERT_NE(first, 0);
  EXPECT_TRUE(backend->isPlaying(first));
  backend->stop(first);
  EXPECT_FALSE(backend->isPlaying(first));

  const VoiceId looped = backend->play(clip, true, 0.5f);
  ASSERT_NE(looped, 0);
  EXPECT_NE(looped, first);
  backend->stop(first);  // a stale voice: its channel may be the loop's now
  backend->setVolume(first, 0);
  EXPECT_TRUE(backend->isPlaying(looped));
  backend->stop(looped);
  EXPECT_FALSE(backend->isPlaying(looped));
}

TEST_F(SdlBackendTest, ManyOverlappingSoundsAllGetAVoice) {
  openSound();
  const std::string file = writeWav(tempFile(".wav"), 2.0);
  const ClipId clip = backend->loadClip(file);
  std::remove(file.c_str());
  std::vector<VoiceId> voices;
  for (int i = 0; i < 40; ++i) voices.push_back(backend->play(clip, false, 1));
  for (VoiceId voice : voices) EXPECT_TRUE(backend->isPlaying(voice));
}

// The device opens only once the first frame is shown. Voices asked for before wait for it and
// start when it opens, unless stopped meanwhile; the clips were read when loaded, so a file gone
// since still plays. The music streams on a voice of its own.
TEST_F(SdlBackendTest, SoundAskedForBeforeTheDeviceOpensStartsOnceItHas) {
  const std::string file = writeWav(tempFile(".wav"), 2.0);
  const ClipId clip = backend->loadClip(file);
  const ClipId music = backend->loadMusic(file);
  std::remove(file.c_str());
  ASSERT_NE(clip, 0);
  ASSERT_NE(music, 0);
  EXPECT_FALSE(backend->soundOpened());

  const VoiceId loop = backend->play(clip, true, 0.5f);
  const VoiceId stopped = backend->play(clip, true, 1);
  const VoiceId song = backend->play(music, true, 0.3f);
  ASSERT_NE(loop, 0);
  ASSERT_NE(song, 0);
  backend->stop(stopped);
  EXPECT_TRUE(backend->isPlaying(loop));
  EXPECT_FALSE(backend->isPlaying(stopped));
  EXPECT_FALSE(Mix_PlayingMusic());

  backend->present(frameWith({}));
  backend->finishOpeningSound();
  ASSERT_TRUE(backend->soundOpened());
  EXPECT_TRUE(backend->isPlaying(loop));
  EXPECT_FALSE(backend->isPlaying(stopped));
  EXPECT_EQ(Mix_Playing(-1), 1) << "the loop alone plays on a channel";
  EXPECT_TRUE(backend->isPlaying(song));
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_EQ(Mix_VolumeMusic(-1), static_cast<int>(std::lround(0.3f * MIX_MAX_VOLUME)));

  // A second song takes the music voice over; the first one's id no longer stops it.
  const VoiceId next = backend->play(music, false, 1);
  ASSERT_NE(next, 0);
  EXPECT_FALSE(backend->isPlaying(song));
  backend->stop(song);
  EXPECT_TRUE(backend->isPlaying(next));
  backend->stop(next);
  EXPECT_FALSE(backend->isPlaying(next));
  EXPECT_FALSE(Mix_PlayingMusic());
  backend->stop(loop);
  EXPECT_FALSE(backend->isPlaying(loop));
}

TEST_F(SdlBackendTest, AnUnreadableSoundIsNoClipAndPlayingNoClipDoesNothing) {
  EXPECT_EQ(backend->loadClip("/nonexistent/click.ogg"), 0);
  EXPECT_EQ(backend->play(0, false, 1), 0);
  EXPECT_EQ(backend->play(12345, true, 1), 0);
  EXPECT_FALSE(backend->isPlaying(0));
  backend->stop(0);
}

TEST(SdlBackendLetterbox, ASquareWindowShowsTheWholeCanvasBetweenBarsOfTheBackground) {
  SdlBackendOptions options;
  options.assetsDir = kAssets;
  options.width = 1000;
  options.height = 1000;
  auto backend = SdlBackend::create(options);
  ASSERT_NE(backend, nullptr);
  ASSERT_EQ(backend->screenSize(), (Vec2{1000, 1000}));
  DrawList frame;
  frame.background = kBackground;
  // The whole canvas in white, and a red square in its top-left corner.
  frame.items.push_back(box(0, {0, 0}, {1280, 720}, Colour::white()));
  frame.items.push_back(box(0, {-600, 320}, {80, 80}, Colour::red()));
  // Something drawn beyond the canvas stays out of the bars.
  frame.items.push_back(box(0, {0, 540}, {200, 200}, Colour::green()));
  backend->present(frame);
  const std::string file =
      testing::TempDir() + "sdl_letterbox_" + std::to_string(getpid()) + ".png";
  ASSERT_TRUE(backend->saveScreenshot(file));
  Shot shot(file);
  std::remove(file.c_str());
  ASSERT_TRUE(shot.ok());
  // The canvas is 1000x562.5 pixels, from y 218.75 to 781.25.
  EXPECT_TRUE(near(shot.pixel(500, 100), {0, 0, 80}));  // top bar
  EXPECT_TRUE(near(shot.pixel(640, 100), {0, 0, 80}));  // where the green square would be
  EXPECT_TRUE(near(shot.pixel(500, 215), {0, 0, 80}));
  EXPECT_TRUE(near(shot.pixel(500, 900), {0, 0, 80}));  // bottom bar
  EXPECT_TRUE(near(shot.pixel(500, 500), {255, 255, 255}));
  EXPECT_TRUE(near(shot.pixel(30, 250), {255, 0, 0}));  // 80 units are 62.5 pixels
  EXPECT_TRUE(near(shot.pixel(70, 250), {255, 255, 255}));
}

// Full screen and back, as F11 does: the picture is laid out for the display's pixels, every
// one of them drawn (the canvas letterboxed on the display's shape), pointers map back onto the
// canvas at the new scale, and leaving it brings the window back at its own size.
TEST_F(SdlBackendTest, FullScreenDrawsTheWholeDisplayAndWindowedComesBackAsItWas) {
  SDL_Rect display;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
  const DrawList frame =
      frameWith({box(0, {0, 0}, {1280, 720}), box(0, {-600, 320}, {80, 80}, Colour::red()),
                 box(0, {600, -320}, {80, 80}, Colour::green())});

  backend->setFullScreen(true);
  std::vector<InputEvent> events;
  backend->pollEvents(events);
  ASSERT_TRUE(backend->fullScreen());
  const Vec2 full{static_cast<float>(display.w), static_cast<float>(display.h)};
  ASSERT_EQ(backend->screenSize(), full);
  const auto shot = show(frame);
  ASSERT_TRUE(shot->ok());
  ASSERT_EQ(shot->width(), display.w);
  ASSERT_EQ(shot->height(), display.h);
  // The canvas at the display's scale, centred: on 1024x768, 0.8 pixels a unit, bars of 96.
  const float scale = std::min(full.x / 1280, full.y / 720);
  const int barX = static_cast<int>(std::lround((full.x - 1280 * scale) / 2));
  const int barY = static_cast<int>(std::lround((full.y - 720 * scale) / 2));
  const int corner = static_cast<int>(40 * scale);  // inside the 80-unit squares
  EXPECT_TRUE(near(shot->pixel(barX + corner, barY + corner), {255, 0, 0}));
  EXPECT_TRUE(
      near(shot->pixel(display.w - 1 - barX - corner, display.h - 1 - barY - corner), {0, 255, 0}));
  EXPECT_TRUE(near(shot->pixel(display.w / 2, display.h / 2), {255, 255, 255}));
  if (barY > 2) {
    EXPECT_TRUE(near(shot->pixel(display.w / 2, barY / 2), {0, 0, 80}));
    EXPECT_TRUE(near(shot->pixel(display.w / 2, display.h - barY / 2), {0, 0, 80}));
  }

  // A press at the display's centre and one at the canvas's top-left corner.
  events.clear();
  for (Vec2 at : {full * 0.5f, Vec2{static_cast<float>(barX), static_cast<float>(barY)}}) {
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = static_cast<int>(at.x);
    press.button.y = static_cast<int>(at.y);
    ASSERT_EQ(SDL_PushEvent(&press), 1);
  }
  backend->pollEvents(events);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_NEAR(events[0].position.x, 0, 1);
  EXPECT_NEAR(events[0].position.y, 0, 1);
  EXPECT_NEAR(events[1].position.x, -640, 1.5);
  EXPECT_NEAR(events[1].position.y, 360, 1.5);

  backend->setFullScreen(false);
  backend->pollEvents(events);
  EXPECT_FALSE(backend->fullScreen());
  EXPECT_EQ(backend->screenSize(), (Vec2{1280, 720}));
  const auto windowed = show(frame);
  EXPECT_EQ(windowed->width(), 1280);
  EXPECT_TRUE(near(windowed->at(-600, 320), {255, 0, 0}));
  EXPECT_TRUE(near(windowed->at(600, -320), {0, 255, 0}));
}

TEST(SdlBackendWithoutAssets, SaysOnceThatTheFontIsMissingAndStillDraws) {
  logging::Capture log;
  SdlBackendOptions options;
  options.assetsDir = "/nonexistent/assets";
  auto backend = SdlBackend::create(options);
  ASSERT_NE(backend, nullptr);
  DrawText text;
  text.text = "Tiến lên";
  text.size = {200, 40};
  for (int i = 0; i < 3; ++i) {
    DrawList frame;
    text.fontSize = 20.0f + static_cast<float>(i);
    frame.items.push_back(text);
    backend->present(frame);
  }
  EXPECT_EQ(backend->presentedFrames(), 3);
  int errors = 0;
  for (const logging::Line& line : log.lines()) errors += line.level == logging::Level::Error;
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(log.contains("/nonexistent/assets"));
}

}  // namespace
