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

SpriteId SpriteStore::add(const PixelCanvas& picture) {
  if (picture.width() <= 0 || picture.height() <= 0) {
    logging::error("cannot make a sprite of {}x{} pixels", picture.width(), picture.height());
    return 0;
  }
  Sprite sprite;
  PixelCanvas level = picture;
  level.bleedColourIntoTransparent();
  while (true) {
    TexturePtr texture = upload(level);
    if (!texture) {
      if (sprite.textures.empty()) {
        logging::error("cannot make a sprite of {}x{} pixels: {}", picture.width(),
                       picture.height(), SDL_GetError());
        return 0;
      }
      break;  // the smaller levels are an optimisation; the sprite works without them
    }
    sprite.textures.push_back(std::move(texture));
    sprite.sizes.push_back({static_cast<float>(level.width()), static_cast<float>(level.height())});
    if (sprite.textures.size() == kMaxLevels || level.width() / 2 < kSmallestLevelSide ||
        level.height() / 2 < kSmallestLevelSide) {
      break;
    }
    level = level.halved();
    level.bleedColourIntoTransparent();
  }
  sprites_.push_back(std::move(sprite));
  return static_cast<SpriteId>(sprites_.size());
}

bool SpriteStore::has(SpriteId sprite) const {
  return sprite > 0 && static_cast<std::size_t>(sprite) <= sprites_.size() &&
         !sprites_[static_cast<std::size_t>(sprite) - 1].textures.empty();
}

void SpriteStore::remove(SpriteId sprite) {
  if (!has(sprite)) return;
  // The slot stays, empty, so that the id is never given to another picture.
  sprites_[static_cast<std::size_t>(sprite) - 1] = {};
}

std::size_t SpriteStore::chooseLevel(const std::vector<Vec2>& sizes, Vec2 screenPixels) {
  std::size_t level = 0;
  while (level + 1 < sizes.size() && sizes[level + 1].x >= screenPixels.x &&
         sizes[level + 1].y >= screenPixels.y) {
    ++level;
  }
  return level;
}

SpriteStore::Level SpriteStore::levelFor(SpriteId sprite, Vec2 screenPixels) const {
  if (!has(sprite)) return {};
  const Sprite& s = sprites_[static_cast<std::size_t>(sprite) - 1];
  const std::size_t level = chooseLevel(s.sizes, screenPixels);
  return {s.textures[level].get(), static_cast<int>(s.sizes[level].x),
          static_cast<int>(s.sizes[level].y)};
}
