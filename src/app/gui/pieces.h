#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/gui/brush.h"
#include "app/gui/kit.h"
#include "engine/painter.h"
#include "shell/texts.h"

namespace gui {

// One piece of the kit: where it is registered, how many pixels it gets, how to paint it.
struct Piece {
  std::string path;
  int width, height;
  std::function<void(Painter&)> paint;
};
// Every piece, in the order addGuiKit paints them.
std::vector<Piece> allPieces();

}  // namespace gui

// How each piece of the kit is painted. Every function fills the whole painter, whatever its
// pixel size, with the piece as laid out at its canvas size (kit.h).
namespace gui::paint {

// Panels (panels.cpp)
void dialog(Painter& painter, DialogSize size);
void dialogShadow(Painter& painter, DialogSize size);
void seatPanel(Painter& painter);
void toast(Painter& painter);
void overlay(Painter& painter);
void topBar(Painter& painter);  // painted narrow: it only changes from top to bottom
void pill(Painter& painter);
void selectedFrame(Painter& painter);
void scoreBoard(Painter& painter);
void menuPanel(Painter& painter);
void dayTile(Painter& painter);
void dayTileLit(Painter& painter);

// Buttons and the switch (controls.cpp)
void button(Painter& painter, ButtonStyle style, Vec2 size);
void iconButton(Painter& painter, IconButton icon);
void toggleTrack(Painter& painter);
void toggleKnob(Painter& painter);

// Icons and the glyphs on icon buttons (icons.cpp, avatars.cpp)
void icon(Painter& painter, Icon icon);
void avatar(Painter& painter, int seat);
// The glyph of `icon` in the square of half-side `half` around `centre`, in `ink`; `ground` is
// the colour under it (holes and cut-outs are painted in it).
void glyph(Brush& brush, IconButton icon, Vec2 centre, float half, Colour ink, Colour ground);

// Marks of a seat (seat_marks.cpp)
void turnGlow(Painter& painter);
void timerTrack(Painter& painter);
void timerFill(Painter& painter);
// The marks that carry words, in `language`.
void passedMark(Painter& painter, Language language);
void caughtMark(Painter& painter, Language language);
void rankBadge(Painter& painter, int place, Language language);

// Table backgrounds (felts.cpp)
void felt(Painter& painter, Felt felt);

}  // namespace gui::paint
