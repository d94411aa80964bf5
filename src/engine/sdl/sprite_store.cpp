/*
 * Keeps pictures as stacks of halved textures and decides which sizes to make, show and free. A
 * picture enters whole through add or fill, or row by row through fillInBands, after
 * expectedLevels has guessed the useful sizes from what was drawn before. At draw time levelFor
 * records the size asked for, makes it from the painter if missing and stamps it with the time
 * from setTime. freeIdleLevels later drops textures by those stamps, so the clock must be set
 * before drawing and freeing.
 */
#include "engine/sdl/sprite_store.h"

#include <algorithm>

#include "base/log.h"

namespace {

// Halving stops here: below this the level is too coarse to help.
constexpr int kSmallestLevelSide = 16;
// Levels is a 32-bit mask with one bit per level, so this cap must stay below 32 for the shifts
// here to be valid.
constexpr std::size_t kMaxLevels = 6;

}  // namespace

// A null result leaves the reason in SDL_GetError, which build logs.
TexturePtr SpriteStore::upload(const PixelCanvas& picture) const {
  TexturePtr texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       picture.width(), picture.height()));
  if (!texture) return nullptr;
  if (SDL_UpdateTexture(texture.get(), nullptr, picture.bytes().data(), picture.width() * 4) != 0) {
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return texture;
}

// An id is the slot's index plus one, which leaves 0 to mean failure. The slot is pushed only
// after build succeeds, so a failed add uses up no id.
SpriteId SpriteStore::add(PixelCanvas picture, Repaint repaint) {
  Sprite sprite;
  sprite.repaint = std::move(repaint);
  if (!build(std::move(picture), sprite)) return 0;
  sprites_.push_back(std::move(sprite));
  return static_cast<SpriteId>(sprites_.size());
}

SpriteId SpriteStore::reserve(int width, int height) {
  if (width <= 0 || height <= 0) {
    logging::error("cannot make a sprite of {}x{} pixels", width, height);
    return 0;
  }
  Sprite sprite;
  sprite.reserved = {static_cast<float>(width), static_cast<float>(height)};
  sprites_.push_back(std::move(sprite));
  return static_cast<SpriteId>(sprites_.size());
}

Vec2 SpriteStore::reservedSize(SpriteId sprite) const {
  if (sprite <= 0 || static_cast<std::size_t>(sprite) > sprites_.size()) return {};
  return sprites_[static_cast<std::size_t>(sprite) - 1].reserved;
}

bool SpriteStore::resize(SpriteId sprite, int width, int height) {
  if (sprite <= 0 || static_cast<std::size_t>(sprite) > sprites_.size() || width <= 0 ||
      height <= 0) {
    return false;
  }
  Sprite& slot = sprites_[static_cast<std::size_t>(sprite) - 1];
  // Non-empty sizes mean a picture is in place, and its textures must keep matching the reserved
  // size.
  if (slot.reserved.x <= 0 || !slot.sizes.empty()) return false;
  slot.reserved = {static_cast<float>(width), static_cast<float>(height)};
  return true;
}

// The new picture is built aside and moved in only on success, so a failed fill leaves the slot as
// it was. Filling an already filled id replaces its picture and starts its drawn mask from zero.
bool SpriteStore::fill(SpriteId sprite, PixelCanvas picture, Repaint repaint) {
  const Vec2 size = reservedSize(sprite);
  if (size.x <= 0 || size.x != static_cast<float>(picture.width()) ||
      size.y != static_cast<float>(picture.height())) {
    logging::error("cannot fill sprite {}: not reserved at {}x{} pixels", sprite, picture.width(),
                   picture.height());
    return false;
  }
  Sprite filled;
  filled.reserved = size;
  filled.repaint = std::move(repaint);
  // The model may have been set before the fill, and build reads it through expectedLevels.
  filled.like = sprites_[static_cast<std::size_t>(sprite) - 1].like;
  if (!build(std::move(picture), filled)) return false;
  sprites_[static_cast<std::size_t>(sprite) - 1] = std::move(filled);
  return true;
}

