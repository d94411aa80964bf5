/*
 * Draws the kit's small pictures from lines, arcs, polygons and circles, with no image data. glyph
 * draws a flat mark for an icon button on the caller's brush: its shapes are written in a unit
 * square that GlyphSpace scales and places, so one drawing serves any centre and size. icon paints
 * a whole free-standing sprite: it makes its own Brush in canvas units, clears it and hands a
 * centre and radius, or the full size, to a painter that lays the picture down from back to front.
 * Nothing is kept between calls.
 */
#include <cmath>

#include "app/gui/pieces.h"
#include "app/gui/theme.h"

namespace gui::paint {

using shapes::withAlpha;

namespace {

// For std::cos and std::sin, which take radians; the angles given to Brush::arc are in degrees.
constexpr float kPi = 3.14159265f;

// Points of a glyph are written in a square from (-1, -1) to (1, 1), y down.
struct GlyphSpace {
  Vec2 centre;
  float half;
  // A point is scaled and then moved to the centre; the one-argument form below only scales, so it
  // is for lengths such as widths and radii. With centre (34, 34) and half 20, g(-0.7f, 0) is (20,
  // 34) and g(0.3f) is 6.
  Vec2 operator()(float x, float y) const { return {centre.x + x * half, centre.y + y * half}; }
  float operator()(float v) const { return v * half; }
};

void backArrow(Brush& b, const GlyphSpace& g, Colour ink) {
  const float w = g(0.3f);
  b.line(g(-0.68f, 0), g(0.7f, 0), w, ink);
  b.line(g(-0.7f, 0), g(-0.08f, -0.6f), w, ink);
  b.line(g(-0.7f, 0), g(-0.08f, 0.6f), w, ink);
}

void gear(Brush& b, const GlyphSpace& g, Colour ink, Colour ground) {
  constexpr int teeth = 8;
  for (int i = 0; i < teeth; ++i) {
    const float a = 2 * kPi * i / teeth;
    // The tooth's tip takes a smaller angle than its foot to make up for the greater distance: 0.6
    // * sin(0.26) and 0.95 * sin(0.17) are about 0.15 and 0.16, so the sides run nearly parallel.
    auto at = [&](float r, float da) { return g(r * std::cos(a + da), r * std::sin(a + da)); };
    b.polygon({at(0.6f, -0.26f), at(0.95f, -0.17f), at(0.95f, 0.17f), at(0.6f, 0.26f)}, ink);
  }
  // The body reaches 0.68, past the teeth's feet at 0.6, so no gap opens between them.
  b.circle(g(0, 0), g(0.68f), ink);
  // The hole is painted, not cut out, so `ground` has to match the colour the glyph lies on.
  b.circle(g(0, 0), g(0.27f), ground);
}

void help(Brush& b, const GlyphSpace& g, Colour ink) {
  // Angles run anticlockwise from the right although y points down: at -60 the hook ends at (0.36
  // * 0.5, -0.3 + 0.36 * 0.87), about (0.18, 0.01), where the next stroke takes over.
  b.arc(g(0, -0.3f), g(0.36f), g(0.26f), -60, 180, ink);
  b.line(g(0.18f, 0.01f), g(0, 0.2f), g(0.26f), ink);
  b.line(g(0, 0.2f), g(0, 0.3f), g(0.26f), ink);
  b.circle(g(0, 0.72f), g(0.16f), ink);
}

void star(Brush& b, const GlyphSpace& g, Colour ink) {
  b.polygon(shapes::star(g(0, 0.06f), g(1.0f), g(0.45f)), ink);
}

void cross(Brush& b, const GlyphSpace& g, Colour ink) {
  b.line(g(-0.55f, -0.55f), g(0.55f, 0.55f), g(0.3f), ink);
  b.line(g(0.55f, -0.55f), g(-0.55f, 0.55f), g(0.3f), ink);
}

void film(Brush& b, const GlyphSpace& g, Colour ink, Colour ground) {
  b.fill({g(-0.9f, -0.66f).x, g(-0.9f, -0.66f).y, g(1.8f), g(1.32f)}, g(0.18f), ink);
  for (int i = 0; i < 5; ++i) {  // sprocket holes along both edges
    const float x = -0.7f + 0.35f * i;
    for (float y : {-0.5f, 0.5f}) {
      // From the hole's centre to its top left corner: half of 0.16 by 0.14.
      const Vec2 at = g(x - 0.08f, y - 0.07f);
      b.fill({at.x, at.y, g(0.16f), g(0.14f)}, g(0.04f), ground);
    }
  }
  b.polygon({g(-0.2f, -0.28f), g(0.3f, 0), g(-0.2f, 0.28f)}, ground);
}

void trophy(Brush& b, const GlyphSpace& g, Colour ink) {
  b.arc(g(-0.56f, -0.4f), g(0.26f), g(0.13f), 80, 270, ink);  // handles
  b.arc(g(0.56f, -0.4f), g(0.26f), g(0.13f), -90, 100, ink);
  b.polygon({g(-0.6f, -0.8f), g(0.6f, -0.8f), g(0.56f, -0.36f), g(0.42f, -0.06f), g(0.16f, 0.14f),
             g(-0.16f, 0.14f), g(-0.42f, -0.06f), g(-0.56f, -0.36f)},
            ink);
  // The parts overlap so that no seam shows: the bowl ends at 0.14 and the stem starts at 0.1, the
  // stem ends at 0.5 and the base starts at 0.48.
  b.polygon({g(-0.11f, 0.1f), g(0.11f, 0.1f), g(0.15f, 0.5f), g(-0.15f, 0.5f)}, ink);
  const Vec2 base = g(-0.46f, 0.48f);
  b.fill({base.x, base.y, g(0.92f), g(0.3f)}, g(0.08f), ink);
}

void speakerBody(Brush& b, const GlyphSpace& g, Colour ink) {
  b.polygon({g(-0.82f, -0.26f), g(-0.44f, -0.26f), g(0.02f, -0.7f), g(0.02f, 0.7f),
             g(-0.44f, 0.26f), g(-0.82f, 0.26f)},
            ink);
}

void speaker(Brush& b, const GlyphSpace& g, Colour ink) {
  speakerBody(b, g, ink);
  b.arc(g(0.02f, 0), g(0.38f), g(0.15f), -48, 48, ink);
  b.arc(g(0.02f, 0), g(0.72f), g(0.15f), -50, 50, ink);
}

void speakerOff(Brush& b, const GlyphSpace& g, Colour ink) {
  speakerBody(b, g, ink);
  b.line(g(0.32f, -0.3f), g(0.88f, 0.3f), g(0.17f), ink);
  b.line(g(0.88f, -0.3f), g(0.32f, 0.3f), g(0.17f), ink);
}

void coin(Brush& b, Vec2 c, float r) {
  b.soft({c.x - r, c.y - r + 1.5f, 2 * r, 2 * r}, r, 3, withAlpha(Colour::black(), 0.4f));
  b.circleGradient(c, r, theme::kGold, theme::kGoldDeep);
  b.circleGradient(c, r * 0.8f, theme::kGoldLight, theme::kGold);
  b.ring(c, r * 0.68f, r * 0.05f, withAlpha(theme::kGoldDeep, 0.7f));
  b.polygon(shapes::star({c.x, c.y + r * 0.04f}, r * 0.44f, r * 0.19f),
            withAlpha(theme::kGoldDeep, 0.85f));
  b.arc(c, r * 0.88f, r * 0.08f, 110, 160, withAlpha(Colour::white(), 0.75f));  // a glint
}

void strongStar(Brush& b, Vec2 c, float r) {
  b.polygon(shapes::star({c.x, c.y + 1.5f}, r, r * 0.47f), withAlpha(Colour::black(), 0.35f));
  // The smaller stars on top leave a rim of this deep gold showing.
  b.polygon(shapes::star(c, r, r * 0.47f), theme::kGoldDeep);
  b.polygon(shapes::star({c.x, c.y + r * 0.04f}, r * 0.84f, r * 0.39f), theme::kGold);
  b.polygon(shapes::star({c.x, c.y - r * 0.02f}, r * 0.5f, r * 0.23f),
            withAlpha(theme::kGoldLight, 0.9f));
}

void cardBack(Brush& b, Vec2 size) {
  // The insets are fixed units, not shares of `size`: at 30x42 the card is 28x40, the blue field
  // 22x34 and the thin line inside it 18x30.
  const RectF card{1, 1, size.x - 2, size.y - 2};
  b.soft({card.x + 1, card.y + 2, card.w, card.h}, 4, 3, withAlpha(Colour::black(), 0.45f));
  b.fill(card, 4, Colour::rgb(250, 250, 246));
  const RectF field{card.x + 3, card.y + 3, card.w - 6, card.h - 6};
  b.fill(field, 2.5f, Colour::rgb(22, 50, 116));
  b.stroke({field.x + 2, field.y + 2, field.w - 4, field.h - 4}, 1.5f, 0.8f,
           Colour::rgb(236, 240, 250));
  const Vec2 c{size.x / 2, size.y / 2};
  b.polygon({{c.x - 6, c.y}, {c.x, c.y - 9}, {c.x + 6, c.y}, {c.x, c.y + 9}},
            Colour::rgb(236, 240, 250));
  b.stroke(card, 4, 0.8f, Colour::rgb(150, 156, 166));
}

void stopwatch(Brush& b, Vec2 c, float r) {
  b.fill({c.x - 4, c.y - r - 7, 8, 6}, 1.5f, theme::kGoldDeep);  // the crown
  b.line({c.x + r * 0.72f, c.y - r * 0.72f}, {c.x + r * 0.9f, c.y - r * 0.9f}, 4, theme::kGoldDeep);
  b.soft({c.x - r, c.y - r + 1.5f, 2 * r, 2 * r}, r, 3, withAlpha(Colour::black(), 0.4f));
  b.circleGradient(c, r, theme::kGoldLight, theme::kGoldDeep);
  b.circleGradient(c, r - 3, Colour::rgb(255, 253, 246), Colour::rgb(226, 222, 208));
  for (int i = 0; i < 12; ++i) {
    const float a = 2 * kPi * i / 12;
    // Every third tick, at 3, 6, 9 and 12 o'clock, is longer: with r = 19 it runs from 14 in to
    // 10, the others only to 12.
    const float outer = r - 5, inner = i % 3 ? r - 7 : r - 9;
    b.line({c.x + outer * std::cos(a), c.y + outer * std::sin(a)},
           {c.x + inner * std::cos(a), c.y + inner * std::sin(a)}, i % 3 ? 1 : 1.8f,
           Colour::rgb(60, 52, 40));
  }
  // A red sector shows the time left, as on a kitchen timer.
  b.arc(c, r * 0.42f, r * 0.5f, 90, 330, withAlpha(theme::kDanger, 0.3f));
  // The hands are shortened by fixed amounts, so r has to stay above 12. At 19 the dark one is 10
  // long and the red one 7, since (0.5, 0.87) is very nearly of length 1.
  b.line(c, {c.x, c.y - (r - 9)}, 2.2f, Colour::rgb(40, 34, 26));
  b.line(c, {c.x + (r - 12) * 0.5f, c.y + (r - 12) * 0.87f}, 2.2f, theme::kDanger);
  b.circle(c, 2.5f, Colour::rgb(40, 34, 26));
}

}  // namespace

// `half` is half the side of the glyph's square. Only the gear and the film use `ground`, for
// their holes. A value outside the enum draws nothing.
void glyph(Brush& brush, IconButton icon, Vec2 centre, float half, Colour ink, Colour ground) {
  const GlyphSpace g{centre, half};
  switch (icon) {
    case IconButton::Back:
      return backArrow(brush, g, ink);
    case IconButton::Settings:
      return gear(brush, g, ink, ground);
    case IconButton::Help:
      return help(brush, g, ink);
    case IconButton::Rate:
      return star(brush, g, ink);
    case IconButton::Close:
      return cross(brush, g, ink);
    case IconButton::Video:
      return film(brush, g, ink, ground);
    case IconButton::Statistics:
      return trophy(brush, g, ink);
    case IconButton::Sound:
      return speaker(brush, g, ink);
    case IconButton::SoundOff:
      return speakerOff(brush, g, ink);
  }
}

void icon(Painter& painter, Icon icon) {
  const Vec2 size = icon == Icon::CardBack ? kCardBackIconSize : kIconSize;
  Brush b(painter, size);
  b.clear(Colour::clear());
  const Vec2 c{size.x / 2, size.y / 2};
  switch (icon) {
    case Icon::Coin:
      return coin(b, {c.x, c.y - 1}, size.x / 2 - 2);
    case Icon::Star:
      return strongStar(b, {c.x, c.y + 1}, size.x / 2 - 1);
    case Icon::CardBack:
      return cardBack(b, size);
    case Icon::Clock:
      // The crown reaches r + 7 above the centre, hence the lower centre and smaller radius: with
      // the centre at y = 27 and r = 19 it starts at 27 - 26 = 1, just inside the 48-unit square.
      return stopwatch(b, {c.x, c.y + 3}, size.x / 2 - 5);
  }
}

}  // namespace gui::paint
