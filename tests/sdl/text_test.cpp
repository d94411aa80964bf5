// Text: the shipped font, the painter's text and the cache of rendered text.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "base/log.h"
#include "engine/sdl/font_library.h"
#include "engine/sdl/pixel_canvas.h"
#include "engine/sdl/surface_painter.h"
#include "engine/sdl/text_cache.h"

namespace {

// Checks text from the font files to finished pixels: glyph coverage, where painted ink lands, and
// how rendered text is reused, evicted and refused. The fixture gives each test a fresh SDL_ttf,
// surface and renderer, and one font library that the painter and the cache draw on. Caches are
// locals of the test bodies, so their textures are gone before TearDown destroys the renderer that
// made them.
const std::string kAssets = TL_TEST_ASSETS_DIR;

// Decodes UTF-8 (valid input only) into code points.
std::u32string codePoints(const std::string& utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the sequence length, and the mask 0x7F >> length keeps its payload bits.
    // For ở, bytes E1 BB 9F: length 3, E1 & 0x0F = 1, then 1 << 6 | 0x3B = 0x7B, then 0x7B << 6 |
    // 0x1F = 0x1EDF.
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

// A software renderer on a small surface: enough to make textures, no window needed.
class TextTest : public testing::Test {
 protected:
  // A failed assertion here skips the test body, but TearDown still runs, which is why it checks
  // both pointers.
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    target_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target_, nullptr);
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    // Order matters: fonts must be closed before TTF_Quit, and the renderer must go before the
    // surface it draws into.
    fonts_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
    TTF_Quit();
  }
  // Built on first use, so a test that brings its own library never opens the shipped fonts.
  FontLibrary& fonts() {
    if (!fonts_) {
      fonts_.emplace(kAssets + "/fonts/DejaVuSans.ttf", kAssets + "/fonts/DejaVuSans-Bold.ttf");
    }
    return *fonts_;
  }

  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::optional<FontLibrary> fonts_;
};

TEST_F(TextTest, TheShippedFontsHaveEverySuitAndVietnameseLetterTheGameShows) {
  const std::string texts[] = {"♠ ♣ ♦ ♥", "Bạn muốn trở về màn hình home không?", "Tiến lên",
                               "Bỏ qua", "Chặt heo! Ăn trắng; ố ở ề ế ữ ỹ Đ đ"};
  for (bool bold : {false, true}) {
    TTF_Font* font = fonts().font(24, bold);
    ASSERT_NE(font, nullptr);
    for (const std::string& text : texts) {
      for (char32_t cp : codePoints(text)) {
        // Asked glyph by glyph, because rendering a string with a missing glyph still succeeds and
        // merely shows a placeholder.
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp))
            << "U+" << std::hex << static_cast<unsigned>(cp) << " in \"" << text << "\"";
      }
    }
  }
}

TEST_F(TextTest, PainterTextCentresItsInkAndCanTurnItUpsideDown) {
  PixelCanvas upright(100, 100), turned(100, 100);
  SurfacePainter(upright, fonts()).text("7", {40, 60}, 48, Colour::black(), true, false);
  SurfacePainter(turned, fonts()).text("7", {40, 60}, 48, Colour::black(), true, true);

  // Bounds the pixels more than half opaque, so faint anti-aliased edges do not count. The bounds
  // start inside out: with no ink on a 100-pixel canvas the width is -1 - 100 + 1 = -100, which
  // the width assertion below rejects.
  auto inkBox = [](const PixelCanvas& c) {
    int x0 = c.width(), y0 = c.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x)
        if (c.pixel(x, y).a > 0.5f)
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    return SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  };
  const SDL_Rect box = inkBox(upright);
  ASSERT_GT(box.w, 10);
  EXPECT_NEAR(box.x + box.w / 2.0, 40, 1.5);
  EXPECT_NEAR(box.y + box.h / 2.0, 60, 1.5);

  // A 7's bar is along its top; turned, along its bottom, in the same place.
  auto rowInk = [](const PixelCanvas& c, int y) {
    int n = 0;
    for (int x = 0; x < c.width(); ++x) n += c.pixel(x, y).a > 0.5f;
    return n;
  };
  // One row in from each edge of the box, since the outermost rows may be only partly covered.
  const int top = box.y + 1, bottom = box.y + box.h - 2;
  EXPECT_GT(rowInk(upright, top), 2 * rowInk(upright, bottom));
  EXPECT_GT(rowInk(turned, bottom), 2 * rowInk(turned, top));
  const SDL_Rect turnedBox = inkBox(turned);
  // The target is off the canvas centre on purpose: turning the whole canvas instead of the text
  // would put the ink near (60, 40).
  EXPECT_NEAR(turnedBox.x + turnedBox.w / 2.0, 40, 1.5);
  EXPECT_NEAR(turnedBox.y + turnedBox.h / 2.0, 60, 1.5);
}