bool SpriteStore::fillsFullSizeOnly(SpriteId sprite) {
  const Vec2 size = reservedSize(sprite);
  if (size.x <= 0) return false;
  Sprite probe;
  probe.sizes = levelSizes(static_cast<int>(size.x), static_cast<int>(size.y));
  probe.like = sprites_[static_cast<std::size_t>(sprite) - 1].like;
  const Levels drawn = expectedLevels(probe);
  return drawn == 0 || drawn == Levels{1};  // nothing known: the full size is made
}

bool SpriteStore::fillInBands(SpriteId sprite, const PaintRows& paintRows, Repaint repaint) {
  const Vec2 size = reservedSize(sprite);
  const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
  if (width <= 0 || height <= 0 || !fillsFullSizeOnly(sprite)) {
    logging::error("cannot fill sprite {} in bands: not reserved, or needed at smaller sizes",
                   sprite);
    return false;
  }
  Sprite filled;
  filled.reserved = size;
  filled.repaint = std::move(repaint);
  filled.like = sprites_[static_cast<std::size_t>(sprite) - 1].like;
  filled.sizes = levelSizes(width, height);
  filled.textures.resize(filled.sizes.size());
  filled.lastDrawn.assign(filled.sizes.size(), 0);
  TexturePtr texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                       SDL_TEXTUREACCESS_STATIC, width, height));
  if (!texture) {
    logging::error("cannot make a sprite of {}x{} pixels: {}", width, height, SDL_GetError());
    return false;
  }
  for (int top = 0; top < height; top += kBandRows) {
    const int rows = std::min(kBandRows, height - top);
    // Neighbour rows let bleeding at the band's edges see the same pixels as in the whole picture.
    // With height 150, the band at top 64 paints rows 63 to 128 and uploads 64 to 127; the last,
    // at 128, paints 127 to 149 and uploads 128 to 149.
    const int from = std::max(0, top - 1), to = std::min(height, top + rows + 1);
    PixelCanvas band(width, to - from, from, height);
    paintRows(band);
    band.bleedColourIntoTransparent();
    const SDL_Rect rect{0, top, width, rows};
    // Bytes of the extra row above, which is not uploaded: zero for the first band, one row for
    // the others.
    const std::size_t skipped = static_cast<std::size_t>(top - from) * width * 4;
    if (SDL_UpdateTexture(texture.get(), &rect, band.bytes().data() + skipped, width * 4) != 0) {
      logging::error("cannot make a sprite of {}x{} pixels: {}", width, height, SDL_GetError());
      return false;
    }
  }
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  // The smaller levels stay null here, and levelFor makes them from the painter when a draw asks
  // for them.
  filled.textures[0] = std::move(texture);
  sprites_[static_cast<std::size_t>(sprite) - 1] = std::move(filled);
  return true;
}

// 100x140 gives 100x140, 50x70 and 25x35, then stops because 25 / 2 = 12 is under 16. The full
// size is always present, however small the picture.
std::vector<Vec2> SpriteStore::levelSizes(int width, int height) {
  std::vector<Vec2> sizes;
  while (true) {
    sizes.push_back({static_cast<float>(width), static_cast<float>(height)});
    if (sizes.size() == kMaxLevels || width / 2 < kSmallestLevelSide ||
        height / 2 < kSmallestLevelSide) {
      return sizes;
    }
    width = (width + 1) / 2;  // as PixelCanvas::halved rounds
    height = (height + 1) / 2;
  }
}

// Needs sizes filled in, as the full size is the key. A size not seen before gets a new entry of
// 0.
SpriteStore::Levels& SpriteStore::drawnLevels(const Sprite& sprite) {
  return drawnBySize_[{static_cast<int>(sprite.sizes[0].x), static_cast<int>(sprite.sizes[0].y)}];
}

