/*
 * Lists every piece of the GUI kit and registers it with the engine's sprites. allPieces pairs
 * each resource path with a size in pixels and a callback that paints it, and addGuiKit hands
 * these to Sprites one by one. The path functions serve both sides: registration here and the
 * screens' lookups go through the same tables, so the two cannot drift apart. Those tables are
 * indexed by enum value, seat or place, so their order has to follow the declarations in kit.h.
 */
#include "app/gui/kit.h"

#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/gui/pieces.h"
#include "base/log.h"

namespace gui {

namespace {

// A row for each ButtonStyle in the enum's order; within a row, wide comes before compact.
constexpr std::array<std::array<std::string_view, 2>, 4> kButtonPaths = {{
    {"GUI/Button/PrimaryWide", "GUI/Button/PrimaryCompact"},
    {"GUI/Button/SecondaryWide", "GUI/Button/SecondaryCompact"},
    {"GUI/Button/DangerWide", "GUI/Button/DangerCompact"},
    {"GUI/Button/NeutralWide", "GUI/Button/NeutralCompact"},
}};
// The values allPieces walks through. A new enumerator needs an entry here, or its piece is never
// registered, and one at its own position in the path table below, or its path comes back empty.
constexpr std::array<IconButton, 9> kIconButtons = {
    IconButton::Back,       IconButton::Settings, IconButton::Help,
    IconButton::Rate,       IconButton::Close,    IconButton::Video,
    IconButton::Statistics, IconButton::Sound,    IconButton::SoundOff};
constexpr std::array<std::string_view, 9> kIconButtonPaths = {
    "GUI/IconButton/Back",       "GUI/IconButton/Settings", "GUI/IconButton/Help",
    "GUI/IconButton/Rate",       "GUI/IconButton/Close",    "GUI/IconButton/Video",
    "GUI/IconButton/Statistics", "GUI/IconButton/Sound",    "GUI/IconButton/SoundOff"};
constexpr std::array<Icon, 4> kIcons = {Icon::Coin, Icon::Star, Icon::CardBack, Icon::Clock};
constexpr std::array<std::string_view, 4> kIconPaths = {"Icon/Coin", "Icon/Star", "Icon/CardBack",
                                                        "Icon/Clock"};
// Indexed by seat position, 0 to 3.
constexpr std::array<std::string_view, 4> kAvatarPaths = {"Icon/Avatar0", "Icon/Avatar1",
                                                          "Icon/Avatar2", "Icon/Avatar3"};
constexpr std::array<DialogSize, 2> kDialogSizes = {DialogSize::Small, DialogSize::Large};
constexpr std::array<std::string_view, 2> kDialogPaths = {"GUI/Panel/DialogSmall",
                                                          "GUI/Panel/DialogLarge"};
constexpr std::array<std::string_view, 2> kDialogShadowPaths = {"GUI/Panel/DialogSmallShadow",
                                                                "GUI/Panel/DialogLargeShadow"};
// In DialogSize order, like the two path tables above. Both the painted pixels and the size
// screens read through dialogSize come from here.
constexpr std::array<Vec2, 2> kDialogSizesInUnits = {Vec2{540, 320}, Vec2{800, 500}};
// Indexed by finishing place, 0 for the first.
constexpr std::array<std::string_view, 4> kRankPaths = {"GUI/Rank/First", "GUI/Rank/Second",
                                                        "GUI/Rank/Third", "GUI/Rank/Last"};
constexpr std::array<Felt, 4> kFelts = {Felt::Classic, Felt::Blue, Felt::Wine, Felt::Wood};
constexpr std::array<std::string_view, 4> kFeltPaths = {"Background/Classic", "Background/Blue",
                                                        "Background/Wine", "Background/Wood"};

// Looks a path up by position; an index past the end gives an empty view instead of reading
// outside the table.
template <class Table>
std::string_view at(const Table& table, std::size_t index) {
  return index < table.size() ? table[index] : std::string_view{};
}

// How finely each kind of piece is painted, in pixels per canvas unit. A 1920x1080 screen
// shows the canvas at 1.5 times, so most pieces get 1.5; small icons get 2, as their thin
// strokes need the extra pixels. The panels (dialogs, score board, toast, turn glow) are the
// largest pieces by far and flat gradients inside a gold edge: 1.25 keeps that edge clean when
// magnified and cuts their share of the start-up time by a third.
constexpr float kFine = 1.5f;
constexpr float kIconFine = 2.0f;
constexpr float kPanelFine = 1.25f;
// Soft shadows and smooth cloths lose nothing by being painted small and stretched.
constexpr float kSoftShadow = 0.25f;
// A fifth of the 1280x720 canvas each way, so a cloth has a twenty-fifth of the canvas's pixels
// and keeps its proportions when stretched.
constexpr int kClothWidth = 256, kClothHeight = 144;
// The wood's grain runs along the planks: full height, a reduced width (see felts.cpp).
constexpr int kWoodWidth = 256, kWoodHeight = 720;

// Turns a size in canvas units into whole pixels, rounding to the nearest: the score board,
// 320x250 at 1.25, becomes 400x313 from 312.5. The path is copied into the Piece, so the view
// passed in need only last for the call.
Piece scaled(std::string_view path, Vec2 size, float scale, std::function<void(Painter&)> paint) {
  return {std::string(path), static_cast<int>(std::lround(size.x * scale)),
          static_cast<int>(std::lround(size.y * scale)), std::move(paint)};
}

}  // namespace

// Builds the list without painting anything. The callbacks run after this function has returned,
// so each lambda captures its loop variable by value; a reference would dangle by then.
std::vector<Piece> allPieces() {
  std::vector<Piece> pieces;
  const std::array<ButtonStyle, 4> styles = {ButtonStyle::Primary, ButtonStyle::Secondary,
                                             ButtonStyle::Danger, ButtonStyle::Neutral};
  for (ButtonStyle style : styles) {
    pieces.push_back(scaled(buttonPath(style, ButtonSize::Wide), kWideButtonSize, kFine,
                            [style](Painter& p) { paint::button(p, style, kWideButtonSize); }));
    pieces.push_back(scaled(buttonPath(style, ButtonSize::Compact), kCompactButtonSize, kFine,
                            [style](Painter& p) { paint::button(p, style, kCompactButtonSize); }));
  }
  for (IconButton icon : kIconButtons) {
    pieces.push_back(scaled(iconButtonPath(icon), kIconButtonSize, kFine,
                            [icon](Painter& p) { paint::iconButton(p, icon); }));
  }
  for (Icon icon : kIcons) {
    // The card back is the one icon that is not square: 30x42 units become 60x84 pixels, the
    // others 96x96. paint::icon picks its size by the same test, and the two have to agree or the
    // picture is distorted.
    pieces.push_back(scaled(iconPath(icon), icon == Icon::CardBack ? kCardBackIconSize : kIconSize,
                            kIconFine, [icon](Painter& p) { paint::icon(p, icon); }));
  }
  for (int seat = 0; seat < 4; ++seat) {
    pieces.push_back(scaled(avatarPath(seat), kAvatarSize, kFine,
                            [seat](Painter& p) { paint::avatar(p, seat); }));
  }
  for (DialogSize size : kDialogSizes) {
    pieces.push_back(scaled(dialogPath(size), dialogSize(size), kPanelFine,
                            [size](Painter& p) { paint::dialog(p, size); }));
    // The spread is added on both sides, hence the 2: a small dialog's shadow is 540 + 56 by 320 +
    // 56 units, painted at a quarter as 149x94 pixels.
    const Vec2 shadow = dialogSize(size) + Vec2{2, 2} * kDialogShadowSpread;
    pieces.push_back(scaled(dialogShadowPath(size), shadow, kSoftShadow,
                            [size](Painter& p) { paint::dialogShadow(p, size); }));
  }
  pieces.push_back(scaled(kSeatPanelPath, kSeatPanelSize, kFine, paint::seatPanel));
  pieces.push_back(scaled(kToastPath, kToastSize, kPanelFine, paint::toast));
  // Given directly in pixels, not through scaled: a tiny picture of the canvas's 16:9 shape, to be
  // stretched over all of it.
  pieces.push_back({std::string(kOverlayPath), 16, 9, paint::overlay});
  // Only 8 units of the bar's 1280 are painted, at full height. Stretching makes them 160 times
  // wider, so the painting must not rely on detail along its width.
  pieces.push_back(scaled(kTopBarPath, {8, kTopBarSize.y}, kFine, paint::topBar));
  pieces.push_back(scaled(kPillPath, kPillSize, kFine, paint::pill));
  pieces.push_back(scaled(kSelectedFramePath, kSelectedFrameSize, kFine, paint::selectedFrame));
  pieces.push_back(scaled(kScoreBoardPath, kScoreBoardSize, kPanelFine, paint::scoreBoard));
  pieces.push_back(scaled(kMenuPanelPath, kMenuPanelSize, kPanelFine, paint::menuPanel));
  pieces.push_back(scaled(kDayTilePath, kDayTileSize, kFine, paint::dayTile));
  // The same size as the plain tile, since it is laid exactly over it.
  pieces.push_back(scaled(kDayTileLitPath, kDayTileSize, kFine, paint::dayTileLit));
  pieces.push_back(scaled(kTurnGlowPath, kTurnGlowSize, kPanelFine, paint::turnGlow));
  pieces.push_back(scaled(kTimerTrackPath, kTimerSize, kFine, paint::timerTrack));
  pieces.push_back(scaled(kTimerFillPath, kTimerSize, kFine, paint::timerFill));
  // The marks that carry words, once in each language.
  for (Language language : kLanguages) {
    // The language is part of both the path and the callback, so each language has its own sprite.
    // A lookup has to go through localizedPath as well.
    pieces.push_back(scaled(texts::localizedPath(kPassedMarkPath, language), kPassedMarkSize, kFine,
                            [language](Painter& p) { paint::passedMark(p, language); }));
    pieces.push_back(scaled(texts::localizedPath(kCaughtMarkPath, language), kCaughtMarkSize, kFine,
                            [language](Painter& p) { paint::caughtMark(p, language); }));
    for (int place = 0; place < 4; ++place) {
      pieces.push_back(
          scaled(texts::localizedPath(rankBadgePath(place), language), kRankBadgeSize, kFine,
                 [place, language](Painter& p) { paint::rankBadge(p, place, language); }));
    }
  }
  pieces.push_back(scaled(kToggleTrackPath, kToggleTrackSize, kIconFine, paint::toggleTrack));
  pieces.push_back(scaled(kToggleKnobPath, kToggleKnobSize, kIconFine, paint::toggleKnob));
  for (Felt felt : kFelts) {
    auto paintFelt = [felt](Painter& p) { paint::felt(p, felt); };
    // The callback is the same for every felt; only the pixel size differs, and the felt painters
    // take their measurements from the painter they are given.
    if (felt == Felt::Wood) {
      pieces.push_back({std::string(feltPath(felt)), kWoodWidth, kWoodHeight, paintFelt});
    } else {
      pieces.push_back({std::string(feltPath(felt)), kClothWidth, kClothHeight, paintFelt});
    }
  }
  return pieces;
}

// Unlike the other lookups this one wraps a style outside the enum round to a valid row, so it
// never returns an empty path. Any size other than Wide counts as Compact.
std::string_view buttonPath(ButtonStyle style, ButtonSize size) {
  const auto& bySize = kButtonPaths[static_cast<std::size_t>(style) % kButtonPaths.size()];
  return bySize[size == ButtonSize::Wide ? 0 : 1];
}
std::string_view iconButtonPath(IconButton icon) {
  return at(kIconButtonPaths, static_cast<std::size_t>(icon));
}
std::string_view iconPath(Icon icon) { return at(kIconPaths, static_cast<std::size_t>(icon)); }
// A negative seat is turned away before the cast to an unsigned index; one above 3 gets an empty
// path from `at`.
std::string_view avatarPath(int seat) {
  return seat < 0 ? std::string_view{} : at(kAvatarPaths, static_cast<std::size_t>(seat));
}
std::string_view dialogPath(DialogSize size) {
  return at(kDialogPaths, static_cast<std::size_t>(size));
}
std::string_view dialogShadowPath(DialogSize size) {
  return at(kDialogShadowPaths, static_cast<std::size_t>(size));
}
// A value outside the enum gives a default Vec2, as the path lookups give an empty path.
Vec2 dialogSize(DialogSize size) {
  const auto index = static_cast<std::size_t>(size);
  return index < kDialogSizesInUnits.size() ? kDialogSizesInUnits[index] : Vec2{};
}
std::string_view rankBadgePath(int place) {
  return place < 0 ? std::string_view{} : at(kRankPaths, static_cast<std::size_t>(place));
}
std::string_view feltPath(Felt felt) { return at(kFeltPaths, static_cast<std::size_t>(felt)); }

// Any negative row means the column heads: 46 + 32 / 2 = 62. Row 0 is centred at 46 + 32 + 20 = 98
// and row 3 at 218. There is no upper check: row 4 would give 258, below the board's 250.
float scoreBoardRowCentreY(int row) {
  if (row < 0) return kScoreBoardTitleBand + kScoreBoardHeadRow / 2;
  return kScoreBoardTitleBand + kScoreBoardHeadRow + (row + 0.5f) * kScoreBoardRow;
}

void addGuiKit(Sprites& sprites) {
  std::vector<Piece> pieces = allPieces();
  for (Piece& piece : pieces) {
    // The callback is moved out, but the emptied Piece stays in the vector, so the count logged
    // below is still the full one.
    sprites.addKept(std::string(piece.path), piece.width, piece.height, std::move(piece.paint));
  }
  logging::info("GUI kit: {} pieces, each painted when first drawn", pieces.size());
}

}  // namespace gui
