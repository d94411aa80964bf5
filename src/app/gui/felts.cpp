#include <cmath>
#include <cstdint>

#include "app/gui/pieces.h"
#include "app/gui/theme.h"

namespace gui::paint {

using shapes::withAlpha;

namespace {

// The vignette's sides: a shade fading inwards from the left and right edges over `reach`.
void sideShadows(Painter& painter, float reach, float darkness) {
  const float w = static_cast<float>(painter.width()), h = static_cast<float>(painter.height());
  const Colour dark = withAlpha(Colour::black(), darkness), none = withAlpha(Colour::black(), 0);
  painter.fillRoundedRectGradient({0, 0, reach, h}, 0, {{0, 0}, {reach, 0}, dark, none});
  painter.fillRoundedRectGradient({w - reach, 0, reach, h}, 0,
                                  {{w, 0}, {w - reach, 0}, dark, none});
}

// A cloth lit from above the middle of the table: light in the centre falling off to `edge`,
// then the corners darker still. Smooth everywhere, so it is painted small and stretched.
void cloth(Painter& painter, Colour centre, Colour edge) {
  const float w = static_cast<float>(painter.width()), h = static_cast<float>(painter.height());
  painter.clear(edge);
  // The pool of light: a wide soft-edged stadium, wider than tall like a lamp's light on a long
  // table, fading out over most of the cloth.
  const float soft = h * 0.95f;
  painter.fillSoftRoundedRect({w * 0.3f, h * 0.36f, w * 0.4f, h * 0.28f}, h * 0.14f, soft, centre);
  sideShadows(painter, w * 0.3f, 0.34f);
}

// A small, repeatable source of variety for the wood's grain.
class Grain {
 public:
  explicit Grain(std::uint32_t seed) : state_(seed) {}
  float next() {  // 0..1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xffffff) / 0xffffff;
  }
  float between(float lo, float hi) { return lo + (hi - lo) * next(); }

 private:
  std::uint32_t state_;
};

// Dark wood: wide planks running across the table, each with its own tone and long wavy grain,
// and a vignette. Painted at the canvas's height, where the grain and seams are fine, but at
// less than its width: along the planks everything changes slowly (knots stretched long look
// the part).
void wood(Painter& painter) {
  Brush b(painter, {1280, 720});
  const Colour base = Colour::rgb(74, 44, 28);
  b.clear(base);
  Grain grain(20240617u);
  constexpr int planks = 6;
  const float plankH = 720.0f / planks;
  for (int p = 0; p < planks; ++p) {
    const float top = p * plankH;
    // Each plank its own tone; the outermost ones darker, as if the lamp's light ends there.
    const bool outer = p == 0 || p == planks - 1;
    const float tone = grain.between(-0.12f, 0.1f) - (outer ? 0.22f : 0.0f);
    const Colour face = shapes::lighter(base, tone);
    b.gradient({0, top, 1280, plankH}, 0, shapes::lighter(face, 0.06f),
               shapes::lighter(face, -0.1f));
    // Grain: long, gently waving streaks, darker and lighter than the plank.
    for (int s = 0; s < 9; ++s) {
      const float y0 = top + grain.between(6, plankH - 6);
      const float wave = grain.between(2, 7), length = grain.between(180, 420);
      const float phase = grain.between(0, 6.28f), width = grain.between(1, 3.2f);
      const bool dark = grain.next() < 0.7f;
      const Colour ink = dark ? withAlpha(Colour::rgb(30, 14, 6), grain.between(0.16f, 0.34f))
                              : withAlpha(Colour::rgb(150, 100, 64), grain.between(0.1f, 0.2f));
      // Kept a stroke's half width inside the picture at both ends.
      auto at = [&](float x) { return Vec2{x, y0 + wave * std::sin(phase + x / length * 6.28f)}; };
      Vec2 previous = at(12);
      for (float x = 64; x <= 1280; x += 64) {
        const Vec2 next = at(std::min(x, 1268.0f));
        if (next.y > top + 2 && next.y < top + plankH - 2) b.line(previous, next, width, ink);
        previous = next;
      }
    }
    // A knot or two.
    for (int k = 0; k < 2; ++k) {
      if (grain.next() < 0.4f) continue;
      const Vec2 at{grain.between(200, 1080), top + grain.between(30, plankH - 30)};
      const float r = grain.between(7, 13);
      b.soft({at.x - r * 1.8f, at.y - r, r * 3.6f, r * 2}, r, r,
             withAlpha(Colour::rgb(30, 14, 6), 0.5f));
      b.arc(at, r * 1.7f, 1.5f, 0, 360, withAlpha(Colour::rgb(30, 14, 6), 0.25f));
    }
    // The seam under the plank: a dark groove with a lit lower lip.
    if (p + 1 < planks) {
      b.fill({0, top + plankH - 2, 1280, 2.5f}, 0, withAlpha(Colour::rgb(20, 8, 2), 0.85f));
      b.fill({0, top + plankH + 0.5f, 1280, 1}, 0, withAlpha(Colour::rgb(170, 120, 80), 0.25f));
    }
  }
  // The vignette: the sides in shadow; the top and bottom planks were toned down above.
  sideShadows(painter, static_cast<float>(painter.width()) * 0.3f, 0.42f);
}

}  // namespace

void felt(Painter& painter, Felt felt) {
  switch (felt) {
    case Felt::Classic:
      return cloth(painter, theme::kFeltLight, theme::kFeltDark);
    case Felt::Blue:
      return cloth(painter, Colour::rgb(36, 92, 150), Colour::rgb(8, 28, 60));
    case Felt::Wine:
      return cloth(painter, Colour::rgb(140, 34, 48), Colour::rgb(50, 8, 18));
    case Felt::Wood:
      return wood(painter);
  }
}

}  // namespace gui::paint