void SpriteStore::drawLike(SpriteId sprite, SpriteId model) {
  if (sprite <= 0 || static_cast<std::size_t>(sprite) > sprites_.size() || sprite == model) return;
  sprites_[static_cast<std::size_t>(sprite) - 1].like = model;
}

// The model's own history wins over the shared history of the size. A reserved model that was
// removed still counts, since remove keeps its reserved size and drawn mask.
SpriteStore::Levels SpriteStore::expectedLevels(const Sprite& sprite) {
  // One bit for each existing level: three levels give binary 111.
  const Levels all = (Levels{1} << sprite.sizes.size()) - 1;
  if (sprite.like > 0 && static_cast<std::size_t>(sprite.like) <= sprites_.size()) {
    const Sprite& model = sprites_[static_cast<std::size_t>(sprite.like) - 1];
    const Vec2 modelSize = model.sizes.empty() ? model.reserved : model.sizes[0];
    if (modelSize.x == sprite.sizes[0].x && modelSize.y == sprite.sizes[0].y &&
        (model.drawn & all) != 0) {
      return model.drawn & all;
    }
  }
  return drawnLevels(sprite) & all;
}

// With no painter nothing could be made later, so every level is made now. With one, the expected
// levels are made, or the full size when none are known. Success needs just one uploaded level;
// levelFor copes with the gaps.
bool SpriteStore::build(PixelCanvas picture, Sprite& sprite) {
  const int width = picture.width(), height = picture.height();
  if (width <= 0 || height <= 0) {
    logging::error("cannot make a sprite of {}x{} pixels", width, height);
    return false;
  }
  sprite.sizes = levelSizes(picture.width(), picture.height());
  sprite.textures.clear();
  sprite.textures.resize(sprite.sizes.size());
  sprite.lastDrawn.assign(sprite.sizes.size(), 0);
  const Levels all = (Levels{1} << sprite.sizes.size()) - 1;
  const Levels drawn = sprite.repaint ? expectedLevels(sprite) : all;
  if (makeLevels(std::move(picture), !sprite.repaint ? all : drawn != 0 ? drawn : Levels{1},
                 sprite)) {
    return true;
  }
  sprite.sizes.clear();
  sprite.textures.clear();
  logging::error("cannot make a sprite of {}x{} pixels: {}", width, height, SDL_GetError());
  return false;
}

bool SpriteStore::makeLevels(PixelCanvas picture, Levels wanted, Sprite& sprite) const {
  bool any = false;
  // Bleeding changes only the colour of clear pixels, and halving never looks at that colour
  // (it weighs every pixel by its alpha), so each level is bled in place, uploaded, and then
  // halved for the next: no copy of the picture, which for the largest (an advert's 1572x912
  // panel, 5.7 MB) would add to the peak just when a screen opens.
  for (std::size_t k = 0; k < sprite.sizes.size() && (wanted >> k) != 0; ++k) {
    // Halving comes before the skip below because each level derives from the one above, wanted or
    // not. For a mask of binary 010, level 0 is passed over, level 1 is halved and uploaded, and
    // the loop ends as no higher bit is left.
    if (k > 0) picture = picture.halved();
    if ((wanted & (Levels{1} << k)) == 0 || sprite.textures[k]) continue;
    picture.bleedColourIntoTransparent();
    sprite.textures[k] = upload(picture);
    any = any || sprite.textures[k] != nullptr;
  }
  return any;
}

bool SpriteStore::has(SpriteId sprite) const {
  if (sprite <= 0 || static_cast<std::size_t>(sprite) > sprites_.size()) return false;
  // Its levels may all be freed while idle: it still draws, made again from its painter.
  return !sprites_[static_cast<std::size_t>(sprite) - 1].sizes.empty();
}

