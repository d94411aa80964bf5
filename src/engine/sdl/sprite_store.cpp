#include "engine/sdl/sprite_store.h"

#include "base/log.h"

namespace {

// Halving stops here: below this the level is too coarse to help.
constexpr int kSmallestLevelSide = 16;
constexpr std::size_t kMaxLevels = 6;

}  // namespace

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

SpriteId SpriteStore::add(const PixelCanvas& picture, Repaint repaint) {
  Sprite sprite;
  sprite.small = !repaint;
  sprite.repaint = std::move(repaint);
  if (!build(picture, sprite)) return 0;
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

bool SpriteStore::fill(SpriteId sprite, const PixelCanvas& picture, Repaint repaint) {
  const Vec2 size = reservedSize(sprite);
  if (size.x <= 0 || size.x != static_cast<float>(picture.width()) ||
      size.y != static_cast<float>(picture.height())) {
    logging::error("cannot fill sprite {}: not reserved at {}x{} pixels", sprite, picture.width(),
                   picture.height());
    return false;
  }
  Sprite& slot = sprites_[static_cast<std::size_t>(sprite) - 1];
  Sprite filled;
  filled.reserved = size;
  filled.small = slot.small || !repaint;
  filled.repaint = std::move(repaint);
  if (!build(picture, filled)) return false;
  slot = std::move(filled);
  return true;
}

bool SpriteStore::build(const PixelCanvas& picture, Sprite& sprite) const {
  if (picture.width() <= 0 || picture.height() <= 0) {
    logging::error("cannot make a sprite of {}x{} pixels", picture.width(), picture.height());
    return false;
  }
  PixelCanvas level = picture;
  level.bleedColourIntoTransparent();
  TexturePtr texture = upload(level);
  if (!texture) {
    logging::error("cannot make a sprite of {}x{} pixels: {}", picture.width(), picture.height(),
                   SDL_GetError());
    return false;
  }
  sprite.textures.push_back(std::move(texture));
  sprite.sizes.push_back({static_cast<float>(level.width()), static_cast<float>(level.height())});
  if (sprite.small) {
    addHalves(std::move(level), sprite);
    sprite.repaint = nullptr;
  }
  return true;
}

void SpriteStore::addHalves(PixelCanvas level, Sprite& sprite) const {
  while (sprite.textures.size() < kMaxLevels && level.width() / 2 >= kSmallestLevelSide &&
         level.height() / 2 >= kSmallestLevelSide) {
    level = level.halved();
    level.bleedColourIntoTransparent();
    TexturePtr texture = upload(level);
    if (!texture) return;  // the smaller levels are an optimisation; the sprite works without them
    sprite.textures.push_back(std::move(texture));
    sprite.sizes.push_back({static_cast<float>(level.width()), static_cast<float>(level.height())});
  }
}

void SpriteStore::makeHalves(Sprite& sprite) const {
  sprite.small = true;
  if (!sprite.repaint || sprite.sizes.size() != 1) return;
  // Halving never looks at the colour of clear pixels, so the picture as painted halves to the
  // same levels as the bled one uploaded.
  PixelCanvas picture(static_cast<int>(sprite.sizes[0].x), static_cast<int>(sprite.sizes[0].y));
  sprite.repaint(picture);
  sprite.repaint = nullptr;
  addHalves(std::move(picture), sprite);
}

bool SpriteStore::has(SpriteId sprite) const {
  return sprite > 0 && static_cast<std::size_t>(sprite) <= sprites_.size() &&
         !sprites_[static_cast<std::size_t>(sprite) - 1].textures.empty();
}

void SpriteStore::remove(SpriteId sprite) {
  if (!has(sprite)) return;
  // The slot stays, empty, so that the id is never given to another picture; it remembers
  // whether the picture was drawn small.
  Sprite& slot = sprites_[static_cast<std::size_t>(sprite) - 1];
  slot.textures.clear();
  slot.sizes.clear();
  slot.repaint = nullptr;
}

std::size_t SpriteStore::textureBytes() const {
  std::size_t bytes = 0;
  for (const Sprite& sprite : sprites_) {
    for (Vec2 size : sprite.sizes) {
      bytes += static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4;
    }
  }
  return bytes;
}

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
  // Its first half (rounded up, as `halved` makes it) would serve this box: it is drawn small.
  if (!s.small && static_cast<float>((static_cast<int>(s.sizes[0].x) + 1) / 2) >= screenPixels.x &&
      static_cast<float>((static_cast<int>(s.sizes[0].y) + 1) / 2) >= screenPixels.y) {
    makeHalves(s);
  }
  const std::size_t level = chooseLevel(s.sizes, screenPixels);
  return {s.textures[level].get(), static_cast<int>(s.sizes[level].x),
          static_cast<int>(s.sizes[level].y)};
}
