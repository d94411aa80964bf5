#include "app/gui/pieces.h"
#include "app/gui/theme.h"

namespace gui::paint {

using shapes::grown;
using shapes::withAlpha;

namespace {

// The colours of one button style: the face from `top` to `bottom`, the lip under it, the edge.
struct ButtonColours {
  Colour top, bottom, lip, edge;
};

ButtonColours coloursOf(ButtonStyle style) {
  switch (style) {
    case ButtonStyle::Primary:
      return {Colour::rgb(255, 212, 92), Colour::rgb(236, 132, 24), Colour::rgb(166, 76, 8),
              Colour::rgb(120, 52, 4)};
    case ButtonStyle::Secondary:
      return {Colour::rgb(70, 200, 204), Colour::rgb(20, 124, 142), Colour::rgb(10, 76, 90),
              Colour::rgb(6, 54, 66)};
    case ButtonStyle::Danger:
      return {Colour::rgb(244, 104, 86), Colour::rgb(190, 36, 34), Colour::rgb(118, 18, 18),
              Colour::rgb(86, 10, 10)};
    case ButtonStyle::Neutral:
      break;
  }
  return {Colour::rgb(184, 192, 198), Colour::rgb(112, 122, 130), Colour::rgb(66, 72, 80),
          Colour::rgb(46, 50, 56)};
}

constexpr float kLip = 5;  // how far the lip shows under the face

}  // namespace

void button(Painter& painter, ButtonStyle style, Vec2 size) {
  Brush b(painter, size);
  b.clear(Colour::clear());
  const ButtonColours c = coloursOf(style);
  const float radius = std::min(18.0f, size.y / 3);
  const RectF face{2, 1, size.x - 4, size.y - kLip - 4};
  // A soft shadow on the table, the lip, then the face with its gloss and edges.
  b.soft({5, kLip + 4, size.x - 10, size.y - kLip - 5}, radius, 6,
         withAlpha(Colour::black(), 0.45f));
  b.fill({face.x, face.y + kLip, face.w, face.h}, radius, c.lip);
  b.gradient(face, radius, c.top, c.bottom);
  b.gradient({face.x + 5, face.y + 3, face.w - 10, face.h * 0.46f}, radius - 4,
             withAlpha(Colour::white(), 0.42f), withAlpha(Colour::white(), 0.06f));
  b.stroke(grown(face, -1.5f), radius - 1.5f, 1.2f, withAlpha(Colour::white(), 0.22f));
  b.stroke({face.x, face.y, face.w, face.h + kLip}, radius, 1.6f, c.edge);
}

void iconButton(Painter& painter, IconButton icon) {
  const Vec2 size = kIconButtonSize;
  Brush b(painter, size);
  b.clear(Colour::clear());
  const Vec2 c{size.x / 2, size.y / 2 - 1};
  const float rim = size.x / 2 - 3;
  const bool danger = icon == IconButton::Close;
  const Colour discTop = danger ? Colour::rgb(236, 96, 80) : Colour::rgb(40, 150, 160);
  const Colour discBottom = danger ? Colour::rgb(160, 28, 28) : Colour::rgb(12, 74, 88);
  b.soft({c.x - rim + 1, c.y - rim + 4, 2 * rim - 2, 2 * rim - 2}, rim, 6,
         withAlpha(Colour::black(), 0.5f));
  b.circleGradient(c, rim, theme::kGoldLight, theme::kGoldDeep);
  b.circleGradient(c, rim - 4, discTop, discBottom);
  b.gradient({c.x - rim + 9, c.y - rim + 6, 2 * rim - 18, rim * 0.8f}, rim * 0.4f,
             withAlpha(Colour::white(), 0.32f), withAlpha(Colour::white(), 0.03f));
  b.ring(c, rim - 3.5f, 1, withAlpha(Colour::black(), 0.3f));
  // The glyph, with a dark copy a little lower as its shadow.
  const float half = rim * 0.52f;
  const Colour ink =
      icon == IconButton::Rate || icon == IconButton::Statistics ? theme::kGoldLight : theme::kText;
  const Colour shadow = withAlpha(Colour::black(), 0.35f);
  glyph(b, icon, {c.x, c.y + 1.5f}, half, shadow, Colour::clear());
  glyph(b, icon, c, half, ink, discBottom);
}

void toggleTrack(Painter& painter) {
  // Light greys only: the Image's colour makes it green or grey, and the shading stays.
  Brush b(painter, kToggleTrackSize);
  b.clear(Colour::clear());
  const RectF r{1, 1, kToggleTrackSize.x - 2, kToggleTrackSize.y - 2};
  const float radius = r.h / 2;
  b.gradient(r, radius, Colour::rgb(255, 255, 255), Colour::rgb(206, 206, 206));
  // A shadow along the inside of the top edge: the knob rides in a groove.
  b.gradient({r.x + 2, r.y + 1, r.w - 4, r.h * 0.4f}, radius - 2, withAlpha(Colour::black(), 0.24f),
             withAlpha(Colour::black(), 0.0f));
  b.stroke(r, radius, 1.5f, Colour::rgb(150, 150, 150));
}

void toggleKnob(Painter& painter) {
  Brush b(painter, kToggleKnobSize);
  b.clear(Colour::clear());
  const Vec2 c{kToggleKnobSize.x / 2, kToggleKnobSize.y / 2 - 1};
  const float r = 15;
  b.soft({c.x - r, c.y - r + 2.5f, 2 * r, 2 * r}, r, 5, withAlpha(Colour::black(), 0.45f));
  b.circleGradient(c, r, Colour::rgb(255, 255, 255), Colour::rgb(218, 222, 228));
  b.ring(c, r, 1, withAlpha(Colour::black(), 0.18f));
}

}  // namespace gui::paint
