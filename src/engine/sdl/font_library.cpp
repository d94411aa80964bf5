/*
 * Opens fonts on demand and caches them by size and weight. The cache owns every font handed out,
 * so callers must not close one or hold it after it may have been evicted.
 */
#include "engine/sdl/font_library.h"

#include <algorithm>

#include "base/log.h"

FontLibrary::FontLibrary(std::string regularFile, std::string boldFile)
    : files_{std::move(regularFile), std::move(boldFile)} {}

TTF_Font* FontLibrary::font(int pixelSize, bool bold) {
  // Clamped before the key is made, so 600 and 900 share the entry for 512.
  const int size = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  const auto key = std::make_pair(size, bold);
  if (FontPtr* open = open_.find(key)) return open->get();
  const int face = bold ? 1 : 0;
  if (reported_[face] || files_[face].empty()) return nullptr;  // already reported
  FontPtr opened(TTF_OpenFont(files_[face].c_str(), size));
  if (!opened) {
    logging::error("cannot open font {}: {}; text in this face will not be drawn", files_[face],
                   TTF_GetError());
    // From now on this face fails for every size not already open, without trying the file again.
    reported_[face] = true;
    return nullptr;
  }
  // Hinting tuned for light, smooth glyph edges suits both small labels and large card indices.
  TTF_SetFontHinting(opened.get(), TTF_HINTING_LIGHT);
  return open_.put(key, std::move(opened), 1).get();
}
