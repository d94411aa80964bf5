#pragma once

#include <SDL.h>

#include <cstdint>
#include <set>

#include "engine/canvas.h"
#include "engine/draw_list.h"
#include "engine/sdl/screen_mapping.h"
#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/sprite_store.h"
#include "engine/sdl/text_cache.h"

// Carries out one DrawList on the renderer's current target: clears to the background (the
// letterbox bars too), then draws every item in order, clipped to the canvas's area.
class FrameRenderer {
 public:
  FrameRenderer(SDL_Renderer* renderer, SpriteStore& sprites, TextCache& texts)
      : renderer_(renderer), sprites_(sprites), texts_(texts) {}

  void draw(const DrawList& frame);

  // A sprite level no frame has drawn for this long is freed (made again if drawn again): long
  // enough that a screen opened and closed now and then keeps its pictures, short enough that
  // the start screen's are gone a little after the table opens.
  static constexpr std::uint64_t kIdleLevelMs = 30'000;

  // The font size text is rendered at for `fontSize` units at `pixelsPerUnit`: whole pixels, in
  // coarser steps as it grows, so that a label being scaled up reuses a few renders.
  static int renderedPixelSize(float fontSize, float pixelsPerUnit);

 private:
  void drawImage(const DrawImage& image, const CanvasFit& fit);
  void drawText(const DrawText& text, const CanvasFit& fit);
  void copy(SDL_Texture* texture, const SDL_Rect& source, const ScreenQuad& quad, Colour colour);
  void fill(const ScreenQuad& quad, Colour colour);
  SDL_Texture* white();

  SDL_Renderer* renderer_;
  SpriteStore& sprites_;
  TextCache& texts_;
  std::set<SpriteId> reportedUnknown_;
  TexturePtr white_;  // made when a frame first fills a box with a colour
};
