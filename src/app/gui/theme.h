#pragma once

#include "engine/geometry.h"

// The look every screen shares: one palette and one type scale. Screens name these, never raw
// colours or sizes, so the table, the dialogs and the start screen stay of one piece.
namespace theme {

// Table felts (the classic green; the other felts keep their colours to themselves).
inline constexpr Colour kFeltLight = Colour::rgb(30, 122, 68);
inline constexpr Colour kFelt = Colour::rgb(20, 98, 54);
inline constexpr Colour kFeltDark = Colour::rgb(8, 58, 32);

// Panels: a deep teal body under a lacquer-red title band, edged in gold.
inline constexpr Colour kPanelTop = Colour::rgb(30, 58, 66);
inline constexpr Colour kPanelBottom = Colour::rgb(16, 36, 44);
inline constexpr Colour kPanelInset = Colour::rgb(10, 26, 32);  // wells and tracks in a panel
inline constexpr Colour kBandTop = Colour::rgb(164, 40, 36);
inline constexpr Colour kBandBottom = Colour::rgb(112, 22, 24);
inline constexpr Colour kShade = Colour::rgb(6, 14, 18, 150);  // translucent seat panels, toasts
inline constexpr Colour kDim = Colour::rgb(0, 0, 0, 150);      // behind a modal dialog

// Gold accents.
inline constexpr Colour kGoldLight = Colour::rgb(255, 226, 140);
inline constexpr Colour kGold = Colour::rgb(236, 184, 70);
inline constexpr Colour kGoldDeep = Colour::rgb(168, 112, 28);

// Text.
inline constexpr Colour kText = Colour::rgb(252, 246, 232);             // on panels, felt, buttons
inline constexpr Colour kTextMuted = Colour::rgb(184, 202, 198);        // captions, secondary lines
inline constexpr Colour kTextDark = Colour::rgb(52, 34, 12);            // on gold and light grounds
inline constexpr Colour kTextGold = Colour::rgb(255, 214, 110);         // titles, amounts of coin
inline constexpr Colour kTextShadow = Colour::rgb(40, 20, 0, 140);      // under titles
inline constexpr Colour kButtonTextShadow = Colour::rgb(0, 0, 0, 120);  // on teal, red, grey
inline constexpr Colour kGoldButtonTextShadow = Colour::rgb(120, 52, 0, 170);  // on gold

// States.
inline constexpr Colour kSuccess = Colour::rgb(82, 196, 96);
inline constexpr Colour kWarning = Colour::rgb(250, 176, 50);
inline constexpr Colour kDanger = Colour::rgb(222, 64, 52);
inline constexpr Colour kDisabled = Colour::rgb(150, 154, 158);
// A switch's track, on and off.
inline constexpr Colour kToggleOn = Colour::rgb(70, 186, 86);
inline constexpr Colour kToggleOff = Colour::rgb(104, 112, 120);
// What a button's picture is multiplied by while it cannot be pressed: greyed, see-through.
inline constexpr Colour kDisabledTint = Colour::rgb(150, 150, 150, 170);

// Type scale, in canvas units (the 1280x720 reference canvas).
inline constexpr float kTitleSize = 34;    // dialog titles, the start screen's heading
inline constexpr float kHeadingSize = 28;  // amounts, the score board's title
inline constexpr float kBodySize = 24;     // message texts, settings rows
inline constexpr float kButtonSize = 26;   // labels of wide buttons
inline constexpr float kCompactButtonSize = 22;
inline constexpr float kCaptionSize = 18;  // names on seats, column heads
inline constexpr float kSmallSize = 15;    // card counts, fine print

}  // namespace theme
