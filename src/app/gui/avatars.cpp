#include <algorithm>
#include <cmath>
#include <vector>

#include "app/gui/pieces.h"
#include "app/gui/theme.h"

namespace gui::paint {

using shapes::withAlpha;

namespace {

constexpr float kPi = 3.14159265f;

// One seat's person: the disc behind them, their shirt, skin and hair.
struct Person {
  Colour discTop, discBottom, shirt, skin, hair;
};

const Person kPeople[4] = {
    // The user: a young man with short black hair, on teal.
    {Colour::rgb(64, 186, 190), Colour::rgb(20, 110, 124), Colour::rgb(246, 190, 70),
     Colour::rgb(246, 206, 168), Colour::rgb(36, 30, 34)},
    // A woman with long brown hair, on coral.
    {Colour::rgb(250, 140, 116), Colour::rgb(204, 74, 70), Colour::rgb(70, 150, 200),
     Colour::rgb(250, 214, 184), Colour::rgb(104, 58, 34)},
    // A man in a conical hat, on violet.
    {Colour::rgb(160, 132, 226), Colour::rgb(96, 70, 170), Colour::rgb(220, 84, 70),
     Colour::rgb(222, 170, 128), Colour::rgb(40, 32, 30)},
    // A girl with her hair in a bun, on amber.
    {Colour::rgb(252, 200, 90), Colour::rgb(214, 136, 36), Colour::rgb(90, 170, 110),
     Colour::rgb(248, 212, 176), Colour::rgb(60, 40, 36)},
};

// The shoulders: the top of an ellipse under the face, cut off by the avatar's disc so nothing
// leaves it.
std::vector<Vec2> shoulders(Vec2 c, float disc, float width, float top) {
  const Vec2 centre{c.x, c.y + disc * 1.05f};
  const float rx = width, ry = centre.y - top;
  std::vector<Vec2> outline;
  auto inside = [&](Vec2 p) { return std::hypot(p.x - c.x, p.y - c.y) <= disc; };
  // Few points: a polygon's cost grows with them, and the curve stays smooth at this size.
  for (int i = 0; i <= 18; ++i) {
    const float a = kPi + kPi * i / 18;  // left to right over the top
    const Vec2 p{centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)};
    if (inside(p)) outline.push_back(p);
  }
  if (outline.size() < 2) return outline;
  // Back from the right end to the left one along the bottom of the disc.
  const float from = std::atan2(outline.back().y - c.y, outline.back().x - c.x);
  float to = std::atan2(outline.front().y - c.y, outline.front().x - c.x);
  if (to < from) to += 2 * kPi;
  for (int i = 1; i < 8; ++i) {
    const float a = from + (to - from) * i / 8;
    outline.push_back({c.x + disc * std::cos(a), c.y + disc * std::sin(a)});
  }
  return outline;
}

void face(Brush& b, Vec2 head, float r, const Person& p) {
  b.circle(head, r, p.skin);
  b.circle({head.x - r * 0.98f, head.y + r * 0.1f}, r * 0.2f, p.skin);  // ears
  b.circle({head.x + r * 0.98f, head.y + r * 0.1f}, r * 0.2f, p.skin);
  const Colour ink = Colour::rgb(50, 36, 30);
  b.circle({head.x - r * 0.36f, head.y + r * 0.05f}, r * 0.12f, ink);
  b.circle({head.x + r * 0.36f, head.y + r * 0.05f}, r * 0.12f, ink);
  b.circle({head.x - r * 0.32f, head.y + r * 0.01f}, r * 0.04f, Colour::white());
  b.circle({head.x + r * 0.4f, head.y + r * 0.01f}, r * 0.04f, Colour::white());
  b.arc({head.x, head.y + r * 0.22f}, r * 0.34f, r * 0.1f, 215, 325, ink);  // a smile
  const Colour cheek = withAlpha(Colour::rgb(240, 110, 110), 0.35f);
  b.soft({head.x - r * 0.72f, head.y + r * 0.28f, r * 0.3f, r * 0.2f}, r * 0.1f, r * 0.14f, cheek);
  b.soft({head.x + r * 0.42f, head.y + r * 0.28f, r * 0.3f, r * 0.2f}, r * 0.1f, r * 0.14f, cheek);
}

void hairBehind(Brush& b, Vec2 head, float r, int seat, const Person& p) {
  switch (seat) {
    case 1:  // long hair falls to the shoulders
      b.fill({head.x - r * 1.12f, head.y - r * 0.4f, r * 2.24f, r * 1.9f}, r * 0.7f, p.hair);
      b.circle({head.x, head.y - r * 0.08f}, r * 1.12f, p.hair);
      break;
    case 3:  // a bun on top
      b.circle({head.x, head.y - r * 1.12f}, r * 0.42f, p.hair);
      b.circle({head.x, head.y - r * 0.1f}, r * 1.06f, p.hair);
      break;
    case 0:
      b.circle({head.x, head.y - r * 0.14f}, r * 1.06f, p.hair);
      break;
    default:
      break;
  }
}

void hairFront(Brush& b, Vec2 head, float r, int seat, const Person& p) {
  switch (seat) {
    case 0:  // short hair with a side fringe
      b.polygon({{head.x - r * 1.02f, head.y - r * 0.1f},
                 {head.x - r * 0.8f, head.y - r * 0.78f},
                 {head.x, head.y - r * 1.12f},
                 {head.x + r * 0.82f, head.y - r * 0.76f},
                 {head.x + r * 1.02f, head.y - r * 0.12f},
                 {head.x + r * 0.7f, head.y - r * 0.42f},
                 {head.x - r * 0.2f, head.y - r * 0.5f},
                 {head.x - r * 0.8f, head.y - r * 0.3f}},
                p.hair);
      break;
    case 1:
    case 3:  // a fringe parted in the middle
      b.polygon({{head.x - r * 1.0f, head.y - r * 0.05f},
                 {head.x - r * 0.7f, head.y - r * 0.82f},
                 {head.x, head.y - r * 1.06f},
                 {head.x + r * 0.7f, head.y - r * 0.82f},
                 {head.x + r * 1.0f, head.y - r * 0.05f},
                 {head.x + r * 0.55f, head.y - r * 0.5f},
                 {head.x, head.y - r * 0.62f},
                 {head.x - r * 0.55f, head.y - r * 0.5f}},
                p.hair);
      break;
    case 2: {  // a conical straw hat over dark hair
      b.fill({head.x - r * 0.98f, head.y - r * 0.72f, r * 1.96f, r * 0.36f}, r * 0.16f, p.hair);
      const Colour straw = Colour::rgb(236, 206, 128), strawDark = Colour::rgb(186, 148, 72);
      const Vec2 tip{head.x, head.y - r * 1.9f};
      const float brimY = head.y - r * 0.42f, brimHalf = r * 1.7f;
      b.polygon({tip, {head.x + brimHalf, brimY}, {head.x - brimHalf, brimY}}, strawDark);
      b.polygon({{tip.x, tip.y + r * 0.08f},
                 {head.x + brimHalf * 0.92f, brimY - r * 0.06f},
                 {head.x - brimHalf * 0.92f, brimY - r * 0.06f}},
                straw);
      for (int i = 1; i <= 3; ++i) {  // the rings of the weave
        const float t = i / 4.0f;
        const float y = tip.y + (brimY - tip.y) * t, half = brimHalf * t * 0.9f;
        b.line({head.x - half, y}, {head.x + half, y}, r * 0.05f, withAlpha(strawDark, 0.7f));
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

void avatar(Painter& painter, int seat) {
  seat = std::clamp(seat, 0, 3);
  const Person& p = kPeople[seat];
  Brush b(painter, kAvatarSize);
  b.clear(Colour::clear());
  const Vec2 c{kAvatarSize.x / 2, kAvatarSize.y / 2};
  const float disc = kAvatarSize.x / 2 - 4;
  b.circle(c, disc + 3.5f, theme::kGoldLight);
  b.circleGradient(c, disc + 2, theme::kGold, theme::kGoldDeep);
  b.circleGradient(c, disc, p.discTop, p.discBottom);

  const float r = disc * 0.36f;
  const Vec2 head{c.x, c.y - disc * 0.1f};
  hairBehind(b, head, r, seat, p);
  b.polygon(shoulders(c, disc, disc * 0.68f, head.y + r * 1.05f), p.shirt);
  b.fill({head.x - r * 0.3f, head.y + r * 0.7f, r * 0.6f, r * 0.5f}, r * 0.2f, p.skin);  // neck
  face(b, head, r, p);
  hairFront(b, head, r, seat, p);
  b.gradient({c.x - disc * 0.7f, c.y - disc * 0.96f, disc * 1.4f, disc * 0.6f}, disc * 0.3f,
             withAlpha(Colour::white(), 0.22f), withAlpha(Colour::white(), 0.0f));
}

}  // namespace gui::paint
