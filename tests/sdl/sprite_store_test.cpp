#include "engine/sdl/sprite_store.h"

#include <gtest/gtest.h>

#include <cstddef>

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

}  // namespace
