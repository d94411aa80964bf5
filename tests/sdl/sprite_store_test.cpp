#include "engine/sdl/sprite_store.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/sdl/sdl_handles.h"

namespace {

constexpr int kSide = 64;
constexpr std::size_t kFull = kSide * kSide * 4;

// A store on a software renderer drawing into a surface of its own.
class SpriteStoreTest : public ::testing::Test {
 protected:
  SpriteStoreTest()
      : target(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer(SDL_CreateSoftwareRenderer(target.get())),
        store(renderer.get()) {}

  // A picture that counts its paintings after the first.
  SpriteId painted(int& repaints) {
    PixelCanvas picture(kSide, kSide);
    picture.clear(Colour::white());
    return store.add(picture, [&repaints](PixelCanvas& canvas) {
      ++repaints;
      canvas.clear(Colour::white());
    });
  }

  SurfacePtr target;
  RendererPtr renderer;
  SpriteStore store;
};

// A level drawn and then left alone for the idle time is freed and made again when drawn again;
// a level never drawn (painted ahead of need) and a picture with no painter stay.
TEST_F(SpriteStoreTest, LevelsDrawnOnceAndThenIdleAreFreedAndMadeAgainWhenDrawn) {
  ASSERT_TRUE(renderer);
  int shownRepaints = 0, aheadRepaints = 0;
  const SpriteId shown = painted(shownRepaints);
  const SpriteId ahead = painted(aheadRepaints);
  PixelCanvas file(kSide, kSide);
  const SpriteId fromFile = store.add(file);
  const std::size_t fileBytes = store.textureBytes() - 2 * kFull;  // it holds every level

  store.setTime(1'000);
  ASSERT_NE(store.levelFor(shown, {kSide, kSide}).texture, nullptr);
  ASSERT_NE(store.levelFor(fromFile, {kSide, kSide}).texture, nullptr);
  struct Step {
    std::uint64_t at;
    std::size_t bytes;
  };
  for (const Step& step : {Step{30'999, 2 * kFull + fileBytes}, Step{31'000, kFull + fileBytes},
                           Step{90'000, kFull + fileBytes}}) {
    store.setTime(step.at);
    store.freeIdleLevels(30'000);
    EXPECT_EQ(store.textureBytes(), step.bytes) << "at " << step.at << " ms";
  }
  EXPECT_TRUE(store.has(shown)) << "freed while idle, still a sprite";
  const SpriteStore::Level again = store.levelFor(shown, {kSide, kSide});
  EXPECT_NE(again.texture, nullptr);
  EXPECT_EQ(again.width, kSide);
  EXPECT_EQ(shownRepaints, 1);
  EXPECT_EQ(store.textureBytes(), 2 * kFull + fileBytes);
  EXPECT_NE(store.levelFor(ahead, {kSide, kSide}).texture, nullptr);
  EXPECT_EQ(aheadRepaints, 0) << "never drawn until now: kept all along";
  // Drawn just now, it is not idle.
  store.freeIdleLevels(30'000);
  EXPECT_EQ(store.textureBytes(), 2 * kFull + fileBytes);
}

// A picture with everything that could go wrong at a band's edge: shapes and a mask crossing
// band boundaries, anti-aliased edges, a soft shadow, and clear pixels next to visible ones
// (bled from their neighbours, which may lie in the band above or below).
void paintSample(PixelCanvas& canvas) {
  const float w = static_cast<float>(canvas.width());
  const float h = static_cast<float>(canvas.pictureHeight());
  canvas.clear(Colour::clear());
  canvas.fillSoftRoundedRect({10, 12, w - 20, h - 22}, 12, 9, Colour::rgb(0, 0, 0, 140));
  canvas.fillRoundedRect({14, 14, w - 28, h - 30}, 10,
                         LinearGradient::vertical({14, 14, w - 28, h - 30},
                                                  Colour::rgb(30, 60, 70), Colour::rgb(20, 30, 40)));
  // Crisp edges on the rows where bands meet, clear pixels beyond them.
  canvas.fillRoundedRect({1, 50, 3, 14}, 0, Colour::rgb(200, 40, 40));
  canvas.fillRoundedRect({1, 128, 3, 10}, 0, Colour::rgb(40, 40, 200));
  canvas.fillCircle({w * 0.3f, h * 0.45f}, h * 0.3f, Colour::rgb(40, 160, 90, 60));
  const std::array<Vec2, 5> ribbon = {
      Vec2{20, 60.3f}, Vec2{90, 60.3f}, Vec2{80, 70}, Vec2{90, 80.6f}, Vec2{20, 80.6f}};
  canvas.fillPolygon(ribbon, Colour::rgb(150, 30, 30));
  canvas.strokeArc({w - 30, h / 2}, 20, 3, 0, 360, Colour::rgb(220, 180, 90));
  canvas.strokeLine({w * 0.55f, 5}, {w * 0.55f, h - 5}, 1.5f, Colour::rgb(220, 180, 90, 90));
  std::vector<std::uint8_t> mask(24 * 10);
  for (std::size_t i = 0; i < mask.size(); ++i) mask[i] = static_cast<std::uint8_t>(i * 37 % 256);
  canvas.blendMask(mask.data(), 24, 10, 40, 59, Colour::rgb(255, 230, 140), false);
  canvas.blendMask(mask.data(), 24, 10, 70, 123, Colour::rgb(255, 230, 140), true);
}

// The texture's bytes, copied as they are (no blending) onto a cleared surface.
std::vector<std::uint8_t> textureBytes(SpriteStore& store, SDL_Renderer* renderer,
                                       SDL_Surface* target, SpriteId sprite, int width,
                                       int height) {
  const SpriteStore::Level level =
      store.levelFor(sprite, {static_cast<float>(width), static_cast<float>(height)});
  if (!level.texture) return {};
  SDL_SetTextureBlendMode(level.texture, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  const SDL_Rect box{0, 0, width, height};
  SDL_RenderCopy(renderer, level.texture, &box, &box);
  SDL_RenderFlush(renderer);
  std::vector<std::uint8_t> bytes;
  for (int y = 0; y < height; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(target->pixels) + y * target->pitch;
    bytes.insert(bytes.end(), row, row + width * 4);
  }
  return bytes;
}

// A picture filled a band of rows at a time holds exactly the bytes of the picture painted
// whole and bled: whether the last band is whole, cut, or one row.
TEST(SpriteStoreBands, APictureFilledInBandsHoldsTheBytesOfThePicturePaintedWhole) {
  constexpr int kWidth = 160;
  SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, kWidth, 200, 32, SDL_PIXELFORMAT_RGBA32));
  RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
  ASSERT_TRUE(renderer);
  for (const int height : {SpriteStore::kBandRows, 150, 2 * SpriteStore::kBandRows + 1}) {
    SCOPED_TRACE(height);
    SpriteStore store(renderer.get());
    const SpriteId whole = store.reserve(kWidth, height);
    const SpriteId banded = store.reserve(kWidth, height);
    ASSERT_TRUE(store.fillsFullSizeOnly(banded));
    PixelCanvas picture(kWidth, height);
    paintSample(picture);
    ASSERT_TRUE(store.fill(whole, std::move(picture), [](PixelCanvas&) {}));
    int bands = 0;
    ASSERT_TRUE(store.fillInBands(
        banded,
        [&bands](PixelCanvas& rows) {
          ++bands;
          EXPECT_LE(rows.height(), SpriteStore::kBandRows + 2);
          paintSample(rows);
        },
        [](PixelCanvas&) {}));
    EXPECT_EQ(bands, (height + SpriteStore::kBandRows - 1) / SpriteStore::kBandRows);
    const std::vector<std::uint8_t> expected =
        textureBytes(store, renderer.get(), target.get(), whole, kWidth, height);
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(kWidth) * height * 4);
    EXPECT_TRUE(expected == textureBytes(store, renderer.get(), target.get(), banded, kWidth,
                                         height));
    EXPECT_EQ(store.textureBytes(), 2 * expected.size()) << "the full size alone, both";
  }
}

}  // namespace
