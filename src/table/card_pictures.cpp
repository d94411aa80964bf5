#include "table/card_pictures.h"

#include <array>
#include <vector>

#include "base/log.h"
#include "rules/tl_utils.h"

namespace {

// Everything below is laid out on a 200x280 card and scaled to the painter's actual size.
constexpr float kDesignWidth = 200;
constexpr float kDesignHeight = 280;
constexpr float kCornerRadius = 16;

constexpr Colour kCardWhite = Colour::rgb(253, 253, 250);
constexpr Colour kCardEdge = Colour::rgb(160, 166, 176);
constexpr Colour kRed = Colour::rgb(200, 24, 44);
constexpr Colour kBlack = Colour::rgb(28, 28, 34);
constexpr Colour kGreen = Colour::rgb(16, 128, 52);
constexpr Colour kBlue = Colour::rgb(20, 84, 196);
constexpr Colour kBackField = Colour::rgb(22, 50, 116);
constexpr Colour kBackPattern = Colour::rgb(52, 90, 166);
constexpr Colour kBackLine = Colour::rgb(236, 240, 250);

// Suit signs in suit order (card id % 4): spades, clubs, diamonds, hearts.
constexpr std::array<const char*, 4> kSuitSigns = {"\u2660", "\u2663", "\u2666", "\u2665"};
// Corner rank texts by rank index (card id / 4).
constexpr std::array<const char*, 13> kRankTexts = {"3",  "4", "5", "6", "7", "8", "9",
                                                    "10", "J", "Q", "K", "A", "2"};

// A pip's place on the pip grid: column 0 (left) to 1 (right), row 0 (top) to 1 (bottom).
struct Pip {
  float column, row;
};

// The usual pip layouts, by the number on the card.
std::vector<Pip> pipLayout(int count) {
  constexpr float third = 1.0f / 3, sixth = 1.0f / 6;
  const std::vector<Pip> sixPips = {{0, 0}, {1, 0}, {0, 0.5f}, {1, 0.5f}, {0, 1}, {1, 1}};
  const std::vector<Pip> eightSides = {{0, 0},         {1, 0},         {0, third}, {1, third},
                                       {0, 2 * third}, {1, 2 * third}, {0, 1},     {1, 1}};
  std::vector<Pip> pips;
  switch (count) {
    case 2:
      return {{0.5f, 0}, {0.5f, 1}};
    case 3:
      return {{0.5f, 0}, {0.5f, 0.5f}, {0.5f, 1}};
    case 4:
      return {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    case 5:
      return {{0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 1}, {1, 1}};
    case 6:
      return sixPips;
    case 7:
      pips = sixPips;
      pips.push_back({0.5f, 0.25f});
      return pips;
    case 8:
      pips = sixPips;
      pips.push_back({0.5f, 0.25f});
      pips.push_back({0.5f, 0.75f});
      return pips;
    case 9:
      pips = eightSides;
      pips.push_back({0.5f, 0.5f});
      return pips;
    case 10:
      pips = eightSides;
      pips.push_back({0.5f, sixth});
      pips.push_back({0.5f, 1 - sixth});
      return pips;
    default:
      return {};
  }
}

// The painter in the card's design units.
class CardBrush {
 public:
  explicit CardBrush(Painter& painter)
      : p_(painter), sx_(painter.width() / kDesignWidth), sy_(painter.height() / kDesignHeight) {}

  RectF rect(float x, float y, float w, float h) const {
    return {x * sx_, y * sy_, w * sx_, h * sy_};
  }
  Vec2 at(float x, float y) const { return {x * sx_, y * sy_}; }
  float len(float v) const { return v * std::min(sx_, sy_); }

  void roundedRect(float x, float y, float w, float h, float r, Colour c) {
    p_.fillRoundedRect(rect(x, y, w, h), len(r), c);
  }
  void stroke(float x, float y, float w, float h, float r, float line, Colour c) {
    p_.strokeRoundedRect(rect(x, y, w, h), len(r), len(line), c);
  }
  void circle(float x, float y, float r, Colour c) { p_.fillCircle(at(x, y), len(r), c); }
  void text(const char* utf8, float x, float y, float size, Colour c, bool bold = false,
            bool upsideDown = false) {
    p_.text(utf8, at(x, y), len(size), c, bold, upsideDown);
  }
  // The same mark at (x, y) and, turned half a turn, at the point opposite it.
  void pairedText(const char* utf8, float x, float y, float size, Colour c, bool bold = false) {
    text(utf8, x, y, size, c, bold, false);
    text(utf8, kDesignWidth - x, kDesignHeight - y, size, c, bold, true);
  }

 private:
  Painter& p_;
  float sx_, sy_;
};

void paintBlankCard(CardBrush& brush) {
  brush.roundedRect(1, 1, kDesignWidth - 2, kDesignHeight - 2, kCornerRadius, kCardWhite);
  brush.stroke(1, 1, kDesignWidth - 2, kDesignHeight - 2, kCornerRadius, 2, kCardEdge);
}

void paintPips(CardBrush& brush, int count, const char* suit, Colour colour) {
  // The pip grid: columns at x 66..134, rows at y 52..228.
  constexpr float left = 66, right = 134, top = 52, bottom = 228, pipSize = 50;
  for (const Pip& pip : pipLayout(count)) {
    const float x = left + pip.column * (right - left);
    const float y = top + pip.row * (bottom - top);
    brush.text(suit, x, y, pipSize, colour, false, pip.row > 0.5f);
  }
}

// The ink of a suit's marks, and the light tint behind a court card's letter.
struct SuitInk {
  Colour ink;
  Colour tint;
};

SuitInk inkOf(int suit, CardFaces faces) {
  const bool fourColour = faces == CardFaces::FourColour;
  switch (suit) {
    case 1:
      if (fourColour) return {kGreen, Colour::rgb(232, 245, 235)};
      break;
    case 2:
      if (fourColour) return {kBlue, Colour::rgb(233, 239, 252)};
      return {kRed, Colour::rgb(252, 236, 236)};
    case 3:
      return {kRed, Colour::rgb(252, 236, 236)};
    default:
      break;
  }
  return {kBlack, Colour::rgb(234, 238, 245)};
}

void paintFaceFrame(CardBrush& brush, const char* letter, const char* suit, SuitInk ink) {
  constexpr float x = 56, y = 40, w = 88, h = 200;
  const Colour colour = ink.ink;
  brush.roundedRect(x, y, w, h, 10, ink.tint);
  brush.stroke(x, y, w, h, 10, 3, colour);
  brush.stroke(x + 6, y + 6, w - 12, h - 12, 6, 1.2f, Colour{colour.r, colour.g, colour.b, 0.55f});
  brush.text(letter, kDesignWidth / 2, kDesignHeight / 2, 100, colour, true);
  brush.pairedText(suit, x + 20, y + 24, 26, colour);
}

}  // namespace

std::string cardPicturePath(int card) { return "Card/" + TLUtils::convertCardToString(card); }

bool differsInFourColours(int card) { return card % 4 == 1 || card % 4 == 2; }

std::string cardPicturePath(int card, CardFaces faces) {
  if (faces == CardFaces::FourColour && differsInFourColours(card))
    return std::string(kFourColourPrefix) + TLUtils::convertCardToString(card);
  return cardPicturePath(card);
}

void paintCardFace(Painter& painter, int card, CardFaces faces) {
  painter.clear(Colour::clear());
  CardBrush brush(painter);
  paintBlankCard(brush);
  if (card < 0 || card > 51) return;

  const int rank = card / 4;
  const int suitIndex = card % 4;
  const SuitInk ink = inkOf(suitIndex, faces);
  const Colour colour = ink.ink;
  const char* suit = kSuitSigns[static_cast<std::size_t>(suitIndex)];
  const char* rankText = kRankTexts[static_cast<std::size_t>(rank)];

  // Corner index; a ten is set a little smaller so its two digits keep clear of the edge.
  const bool ten = rank == 7;
  brush.pairedText(rankText, 26, 34, ten ? 34 : 40, colour, true);
  brush.pairedText(suit, 26, 72, 32, colour);

  if (rank == 11) {
    brush.text(suit, kDesignWidth / 2, kDesignHeight / 2, 140, colour);  // ace
  } else if (rank >= 8 && rank <= 10) {
    paintFaceFrame(brush, rankText, suit, ink);  // J, Q, K
  } else {
    paintPips(brush, rank == 12 ? 2 : rank + 3, suit, colour);  // 2, and 3 to 10
  }
}

void paintCardBack(Painter& painter) {
  painter.clear(Colour::clear());
  CardBrush brush(painter);
  paintBlankCard(brush);

  constexpr float inset = 10, fieldW = kDesignWidth - 2 * inset, fieldH = kDesignHeight - 2 * inset;
  brush.roundedRect(inset, inset, fieldW, fieldH, 9, kBackField);

  // A lattice of dots, every other row shifted by half a step, kept clear of the field's edge.
  constexpr float step = 14, dot = 3.4f;
  for (int row = 0;; ++row) {
    const float y = inset + 10 + row * step / 2;
    if (y > kDesignHeight - inset - 10) break;
    for (float x = inset + 10 + (row % 2 ? step / 2 : 0); x <= kDesignWidth - inset - 10;
         x += step) {
      brush.circle(x, y, dot, kBackPattern);
    }
  }

  brush.stroke(inset + 7, inset + 7, fieldW - 14, fieldH - 14, 6, 2, kBackLine);
  const float cx = kDesignWidth / 2, cy = kDesignHeight / 2;
  brush.circle(cx, cy, 44, kBackLine);
  brush.circle(cx, cy, 39, kBackField);
  brush.text(kSuitSigns[0], cx - 14, cy - 13, 26, kBackLine);
  brush.text(kSuitSigns[3], cx + 14, cy - 13, 26, kBackLine);
  brush.text(kSuitSigns[2], cx - 14, cy + 15, 26, kBackLine);
  brush.text(kSuitSigns[1], cx + 14, cy + 15, 26, kBackLine);
}

void addCardPictures(Sprites& sprites) {
  // The back first: the table shows it before any face.
  sprites.addDeferred(std::string(kCardBackPath), kCardPictureWidth, kCardPictureHeight,
                      [](Painter& painter) { paintCardBack(painter); });
  for (int card = 0; card < 52; ++card) {
    // The faces painted ahead are made for the sizes the back was drawn at: the table's. The
    // start screen's fan draws a few at full size, which only those few need.
    sprites.addDeferred(cardPicturePath(card), kCardPictureWidth, kCardPictureHeight,
                        [card](Painter& painter) { paintCardFace(painter, card); },
                        std::string(kCardBackPath));
  }
}

int addFourColourPictures(Sprites& sprites) {
  int failed = 0;
  for (int card = 0; card < 52; ++card) {
    if (!differsInFourColours(card)) continue;
    const std::string path = cardPicturePath(card, CardFaces::FourColour);
    if (sprites.has(path)) continue;
    const SpriteId id = sprites.add(
        path, kCardPictureWidth, kCardPictureHeight,
        [card](Painter& painter) { paintCardFace(painter, card, CardFaces::FourColour); });
    if (id == 0) ++failed;
  }
  if (failed > 0) logging::error("{} of the four-colour card pictures could not be made", failed);
  return failed;
}
