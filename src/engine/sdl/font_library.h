#pragma once

#include <SDL_ttf.h>

#include <string>
#include <utility>

#include "engine/sdl/lru_cache.h"
#include "engine/sdl/sdl_handles.h"

// The game's two faces (regular and bold) opened at whatever pixel sizes are asked for. Each
// size is its own open font, so the most recently used sizes stay open and older ones close.
// A font file that cannot be opened is reported once; text in that face then does not draw.
class FontLibrary {
 public:
  FontLibrary(std::string regularFile, std::string boldFile);

  // The face at `pixelSize` (clamped to a sane range), or null when its file cannot be opened.
  TTF_Font* font(int pixelSize, bool bold);

  static constexpr int kMinPixelSize = 1;
  static constexpr int kMaxPixelSize = 512;

 private:
  std::string files_[2];
  bool reported_[2] = {false, false};
  LruCache<std::pair<int, bool>, FontPtr> open_{24, 24};
};
