/*
 * Puts a line of text on a pixel canvas, centred by its visible ink. The text is rendered in
 * opaque white, so only its alpha matters; that alpha is cropped to the ink's bounding box and
 * blended onto the canvas in the requested colour. If a step fails or there is no ink, nothing is
 * drawn.
 */
#include "engine/sdl/surface_painter.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/log.h"
#include "engine/sdl/sdl_handles.h"

namespace {

// The alpha channel of a rendered line of text, cropped to its visible ink.
struct InkMask {
  std::vector<std::uint8_t> alpha;
  int width = 0, height = 0;
};

InkMask inkOf(SDL_Surface* rendered) {
  InkMask ink;
  SurfacePtr argb(SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb || SDL_LockSurface(argb.get()) != 0) return ink;
  auto alphaAt = [&](int x, int y) {
    // `pitch` counts bytes and may exceed four per pixel, so the row is found in bytes before it
    // is read as 32-bit pixels.
    const auto* row = static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch;
    return static_cast<std::uint8_t>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
  };
  // The box starts inside out, so `x1` stays -1 when no pixel has alpha. Ink in columns 3 to 7
  // gives a width of 5.
  int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
  for (int y = 0; y < argb->h; ++y) {
    for (int x = 0; x < argb->w; ++x) {
      if (alphaAt(x, y) == 0) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x);
      y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  if (x1 >= 0) {
    ink.width = x1 - x0 + 1;
    ink.height = y1 - y0 + 1;
    ink.alpha.resize(static_cast<std::size_t>(ink.width) * ink.height);
    for (int y = 0; y < ink.height; ++y) {
      for (int x = 0; x < ink.width; ++x) {
        ink.alpha[static_cast<std::size_t>(y) * ink.width + x] = alphaAt(x0 + x, y0 + y);
      }
    }
  }
  SDL_UnlockSurface(argb.get());
  return ink;
}

}  // namespace

void SurfacePainter::text(std::string_view utf8, Vec2 centre, float pixelSize, Colour colour,
                          bool bold, bool upsideDown) {
  if (utf8.empty()) return;
  TTF_Font* font = fonts_.font(static_cast<int>(std::lround(pixelSize)), bold);
  if (!font) return;
  const std::string text(utf8);
  SurfacePtr rendered(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!rendered) {
    logging::error("cannot render text \"{}\" on a sprite: {}", text, TTF_GetError());
    return;
  }
  const InkMask ink = inkOf(rendered.get());
  if (ink.alpha.empty()) return;  // only blanks
  // With a centre of 50 and ink 15 wide, 42.5 rounds to 43.
  const int left = static_cast<int>(std::lround(centre.x - ink.width / 2.0f));
  const int top = static_cast<int>(std::lround(centre.y - ink.height / 2.0f));
  canvas_.blendMask(ink.alpha.data(), ink.width, ink.height, left, top, colour, upsideDown);
}
