/*
 * Paints the card's shadow and its gold cursor in code and registers them as sprites. Painters
 * work in canvas units on a card inset by a margin, while the sprites' sizes are given in pixels.
 */
#include "app/table/table_pictures.h"

#include "app/gui/brush.h"
#include "app/gui/theme.h"
#include "app/table/table_layout.h"
#include "engine/resources.h"

namespace table_pictures {

namespace {

constexpr float kFine = 1.5f;  // pixels per canvas unit, as the kit paints
constexpr float kCardRadius = 9;
constexpr float kShadowSoftness = 10;

// The margin is added on both sides: 100x140 becomes 120x160 units, or 180x240 pixels at kFine.
Vec2 cardShadowSize() { return table_layout::kCardSize + Vec2{2, 2} * kShadowSoftness; }
Vec2 cursorSize() { return table_layout::kCardSize + Vec2{2, 2} * kCursorMargin; }

void paintCardShadow(Painter& painter) {
  Brush b(painter, cardShadowSize());
  b.clear(Colour::clear());
  const RectF card{kShadowSoftness, kShadowSoftness, table_layout::kCardSize.x,
                   table_layout::kCardSize.y};
  b.soft(card, kCardRadius, kShadowSoftness, Colour::rgb(0, 0, 0, 110));
}

// Gold rings fading outwards around the card's outline, and a firm line on it.
void paintCursor(Painter& painter) {
  Brush b(painter, cursorSize());
  b.clear(Colour::clear());
  const RectF card{kCursorMargin, kCursorMargin, table_layout::kCardSize.x,
                   table_layout::kCardSize.y};
  constexpr int rings = 6;
  for (int i = 0; i < rings; ++i) {
    // Rings start 2 units out and stop short of the margin. The fade is squared, so opacity drops
    // from 0.55 to 0.55/36, about 0.015, at the last.
    const float out = 2 + i * (kCursorMargin - 2) / rings;
    const float fade = 1 - static_cast<float>(i) / rings;
    // The radius grows with the distance, keeping the corners concentric.
    b.stroke(shapes::grown(card, out), kCardRadius + out, 2.2f,
             shapes::withAlpha(theme::kGoldLight, 0.55f * fade * fade));
  }
  // Drawn last, so the firm line lies over the glow.
  b.stroke(shapes::grown(card, 1.5f), kCardRadius + 1.5f, 3.5f, theme::kGold);
}

}  // namespace

void addTablePictures(Sprites& sprites) {
  const Vec2 shadow = cardShadowSize() * kFine, cursor = cursorSize() * kFine;
  sprites.add(std::string(kCardShadowPath), static_cast<int>(shadow.x), static_cast<int>(shadow.y),
              paintCardShadow);
  sprites.add(std::string(kCursorPath), static_cast<int>(cursor.x), static_cast<int>(cursor.y),
              paintCursor);
}

}  // namespace table_pictures
