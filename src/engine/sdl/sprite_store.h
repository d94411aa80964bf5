#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/draw_list.h"
#include "engine/geometry.h"
#include "engine/sdl/pixel_canvas.h"
#include "engine/sdl/sdl_handles.h"

// The sprites the renderer can draw. Each picture has levels: its full size and successive
// halves, and a draw uses the smallest level that is still at least as big as the box on
// screen, so a card painted for the deal's 2.5x close-up stays crisp, not grainy, at its table
// size. A level is made when a draw first needs it, from the picture painted again, and kept:
// most pictures are only ever drawn at one level, and a card at table size never needs its
// full-size level on a 1280x720 window. A picture painted before anything drew it gets the
// levels its model was drawn at (`drawLike`: the 52 faces are drawn like the back), else those
// that pictures of its size were drawn at so far, or its full size when none of that size was
// drawn yet. The model matters where pictures of one size are drawn differently: the start
// screen's fanned faces are drawn at full size, the table's at half, and only the table's
// level is worth making for the faces painted meanwhile. A level drawn once and then not for a
// while (`freeIdleLevels`: the fan's once the table is on, a dialog's panel once it closed) is
// freed and made again from the painter if drawn again; levels never drawn yet (painted ahead
// of need) and pictures read from files stay.
class SpriteStore {
 public:
  // Paints the picture once more into a canvas of its size, for a level not made yet.
  using Repaint = std::function<void(PixelCanvas&)>;

  explicit SpriteStore(SDL_Renderer* renderer) : renderer_(renderer) {}

  // 0 (and an error line) when the renderer cannot hold it. Without `repaint` (a picture read
  // from a file) every level is made at once.
  SpriteId add(PixelCanvas picture, Repaint repaint = {});
  // An id for a picture of width x height painted later by `fill`; it draws nothing until then.
  SpriteId reserve(int width, int height);
  // The size `reserve` was given (zero for an id not reserved).
  Vec2 reservedSize(SpriteId sprite) const;
  // Gives a reserved id that holds no picture (not filled yet, or removed) another size for its
  // next `fill`; false for any other id.
  bool resize(SpriteId sprite, int width, int height);
  // Puts the picture of a reserved id in place; false (and an error line) when it cannot.
  bool fill(SpriteId sprite, PixelCanvas picture, Repaint repaint = {});
  // Paints the picture of a reserved id a band of rows at a time straight into its texture:
  // `paintRows` paints a band (PixelCanvas's rows constructor) as the whole picture would have
  // it. So a big picture's whole canvas and its texture are never held at once (an advert's
  // panel: 2.5 MB more at the moment it opens). Only for a picture whose fill would make its
  // full size alone (`fillsFullSizeOnly`), the level it is drawn at when drawn 1:1; its smaller
  // levels, if drawn later, are made from `repaint` as usual. False (and an error line) when it
  // cannot be done.
  using PaintRows = std::function<void(PixelCanvas& rows)>;
  bool fillInBands(SpriteId sprite, const PaintRows& paintRows, Repaint repaint);
  bool fillsFullSizeOnly(SpriteId sprite);
  // The rows of a band `fillInBands` paints (a band's canvas has one more above and below, for
  // bleeding, which looks at each pixel's neighbours).
  static constexpr int kBandRows = 64;
  // `sprite`, filled before anything drew it, gets the levels `model` was drawn at (when both
  // are of one size and the model was drawn at all).
  void drawLike(SpriteId sprite, SpriteId model);

  struct Level {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  // The level to draw `sprite` with for a box of `screenPixels`, made now if it is the first
  // draw that needs it; no texture for an unknown id.
  Level levelFor(SpriteId sprite, Vec2 screenPixels);
  bool has(SpriteId sprite) const;
  // Frees the sprite's textures; its id draws nothing from then on and is not given to another
  // picture (a reserved one can be filled again).
  void remove(SpriteId sprite);
  // The bytes of every texture held.
  std::size_t textureBytes() const;

  // The instant, in milliseconds, the next draws (`levelFor`) happen at.
  void setTime(std::uint64_t nowMs) { now_ = nowMs; }
  // Frees the levels of painted pictures drawn before but not in the last `idleMs`.
  void freeIdleLevels(std::uint64_t idleMs);

  // Index of the level in `sizes` (largest first) to draw at `screenPixels`.
  static std::size_t chooseLevel(const std::vector<Vec2>& sizes, Vec2 screenPixels);
  // The sizes of a picture's levels, largest first.
  static std::vector<Vec2> levelSizes(int width, int height);

 private:
  using Levels = std::uint32_t;  // bit k: level k
  struct Sprite {
    std::vector<TexturePtr> textures;  // by level; null where not made
    std::vector<std::uint64_t> lastDrawn;  // by level, of the levels in `drawn`
    std::vector<Vec2> sizes;           // every level's, made or not; empty while unpainted
    Vec2 reserved;                     // the size of a reserved id, filled or not
    Repaint repaint;
    Levels drawn = 0;   // the levels this picture was drawn at
    SpriteId like = 0;  // drawLike's model
  };
  TexturePtr upload(const PixelCanvas& picture) const;
  // Uploads the `wanted` levels of `picture` into `sprite`; false when none could be.
  bool makeLevels(PixelCanvas picture, Levels wanted, Sprite& sprite) const;
  bool build(PixelCanvas picture, Sprite& sprite);
  Levels& drawnLevels(const Sprite& sprite);
  // The levels to make for a picture filled before anything drew it (0: none known).
  Levels expectedLevels(const Sprite& sprite);

  SDL_Renderer* renderer_;
  std::vector<Sprite> sprites_;
  // The levels drawn so far, by picture size.
  std::map<std::pair<int, int>, Levels> drawnBySize_;
  std::uint64_t now_ = 0;
};