// The reserved size, model and drawn mask survive, so a reserved id can be resized or filled
// again.
void SpriteStore::remove(SpriteId sprite) {
  if (!has(sprite)) return;
  // The slot stays, empty, so that the id is never given to another picture.
  Sprite& slot = sprites_[static_cast<std::size_t>(sprite) - 1];
  slot.textures.clear();
  slot.lastDrawn.clear();
  slot.sizes.clear();
  slot.repaint = nullptr;
}

void SpriteStore::freeIdleLevels(std::uint64_t idleMs) {
  for (Sprite& sprite : sprites_) {
    if (!sprite.repaint) continue;  // nothing to make it again from
    for (std::size_t k = 0; k < sprite.textures.size(); ++k) {
      // The drawn bit protects levels painted ahead of need, whose stamp is still 0 and would look
      // long idle. Checking now_ against the stamp first keeps the unsigned subtraction from
      // wrapping.
      if (sprite.textures[k] && (sprite.drawn & (Levels{1} << k)) != 0 &&
          now_ >= sprite.lastDrawn[k] && now_ - sprite.lastDrawn[k] >= idleMs) {
        sprite.textures[k].reset();
      }
    }
  }
}

std::size_t SpriteStore::textureBytes() const {
  std::size_t bytes = 0;
  for (const Sprite& sprite : sprites_) {
    for (std::size_t k = 0; k < sprite.textures.size(); ++k) {
      if (!sprite.textures[k]) continue;
      bytes += static_cast<std::size_t>(sprite.sizes[k].x) *
               static_cast<std::size_t>(sprite.sizes[k].y) * 4;
    }
  }
  return bytes;
}

// For levels 100x140, 50x70 and 25x35, a box of 40x56 gets level 1, because 25x35 would have to be
// enlarged. A box larger than the full size gets level 0, stretched.
std::size_t SpriteStore::chooseLevel(const std::vector<Vec2>& sizes, Vec2 screenPixels) {
  std::size_t level = 0;
  while (level + 1 < sizes.size() && sizes[level + 1].x >= screenPixels.x &&
         sizes[level + 1].y >= screenPixels.y) {
    ++level;
  }
  return level;
}

SpriteStore::Level SpriteStore::levelFor(SpriteId sprite, Vec2 screenPixels) {
  if (!has(sprite)) return {};
  Sprite& s = sprites_[static_cast<std::size_t>(sprite) - 1];
  const std::size_t level = chooseLevel(s.sizes, screenPixels);
  const Levels bit = Levels{1} << level;
  // Recorded even if making the level fails below, so later pictures of this size, or with this
  // model, are made at the level draws ask for.
  if ((s.drawn & bit) == 0) {
    s.drawn |= bit;
    drawnLevels(s) |= bit;
  }
  // Also reached after freeIdleLevels dropped the level. The painter works at full size, and only
  // the needed level is uploaded. It must not add or reserve sprites, since growing sprites_ would
  // invalidate s.
  if (!s.textures[level] && s.repaint) {
    PixelCanvas picture(static_cast<int>(s.sizes[0].x), static_cast<int>(s.sizes[0].y));
    s.repaint(picture);
    makeLevels(std::move(picture), bit, s);
  }
  // A level the renderer could not hold: the nearest larger one stands in, else a smaller one.
  const auto made = [&s](std::size_t k) { return s.textures[k] != nullptr; };
  // Lower indexes are larger, so the search goes toward 0 first and only then from the wanted
  // level toward the smaller ones.
  std::size_t shown = level;
  while (shown > 0 && !made(shown)) --shown;
  if (!made(shown)) {
    shown = level;
    while (shown + 1 < s.textures.size() && !made(shown)) ++shown;
  }
  if (!made(shown)) return {};
  s.lastDrawn[shown] = now_;
  if (shown != level) s.lastDrawn[level] = now_;
  // The store still owns the texture: the pointer holds only until the level is freed or the
  // sprite is removed or refilled.
  return {s.textures[shown].get(), static_cast<int>(s.sizes[shown].x),
          static_cast<int>(s.sizes[shown].y)};
}
