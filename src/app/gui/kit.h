#pragma once

#include <string_view>

#include "engine/geometry.h"
#include "engine/resources.h"

// The GUI kit: every panel, button, icon, seat mark and table felt the screens are made of,
// painted by the program (there are no image files) and registered under resource paths. Each piece is painted at the size it is used on the 1280x720 canvas, finer than that
// (1.5 times, small icons twice, the large flat panels 1.25) so it stays crisp in a 1920x1080 full
// screen.
//
// How a screen uses it:
//   1. The program calls addGuiKit(engine.sprites()) once, before any scene is built.
//   2. Common widgets come ready made from app/gui/widgets.h (makeButton, makeIconButton,
//      makeDialog, makeSeatPanel, makeToggle, ...): a screen builds its layout from them.
//   3. Anything else looks its sprite up by the paths below (sprites.get(gui::kToastPath)) and
//      gives its Image the canvas size listed beside the path; colours and font sizes come
//      from app/gui/theme.h, never raw values.
// Panels are painted whole, without nine-slice stretching, at the sizes screens use: a dialog
// is Small for a message and one action (the message box, the daily reward) and Large for a
// screen of controls (settings, help); seat panels, toasts and the score board have one size.
namespace gui {

// Registers every piece, painted when a frame first draws it and kept (Sprites::addKept): the
// first frame waits only for the pieces it shows, and the pieces of screens not opened yet (a
// dialog's panel is 2.5 MB of texture), of the felts not chosen and of the language not shown
// take no memory. Painting ahead of need would hold them all from the first second on; the
// largest piece paints in a few milliseconds when its screen first opens.
void addGuiKit(Sprites& sprites);

// Buttons: four styles, each wide or compact, with room for a Vietnamese label in the kit's
// button font ("Nhận thưởng" fits a wide one, "Bỏ lượt" a compact one). One sprite a style:
// the engine's Button tints it for pressed and disabled.
enum class ButtonStyle { Primary, Secondary, Danger, Neutral };  // gold, teal, red, grey
enum class ButtonSize { Wide, Compact };
std::string_view buttonPath(ButtonStyle style, ButtonSize size);
inline constexpr Vec2 kWideButtonSize{240, 72};
inline constexpr Vec2 kCompactButtonSize{156, 60};
// The label's centre sits this far above the button's centre: the bottom lip is part of the
// sprite and the face is above it.
inline constexpr float kButtonLabelLift = 3;

// Round icon buttons on a teal disc with a gold rim (Close on red).
enum class IconButton { Back, Settings, Help, Rate, Close, Video, Statistics, Sound, SoundOff };
std::string_view iconButtonPath(IconButton icon);
inline constexpr Vec2 kIconButtonSize{68, 68};

// Icons without a button around them.
enum class Icon { Coin, Star, CardBack, Clock };
std::string_view iconPath(Icon icon);
inline constexpr Vec2 kIconSize{48, 48};
inline constexpr Vec2 kCardBackIconSize{30, 42};  // Icon::CardBack: beside an opponent's count

// One avatar per seat, index = seat position (0 is the user).
std::string_view avatarPath(int seat);
inline constexpr Vec2 kAvatarSize{88, 88};

// Panels.
enum class DialogSize { Small, Large };
std::string_view dialogPath(DialogSize size);
// The soft shadow under a dialog of that size: an Image kDialogShadowSpread larger each side,
// drawn just before the panel and kDialogShadowDrop lower.
std::string_view dialogShadowPath(DialogSize size);
Vec2 dialogSize(DialogSize size);  // 540x320, 800x500
inline constexpr float kDialogShadowSpread = 28;
inline constexpr float kDialogShadowDrop = 10;
// The title band across a dialog's top: its title label is centred in it.
inline constexpr float kDialogTitleBand = 68;

inline constexpr std::string_view kSeatPanelPath = "GUI/Panel/Seat";  // dark, translucent
inline constexpr Vec2 kSeatPanelSize{236, 92};
inline constexpr std::string_view kToastPath = "GUI/Panel/Toast";
inline constexpr Vec2 kToastSize{600, 64};
inline constexpr std::string_view kOverlayPath = "GUI/Panel/Overlay";  // dims the whole canvas
inline constexpr std::string_view kTopBarPath = "GUI/Panel/TopBar";    // across the canvas's top
inline constexpr Vec2 kTopBarSize{1280, 64};
inline constexpr std::string_view kPillPath = "GUI/Panel/Pill";  // a coin balance, a countdown
inline constexpr Vec2 kPillSize{220, 48};
// A gold frame with a glow, laid over a chosen 160x90 picture (a felt in the settings): the
// frame lies just outside the picture, which shows whole.
inline constexpr std::string_view kSelectedFramePath = "GUI/Panel/Selected";
inline constexpr Vec2 kSelectedFrameSize{184, 114};
inline constexpr Vec2 kSelectedPictureSize{160, 90};

// A dark, translucent panel edged in gold that groups a screen's main buttons on the felt.
inline constexpr std::string_view kMenuPanelPath = "GUI/Panel/Menu";
inline constexpr Vec2 kMenuPanelSize{620, 340};

// The daily reward's strip: a tile a day of the streak, and the lit tile of today laid over it.
inline constexpr std::string_view kDayTilePath = "GUI/Panel/DayTile";
inline constexpr std::string_view kDayTileLitPath = "GUI/Panel/DayTileLit";
inline constexpr Vec2 kDayTileSize{120, 132};

// The score board: a title band, a row of column heads, then one row per seat (row 0, the
// user's, is lit). Rows are counted from the top; y below is from the board's top edge.
inline constexpr std::string_view kScoreBoardPath = "GUI/Panel/ScoreBoard";
inline constexpr Vec2 kScoreBoardSize{320, 250};
inline constexpr float kScoreBoardTitleBand = 46;
inline constexpr float kScoreBoardHeadRow = 32;
inline constexpr float kScoreBoardRow = 40;
// The centre line of each column (nickname, total, points of the match), from the left edge.
inline constexpr float kScoreBoardColumns[3] = {84, 214, 282};
float scoreBoardRowCentreY(int row);  // from the board's top edge; row -1 is the column heads

// Marks of a seat.
inline constexpr std::string_view kTurnGlowPath = "GUI/Seat/TurnGlow";  // behind a seat panel
inline constexpr Vec2 kTurnGlowSize{kSeatPanelSize.x + 48, kSeatPanelSize.y + 48};
// The timer bar: the track, and over it an Image with a horizontal fill. The fill is painted
// light and takes its colour from the Image (theme::kSuccess, kWarning, kDanger as time runs).
inline constexpr std::string_view kTimerTrackPath = "GUI/Seat/TimerTrack";
inline constexpr std::string_view kTimerFillPath = "GUI/Seat/TimerFill";
inline constexpr Vec2 kTimerSize{200, 14};
inline constexpr std::string_view kPassedMarkPath = "GUI/Seat/Passed";  // "Bỏ lượt"
inline constexpr Vec2 kPassedMarkSize{132, 44};
inline constexpr std::string_view kCaughtMarkPath = "GUI/Seat/Caught";  // the red "CÓNG" stamp
inline constexpr Vec2 kCaughtMarkSize{156, 72};
inline constexpr float kCaughtMarkTilt = 12;  // degrees it looks best turned by, anticlockwise
// Finishing places 0 to 3: "Nhất" in gold, "Nhì" in silver, "Ba" in bronze, "Bét" in grey.
std::string_view rankBadgePath(int place);
inline constexpr Vec2 kRankBadgeSize{104, 112};

// The switch of the settings dialog, in the engine toggle's shape: a track painted light, to be
// coloured by its Image (theme::kToggleOn, kToggleOff), and a round knob as tall as the track
// that slides from one end to the other (its centre half its size in from the track's end).
inline constexpr std::string_view kToggleTrackPath = "GUI/Toggle/Track";
inline constexpr std::string_view kToggleKnobPath = "GUI/Toggle/Knob";
inline constexpr Vec2 kToggleTrackSize{84, 40};
inline constexpr Vec2 kToggleKnobSize{40, 40};

// Table backgrounds, in the order the settings dialog offers them; each fills the canvas.
enum class Felt { Classic, Blue, Wine, Wood };
inline constexpr int kFeltCount = 4;
std::string_view feltPath(Felt felt);

}  // namespace gui
