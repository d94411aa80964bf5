/*
 * Paints the kit's panels, bars and frames, keeping no state between calls. Apart from the flat
 * overlay, a function lays a Brush of the piece's canvas size over the painter, clears it to
 * transparent so that unpainted parts stay see-through, then works back to front: glow or body,
 * gloss, edge. Later shapes cover earlier ones, so the order of calls is part of the look. The
 * dialog and the score board share the title band and the gold edge, and each hands the band its
 * own body gradient so that the body can be restored under it.
 */
#include "app/gui/pieces.h"
#include "app/gui/theme.h"

namespace gui::paint {

using shapes::grown;
using shapes::withAlpha;

namespace {

constexpr float kDialogRadius = 22;

// A gold edge with a fainter bright line inside it, the finish of every framed panel.
void goldEdge(Brush& b, RectF r, float radius, float width) {
  b.stroke(r, radius, width, theme::kGold);
  // The radius shrinks by as much as the line moves in, which keeps the corners concentric: the
  // dialog's 22 and 3 give 19. `radius` therefore has to stay larger than `width`.
  b.stroke(grown(r, -width), radius - width, 1, withAlpha(theme::kGoldLight, 0.35f));
}

// A band across the top of `r` in the lacquer red of titles, separated from the body by a gold
// rule; the body below keeps `body`.
void titleBand(Brush& b, RectF r, float radius, float band, const LinearGradient& body) {
  // Rounded at all four corners, the red is painted `radius` taller than the band, so that its
  // lower corners curve below the rule, where the next call hides them.
  b.gradient({r.x, r.y, r.w, band + radius}, radius, theme::kBandTop, theme::kBandBottom);
  // Paints the body back over that extra red, one unit deeper to leave no seam: 23 units for the
  // dialog's radius of 22. It uses the end points of the whole body's gradient, not of this strip,
  // so the shades run on into the body below.
  b.gradient({r.x, r.y + band, r.w, radius + 1}, 0, body.from, body.to, body.fromColour,
             body.toColour);
  b.gradient({r.x + 5, r.y + 4, r.w - 10, band * 0.46f}, radius - 4,
             withAlpha(Colour::white(), 0.16f), withAlpha(Colour::white(), 0.02f));
  // Starts where the rule ends: the rule covers band - 1 to band + 1.5, and this shade the 3 units
  // after it.
  b.fill({r.x, r.y + band + 1.5f, r.w, 3}, 0, withAlpha(Colour::black(), 0.25f));
  b.fill({r.x, r.y + band - 1, r.w, 2.5f}, 0, theme::kGold);
  // A small diamond on the rule, under the title.
  const float cx = r.x + r.w / 2, cy = r.y + band + 0.25f;
  // `cy` is the middle of the 2.5 unit rule, so the diamond stands out equally above and below it;
  // it moves with the rule's offsets.
  b.polygon({{cx - 11, cy}, {cx, cy - 6}, {cx + 11, cy}, {cx, cy + 6}}, theme::kGold);
  b.polygon({{cx - 5, cy}, {cx, cy - 2.6f}, {cx + 5, cy}, {cx, cy + 2.6f}}, theme::kGoldLight);
}

LinearGradient bodyGradient(RectF r) {
  return LinearGradient::vertical(r, theme::kPanelTop, theme::kPanelBottom);
}

}  // namespace

void dialog(Painter& painter, DialogSize size) {
  const Vec2 s = dialogSize(size);
  Brush b(painter, s);
  b.clear(Colour::clear());
  const RectF r{0, 0, s.x, s.y};
  const LinearGradient body = bodyGradient(r);
  b.gradient(r, kDialogRadius, body.from, body.to, body.fromColour, body.toColour);
  titleBand(b, r, kDialogRadius, kDialogTitleBand, body);
  // The edge comes last because the band and its rule run the full width of the panel and would
  // paint over its sides.
  goldEdge(b, r, kDialogRadius, 3);
}

// The picture is larger than the panel by the spread on every side, giving the blur room.
// arrange() in message_box_prefab.cpp sizes the shadow's node by the same constant, so the dark
// shape lines up with the panel.
void dialogShadow(Painter& painter, DialogSize size) {
  const Vec2 panel = dialogSize(size);
  const float spread = kDialogShadowSpread;
  Brush b(painter, {panel.x + 2 * spread, panel.y + 2 * spread});
  b.clear(Colour::clear());
  b.soft({spread, spread, panel.x, panel.y}, kDialogRadius, spread * 1.6f,
         withAlpha(Colour::black(), 0.6f));
}

void seatPanel(Painter& painter) {
  Brush b(painter, kSeatPanelSize);
  b.clear(Colour::clear());
  const RectF r{0, 0, kSeatPanelSize.x, kSeatPanelSize.y};
  // turnGlow() in seat_marks.cpp rings this outline with its own radius of 22, so the two numbers
  // have to change together.
  const float radius = 22;
  b.gradient(r, radius, Colour::rgb(10, 22, 28, 200), Colour::rgb(4, 10, 14, 170));
  b.gradient(grown(r, -3), radius - 3, withAlpha(Colour::white(), 0.10f),
             withAlpha(Colour::white(), 0.0f));
  b.stroke(r, radius, 1.5f, withAlpha(theme::kGoldLight, 0.35f));
}

void toast(Painter& painter) {
  Brush b(painter, kToastSize);
  b.clear(Colour::clear());
  const RectF r{0, 0, kToastSize.x, kToastSize.y};
  // Half the height makes the ends full semicircles.
  const float radius = kToastSize.y / 2;
  b.gradient(r, radius, Colour::rgb(18, 38, 44, 240), Colour::rgb(6, 16, 20, 235));
  b.gradient({8, 3, r.w - 16, r.h * 0.45f}, radius - 4, withAlpha(Colour::white(), 0.13f),
             withAlpha(Colour::white(), 0.0f));
  b.stroke(r, radius, 2, theme::kGold);
}

void overlay(Painter& painter) {
  // Painted tiny and stretched over the canvas: it is one flat shade.
  painter.clear(theme::kDim);
}

void topBar(Painter& painter) {
  // The bar only changes from top to bottom, so a narrow strip stretches to the canvas width.
  const Vec2 design{8, kTopBarSize.y};
  Brush b(painter, design);
  b.clear(Colour::clear());
  b.gradient({0, 0, design.x, design.y - 4}, 0, Colour::rgb(14, 34, 40, 235),
             Colour::rgb(6, 18, 22, 215));
  // The rule fills the units from 5 to 3 above the bottom, overlapping the body's last unit so no
  // gap shows; the shadow below takes the remaining 3.
  b.fill({0, design.y - 5, design.x, 2}, 0, theme::kGold);
  b.gradient({0, design.y - 3, design.x, 3}, 0, withAlpha(Colour::black(), 0.35f),
             withAlpha(Colour::black(), 0.0f));
}

void pill(Painter& painter) {
  Brush b(painter, kPillSize);
  b.clear(Colour::clear());
  const RectF r{0, 0, kPillSize.x, kPillSize.y};
  const float radius = kPillSize.y / 2;
  b.gradient(r, radius, Colour::rgb(4, 12, 16, 200), Colour::rgb(14, 30, 36, 200));
  b.stroke(r, radius, 1.5f, withAlpha(theme::kGold, 0.8f));
}

void selectedFrame(Painter& painter) {
  Brush b(painter, kSelectedFrameSize);
  b.clear(Colour::clear());
  // Centres the selected picture's area in the larger frame. Nothing is filled inside it, so the
  // area stays transparent.
  const Vec2 margin = (kSelectedFrameSize - kSelectedPictureSize) * 0.5f;
  const RectF picture{margin.x, margin.y, kSelectedPictureSize.x, kSelectedPictureSize.y};
  for (int i = 0; i < 6; ++i) {  // a glow fading outwards from the frame
    // Rings sit 1.3 apart but are 1.8 wide, so they overlap without gaps. They run from 5.3 units
    // out at alpha 0.4 to 11.8 out at about 0.07, which the margin has to hold.
    b.stroke(grown(picture, 4 + 1.3f * (i + 1)), 8 + 1.3f * (i + 1), 1.8f,
             withAlpha(theme::kGoldLight, 0.4f * (1 - i / 6.0f)));
  }
  b.stroke(grown(picture, 4), 8, 4, theme::kGold);
  b.stroke(grown(picture, 4), 8, 1, theme::kGoldLight);
  b.stroke(grown(picture, 0.5f), 4, 1, withAlpha(theme::kGoldDeep, 0.9f));
}

void scoreBoard(Painter& painter) {
  Brush b(painter, kScoreBoardSize);
  b.clear(Colour::clear());
  const RectF r{0, 0, kScoreBoardSize.x, kScoreBoardSize.y};
  const float radius = 16;
  // Same colours as bodyGradient(), but slightly translucent.
  const LinearGradient body = LinearGradient::vertical(r, withAlpha(theme::kPanelTop, 0.94f),
                                                       withAlpha(theme::kPanelBottom, 0.94f));
  b.gradient(r, radius, body.from, body.to, body.fromColour, body.toColour);
  titleBand(b, r, radius, kScoreBoardTitleBand, body);
  const float headTop = kScoreBoardTitleBand + 3;
  b.fill({6, headTop, r.w - 12, kScoreBoardHeadRow - 4}, 6, withAlpha(theme::kPanelInset, 0.7f));
  for (int row = 0; row < 4; ++row) {
    // Rows are stacked below the band and the heading row; each line gives up 2 units above and
    // below, leaving 4 between neighbours.
    const float top = kScoreBoardTitleBand + kScoreBoardHeadRow + row * kScoreBoardRow;
    const RectF line{6, top + 2, r.w - 12, kScoreBoardRow - 4};
    // The first row gets the gold highlight, row 2 a faint white one, and rows 1 and 3 show the
    // bare body.
    if (row == 0) {
      b.fill(line, 8, withAlpha(theme::kGold, 0.16f));
      b.stroke(line, 8, 1, withAlpha(theme::kGold, 0.45f));
    } else if (row % 2 == 0) {
      b.fill(line, 8, withAlpha(Colour::white(), 0.05f));
    }
  }
  // Column rules between the nickname, the total and the match's points.
  const float rulesTop = kScoreBoardTitleBand + 8, rulesBottom = r.h - 12;
  for (float x : {kScoreBoardColumns[1] - 46, kScoreBoardColumns[2] - 30}) {
    b.fill({x, rulesTop, 1, rulesBottom - rulesTop}, 0, withAlpha(Colour::white(), 0.10f));
  }
  goldEdge(b, r, radius, 2);
}

void menuPanel(Painter& painter) {
  Brush b(painter, kMenuPanelSize);
  b.clear(Colour::clear());
  const RectF r{2, 2, kMenuPanelSize.x - 4, kMenuPanelSize.y - 4};
  const float radius = 28;
  b.gradient(r, radius, Colour::rgb(6, 18, 22, 150), Colour::rgb(2, 8, 10, 190));
  b.gradient(grown(r, -4), radius - 4, withAlpha(Colour::white(), 0.07f),
             withAlpha(Colour::white(), 0.0f));
  b.stroke(r, radius, 1.5f, withAlpha(theme::kGold, 0.55f));
  b.stroke(grown(r, -5), radius - 5, 1, withAlpha(theme::kGoldLight, 0.12f));
}

void dayTile(Painter& painter) {
  Brush b(painter, kDayTileSize);
  b.clear(Colour::clear());
  const RectF r{2, 2, kDayTileSize.x - 4, kDayTileSize.y - 4};
  const float radius = 14;
  b.gradient(r, radius, Colour::rgb(14, 34, 42), Colour::rgb(8, 22, 28));
  b.gradient(grown(r, -3), radius - 3, withAlpha(Colour::white(), 0.08f),
             withAlpha(Colour::white(), 0.0f));
  b.stroke(r, radius, 1.5f, withAlpha(theme::kGold, 0.45f));
}

void dayTileLit(Painter& painter) {
  // Today: a warm body inside a bright gold edge with a glow, so it reads from across the strip.
  Brush b(painter, kDayTileSize);
  b.clear(Colour::clear());
  // Inset by 6 where the plain tile uses 2: the widest glow ring reaches 1 + 1.1 * 4 = 5.4 units
  // out, and both tiles keep the same picture size.
  const RectF r{6, 6, kDayTileSize.x - 12, kDayTileSize.y - 12};
  const float radius = 12;
  for (int i = 0; i < 5; ++i) {
    b.stroke(grown(r, 1 + 1.1f * i), radius + 1 + 1.1f * i, 1.6f,
             withAlpha(theme::kGoldLight, 0.45f * (1 - i / 5.0f)));
  }
  // Painted after the glow, so the body covers what the rings spill inside its outline.
  b.gradient(r, radius, Colour::rgb(120, 70, 18), Colour::rgb(70, 34, 8));
  b.gradient(grown(r, -3), radius - 3, withAlpha(theme::kGoldLight, 0.30f),
             withAlpha(theme::kGoldLight, 0.0f));
  b.stroke(r, radius, 3, theme::kGold);
  b.stroke(grown(r, -3), radius - 3, 1, withAlpha(theme::kGoldLight, 0.6f));
}

}  // namespace gui::paint
