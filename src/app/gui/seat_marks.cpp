#include <algorithm>
#include <array>

#include "app/gui/pieces.h"
#include "app/gui/theme.h"

namespace gui::paint {

using shapes::grown;
using shapes::withAlpha;

namespace {

// Text sizes of the marks, in canvas units: at the kit's 1.5 pixels a unit they come to the 34
// and 40 pixel bold faces the card pictures have already opened, so no other size is loaded.
constexpr float kSmallMarkText = 34 / 1.5f;
constexpr float kMarkText = 40 / 1.5f;
constexpr float kCaughtText = 36;

// Letters, not bytes: what decides how wide a word is drawn.
std::size_t letters(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

void turnGlow(Painter& painter) {
  Brush b(painter, kTurnGlowSize);
  b.clear(Colour::clear());
  const float margin = (kTurnGlowSize.x - kSeatPanelSize.x) / 2;
  const RectF panel{margin, margin, kSeatPanelSize.x, kSeatPanelSize.y};
  const float radius = 22;
  // Rings fading outwards make a glow that leaves the panel's own translucent face untouched.
  constexpr int rings = 10;
  const float step = (margin - 2) / rings;
  for (int i = 0; i < rings; ++i) {
    const float t = static_cast<float>(i) / rings;
    b.stroke(grown(panel, step * (i + 1) + 0.4f), radius + step * (i + 1), step + 0.8f,
             withAlpha(theme::kGoldLight, 0.62f * (1 - t) * (1 - t)));
  }
  b.stroke(grown(panel, 2.5f), radius + 2.5f, 3.5f, theme::kGoldLight);
  b.stroke(grown(panel, 0.5f), radius + 0.5f, 1.2f, withAlpha(theme::kGoldDeep, 0.8f));
}

void timerTrack(Painter& painter) {
  Brush b(painter, kTimerSize);
  b.clear(Colour::clear());
  const RectF r{0, 0, kTimerSize.x, kTimerSize.y};
  const float radius = r.h / 2;
  b.fill(r, radius, Colour::rgb(4, 10, 14, 210));
  b.gradient({1, 1, r.w - 2, r.h * 0.5f}, radius - 1, withAlpha(Colour::black(), 0.4f),
             withAlpha(Colour::black(), 0.0f));
  b.stroke(r, radius, 1, withAlpha(Colour::white(), 0.18f));
}

void timerFill(Painter& painter) {
  Brush b(painter, kTimerSize);
  b.clear(Colour::clear());
  // Light, so the Image's colour decides the bar's colour; a gloss on the upper half.
  const RectF r{2, 2, kTimerSize.x - 4, kTimerSize.y - 4};
  const float radius = r.h / 2;
  b.gradient(r, radius, Colour::rgb(255, 255, 255), Colour::rgb(196, 196, 196));
  b.gradient({r.x + 3, r.y + 1, r.w - 6, r.h * 0.42f}, radius * 0.6f,
             withAlpha(Colour::white(), 0.9f), withAlpha(Colour::white(), 0.5f));
}

void passedMark(Painter& painter, Language language) {
  Brush b(painter, kPassedMarkSize);
  b.clear(Colour::clear());
  const RectF r{2, 2, kPassedMarkSize.x - 4, kPassedMarkSize.y - 6};
  const float radius = r.h / 2;
  b.soft({r.x + 2, r.y + 3, r.w - 4, r.h}, radius, 5, withAlpha(Colour::black(), 0.45f));
  b.gradient(r, radius, Colour::rgb(86, 94, 102), Colour::rgb(46, 52, 58));
  b.stroke(r, radius, 1.5f, Colour::rgb(206, 212, 216));
  b.text(texts::get(TextKey::SeatPassed, language), {r.x + r.w / 2, r.y + r.h / 2}, kSmallMarkText,
         theme::kText);
}

void caughtMark(Painter& painter, Language language) {
  Brush b(painter, kCaughtMarkSize);
  b.clear(Colour::clear());
  const Colour ink = Colour::rgb(206, 26, 32);
  const RectF r{4, 4, kCaughtMarkSize.x - 8, kCaughtMarkSize.y - 8};
  b.fill(r, 12, Colour::rgb(255, 246, 240, 215));
  b.stroke(r, 12, 4.5f, ink);
  b.stroke(grown(r, -8), 6, 1.8f, ink);
  // Four capitals fit the stamp at full size; a longer word is drawn smaller to stay inside.
  const std::string_view word = texts::get(TextKey::SeatCaught, language);
  const float size = kCaughtText * std::min(1.0f, 4.5f / static_cast<float>(letters(word)));
  b.text(word, {r.x + r.w / 2, r.y + r.h / 2 + 1}, size, ink);
}

void rankBadge(Painter& painter, int place, Language language) {
  struct Metal {
    Colour light, mid, deep, ribbon, text;
  };
  static const std::array<Metal, 4> metals = {{
      {Colour::rgb(255, 236, 150), Colour::rgb(238, 186, 64), Colour::rgb(156, 100, 20),
       Colour::rgb(200, 40, 44), Colour::rgb(110, 62, 6)},
      {Colour::rgb(250, 252, 255), Colour::rgb(196, 206, 216), Colour::rgb(116, 128, 144),
       Colour::rgb(40, 96, 180), Colour::rgb(60, 70, 86)},
      {Colour::rgb(250, 200, 150), Colour::rgb(206, 128, 70), Colour::rgb(122, 64, 30),
       Colour::rgb(40, 140, 90), Colour::rgb(92, 44, 14)},
      {Colour::rgb(176, 180, 184), Colour::rgb(124, 128, 134), Colour::rgb(72, 76, 82),
       Colour::rgb(70, 74, 80), Colour::rgb(246, 246, 246)},
  }};
  static constexpr std::array<TextKey, 4> names = {TextKey::RankFirst, TextKey::RankSecond,
                                                   TextKey::RankThird, TextKey::RankLast};
  place = std::clamp(place, 0, 3);
  const Metal& m = metals[static_cast<std::size_t>(place)];
  Brush b(painter, kRankBadgeSize);
  b.clear(Colour::clear());
  const Vec2 c{kRankBadgeSize.x / 2, 46};
  const float r = 42;
  // Two ribbon tails with notched ends, behind the medal.
  const Colour ribbonDark = shapes::lighter(m.ribbon, -0.3f);
  b.polygon({{c.x - 30, c.y + 10},
             {c.x - 6, c.y + 20},
             {c.x - 18, 110},
             {c.x - 27, 100},
             {c.x - 38, 106}},
            m.ribbon);
  b.polygon({{c.x + 30, c.y + 10},
             {c.x + 6, c.y + 20},
             {c.x + 18, 110},
             {c.x + 27, 100},
             {c.x + 38, 106}},
            ribbonDark);
  b.soft({c.x - r, c.y - r + 3, 2 * r, 2 * r}, r, 6, withAlpha(Colour::black(), 0.45f));
  b.circleGradient(c, r, m.light, m.deep);
  b.circleGradient(c, r - 5, m.mid, m.light);
  b.ring(c, r - 8, 1.5f, withAlpha(m.deep, 0.7f));
  b.arc(c, r - 2.5f, 3, 100, 165, withAlpha(Colour::white(), 0.7f));  // a glint on the rim
  // A name of more than three letters is drawn smaller.
  const std::string_view name = texts::get(names[static_cast<std::size_t>(place)], language);
  b.text(name, {c.x, c.y + 1}, letters(name) > 3 ? kSmallMarkText : kMarkText, m.text);
}

}  // namespace gui::paint
