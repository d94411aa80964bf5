#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>
#include <tuple>

#include "engine/draw_list.h"
#include "engine/sdl/font_library.h"
#include "engine/sdl/lru_cache.h"
#include "engine/sdl/sdl_handles.h"

// What a piece of text looks like once rendered. Text is rendered white and tinted when drawn,
// so a label whose colour or opacity is animated reuses one texture instead of filling the cache.
struct TextKey {
  std::string text;
  int pixelSize = 0;
  bool bold = false;
  HAlign align = HAlign::Centre;  // how the lines of a multi-line text line up with each other
  // Spelled out: the web toolchain's std::string has no <=> to default one from.
  friend bool operator<(const TextKey& a, const TextKey& b) {
    return std::tie(a.text, a.pixelSize, a.bold, a.align) <
           std::tie(b.text, b.pixelSize, b.bold, b.align);
  }
  friend bool operator==(const TextKey&, const TextKey&) = default;
};

struct RenderedText {
  TexturePtr texture;  // null when the text cannot be drawn (no font, or nothing visible)
  int width = 0, height = 0;
};

// Rendered texts by key, the least recently drawn forgotten first once the cache is over its
// entry count or its texture bytes.
class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, FontLibrary& fonts, std::size_t maxEntries = 512,
            std::size_t maxBytes = 48u << 20)
      : renderer_(renderer), fonts_(fonts), cache_(maxEntries, maxBytes) {}

  // The rendered text (rendering it on first use).
  const RenderedText& get(const TextKey& key);

  std::size_t size() const { return cache_.size(); }
  std::size_t bytes() const { return cache_.totalCost(); }
  bool contains(const TextKey& key) const { return cache_.contains(key); }

 private:
  RenderedText render(const TextKey& key);

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  LruCache<TextKey, RenderedText> cache_;
};
