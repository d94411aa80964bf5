/*
 * Turns text into white textures and keeps them by key. A lookup that misses renders the text to a
 * surface, uploads it as a texture and stores it with its size in bytes as the cost, which the
 * cache weighs against its limit.
 */
#include "engine/sdl/text_cache.h"

#include "base/log.h"

namespace {

int wrappedAlign(HAlign align) {
  switch (align) {
    case HAlign::Left:
      return TTF_WRAPPED_ALIGN_LEFT;
    case HAlign::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    case HAlign::Centre:
      break;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

const RenderedText& TextCache::get(const TextKey& key) {
  if (RenderedText* cached = cache_.find(key)) return *cached;
  RenderedText rendered = render(key);
  // Counts four bytes per pixel: a text 200 by 30 costs 24000. A failed render has no size, so it
  // gives 0 here.
  const std::size_t bytes = static_cast<std::size_t>(rendered.width) * rendered.height * 4;
  // A failed render is kept too (at a nominal cost), so it is reported once, not every frame.
  return cache_.put(key, std::move(rendered), bytes > 0 ? bytes : 64);
}

RenderedText TextCache::render(const TextKey& key) {
  RenderedText out;
  if (key.text.empty()) return out;
  TTF_Font* font = fonts_.font(key.pixelSize, key.bold);
  if (!font) return out;
  const SDL_Color white{255, 255, 255, 255};
  SurfacePtr surface;
  if (key.text.find('\n') != std::string::npos) {
    // The alignment is a setting of the font, which other texts share, so it is set before each
    // multi-line render. The wrap length of 0 breaks lines only at newlines.
    TTF_SetFontWrappedAlign(font, wrappedAlign(key.align));
    surface.reset(TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), white, 0));
  } else {
    surface.reset(TTF_RenderUTF8_Blended(font, key.text.c_str(), white));
  }
  if (!surface) {
    logging::error("cannot render text \"{}\": {}", key.text, TTF_GetError());
    return out;
  }
  out.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!out.texture) {
    logging::error("cannot make a texture for text \"{}\": {}", key.text, SDL_GetError());
    return out;
  }
  SDL_SetTextureBlendMode(out.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(out.texture.get(), SDL_ScaleModeLinear);
  // The size is filled in only once the texture exists, so a failure leaves both at 0.
  out.width = surface->w;
  out.height = surface->h;
  return out;
}
