#pragma once

#include <SDL.h>

#include <vector>

#include "engine/draw_list.h"
#include "engine/geometry.h"
#include "engine/sdl/pixel_canvas.h"
#include "engine/sdl/sdl_handles.h"

// The sprites the renderer can draw. Each keeps its picture at full size and at successive
// halves, and a draw uses the smallest that is still at least as big as the box on screen, so a
// card painted for the deal's 2.5x close-up stays crisp, not grainy, at its table size.
class SpriteStore {
 public:
  explicit SpriteStore(SDL_Renderer* renderer) : renderer_(renderer) {}

  // 0 (and an error line) when the renderer cannot hold it.
  SpriteId add(const PixelCanvas& picture);
  // An id for a picture of width x height painted later by `fill`; it draws nothing until then.
  SpriteId reserve(int width, int height);
  // The size `reserve` was given (zero for an id not reserved).
  Vec2 reservedSize(SpriteId sprite) const;
  // Puts the picture of a reserved id in place; false (and an error line) when it cannot.
  bool fill(SpriteId sprite, const PixelCanvas& picture);

  struct Level {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  // The level to draw `sprite` with for a box of `screenPixels`; no texture for an unknown id.
  Level levelFor(SpriteId sprite, Vec2 screenPixels) const;
  bool has(SpriteId sprite) const;
  // Frees the sprite's textures; its id draws nothing from then on and is not given to another
  // picture (a reserved one can be filled again).
  void remove(SpriteId sprite);

  // Index of the level in `sizes` (largest first) to draw at `screenPixels`.
  static std::size_t chooseLevel(const std::vector<Vec2>& sizes, Vec2 screenPixels);

 private:
  struct Sprite {
    std::vector<TexturePtr> textures;
    std::vector<Vec2> sizes;
    Vec2 reserved;  // the size of a reserved id, filled or not
  };
  TexturePtr upload(const PixelCanvas& picture) const;
  bool build(const PixelCanvas& picture, Sprite& sprite) const;

  SDL_Renderer* renderer_;
  std::vector<Sprite> sprites_;
};
