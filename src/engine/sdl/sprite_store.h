#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/draw_list.h"
#include "engine/geometry.h"
#include "engine/sdl/pixel_canvas.h"
#include "engine/sdl/sdl_handles.h"

// The sprites the renderer can draw. A picture drawn at half its size or smaller is kept at full
// size and at successive halves, and a draw uses the smallest that is still at least as big as
// the box on screen, so a card painted for the deal's 2.5x close-up stays crisp, not grainy, at
// its table size. The halves are made only once a picture is first drawn that small (most are
// never: the smaller copies would add a third to its memory), from the picture painted again.
class SpriteStore {
 public:
  // Paints the picture once more into a canvas of its size; the halves are made from that.
  using Repaint = std::function<void(PixelCanvas&)>;

  explicit SpriteStore(SDL_Renderer* renderer) : renderer_(renderer) {}

  // 0 (and an error line) when the renderer cannot hold it. Without `repaint`, the halves are
  // made at once.
  SpriteId add(const PixelCanvas& picture, Repaint repaint = {});
  // An id for a picture of width x height painted later by `fill`; it draws nothing until then.
  SpriteId reserve(int width, int height);
  // The size `reserve` was given (zero for an id not reserved).
  Vec2 reservedSize(SpriteId sprite) const;
  // Puts the picture of a reserved id in place; false (and an error line) when it cannot. Once
  // drawn small, a reserved id filled again gets its halves at once.
  bool fill(SpriteId sprite, const PixelCanvas& picture, Repaint repaint = {});

  struct Level {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  // The level to draw `sprite` with for a box of `screenPixels` (making the halves if this is
  // the first draw that needs them); no texture for an unknown id.
  Level levelFor(SpriteId sprite, Vec2 screenPixels);
  bool has(SpriteId sprite) const;
  // Frees the sprite's textures; its id draws nothing from then on and is not given to another
  // picture (a reserved one can be filled again).
  void remove(SpriteId sprite);
  // The bytes of every texture held, halves included.
  std::size_t textureBytes() const;

  // Index of the level in `sizes` (largest first) to draw at `screenPixels`.
  static std::size_t chooseLevel(const std::vector<Vec2>& sizes, Vec2 screenPixels);

 private:
  struct Sprite {
    std::vector<TexturePtr> textures;
    std::vector<Vec2> sizes;
    Vec2 reserved;     // the size of a reserved id, filled or not
    bool small = false;  // drawn at half size or less: it has (or needs) its halves
    Repaint repaint;   // for the halves, while it has none
  };
  TexturePtr upload(const PixelCanvas& picture) const;
  bool build(const PixelCanvas& picture, Sprite& sprite) const;
  // Adds the halves of `picture` (level 0 already uploaded) to `sprite`.
  void addHalves(PixelCanvas picture, Sprite& sprite) const;
  void makeHalves(Sprite& sprite) const;

  SDL_Renderer* renderer_;
  std::vector<Sprite> sprites_;
};