TEST_F(TextTest, TheCacheRendersATextOnceWhateverColourItIsDrawnIn) {
  TextCache cache(renderer_, fonts());
  const RenderedText& first = cache.get({"Bỏ qua", 24, false, HAlign::Centre});
  ASSERT_NE(first.texture, nullptr);
  SDL_Texture* texture = first.texture.get();
  EXPECT_GT(first.width, first.height);
  // The same texture pointer proves reuse; the size alone would not notice a text rendered again
  // in place.
  EXPECT_EQ(cache.get({"Bỏ qua", 24, false, HAlign::Centre}).texture.get(), texture);
  EXPECT_EQ(cache.size(), 1u);
  // A different size or weight is a different picture.
  cache.get({"Bỏ qua", 25, false, HAlign::Centre});
  cache.get({"Bỏ qua", 24, true, HAlign::Centre});
  EXPECT_EQ(cache.size(), 3u);
}

TEST_F(TextTest, TheCacheForgetsTheTextDrawnLongestAgo) {
  TextCache byCount(renderer_, fonts(), 2);
  byCount.get({"one", 20, false, HAlign::Centre});
  byCount.get({"two", 20, false, HAlign::Centre});
  byCount.get({"one", 20, false, HAlign::Centre});  // drawn again: "two" is now the oldest
  byCount.get({"three", 20, false, HAlign::Centre});
  EXPECT_TRUE(byCount.contains({"one", 20, false, HAlign::Centre}));
  EXPECT_FALSE(byCount.contains({"two", 20, false, HAlign::Centre}));

  // The limit of 100 entries is out of reach here, so only the byte budget can evict.
  TextCache byBytes(renderer_, fonts(), 100, 40000);
  byBytes.get({"small", 12, false, HAlign::Centre});
  const RenderedText& big = byBytes.get({"A much longer line of text", 48, false, HAlign::Centre});
  // At four bytes a pixel the long line must take over 36000 of the 40000 bytes, or the eviction
  // expected next would prove little.
  ASSERT_GT(big.width * big.height * 4, 40000 - 4000);
  EXPECT_FALSE(byBytes.contains({"small", 12, false, HAlign::Centre}));
  // Either 0 or 1 passes: whether the long line itself stays is left open.
  EXPECT_LE(byBytes.size(), 1u);
}

TEST_F(TextTest, LineBreaksMakeTallerText) {
  TextCache cache(renderer_, fonts());
  const int one = cache.get({"Tiến lên", 24, false, HAlign::Left}).height;
  const int two = cache.get({"Tiến lên\nBỏ qua", 24, false, HAlign::Left}).height;
  // Two pixels of slack for line spacing: if one line is 28 high, two must reach 54.
  EXPECT_GE(two, 2 * one - 2);
}

TEST_F(TextTest, AMissingFontIsReportedOnceAndDrawsNothing) {
  logging::Capture log;
  FontLibrary missing("/nonexistent/DejaVuSans.ttf", "/nonexistent/DejaVuSans-Bold.ttf");
  TextCache cache(renderer_, missing);
  for (int size : {12, 24, 36})
    EXPECT_EQ(cache.get({"x", size, false, HAlign::Centre}).texture, nullptr);
  PixelCanvas canvas(20, 20);
  SurfacePainter(canvas, missing).text("x", {10, 10}, 12, Colour::black());
  EXPECT_EQ(canvas.pixel(10, 10).a, 0);
  // Three sizes and the painter all ask the same library, yet the failure is logged a single time
  // between them.
  EXPECT_EQ(log.count("cannot open font"), 1);
}

}  // namespace
