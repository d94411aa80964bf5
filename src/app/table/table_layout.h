#pragma once

#include <array>

#include "engine/geometry.h"

// Where everything of the table sits on the 1280x720 canvas (origin at the centre, y up). The
// user's hand runs along the bottom, the three opponents sit right, top and left in turn
// order, the plays land in the middle and the score board keeps the top-left corner.
namespace table_layout {

// Cards: one view size everywhere. The table's centre shows plays a little smaller, the
// leftovers at half size; a deal flight grows from a small back to the size it lands at.
inline constexpr Vec2 kCardSize{100, 140};
inline constexpr float kTableCardScale = 0.9f;
inline constexpr float kLeftoverScale = 0.5f;
inline constexpr float kLeftoverSpacing = -56;  // of the unscaled views: 22 units apart
inline constexpr Vec2 kFlightCardSize{40, 56};  // x2.5 at the user's seat: the hand's size

// The hand: 13 views 75 units apart, ending 10 units short of the canvas's right edge.
inline constexpr Vec2 kHandCentre{120, -285};
inline constexpr float kHandSpacing = -25;
inline constexpr Vec2 kHandSize{1010, 150};

// The user's seat at the bottom-left; its controls above the hand's right half.
inline constexpr Vec2 kUserSeat{-508, -305};
inline constexpr Vec2 kUserStar{-402, -264};
inline constexpr Vec2 kUserPoint{0, 70};  // the floating point text, from the seat

// A seat's finishing badge lies over its avatar, a little smaller than the kit draws it.
inline constexpr Vec2 kRankOnAvatar{-78, 2};
inline constexpr float kRankScale = 0.85f;
inline constexpr float kControlsY = -150;
inline constexpr Vec2 kReplay{112, kControlsY};
inline constexpr Vec2 kPlay{308, kControlsY};
inline constexpr Vec2 kPass{480, kControlsY};
inline constexpr Vec2 kHint{-84, kControlsY};
// The sort button, left of the controls, shown while a match is played.
inline constexpr Vec2 kSort{-280, kControlsY};
inline constexpr Vec2 kUserPassMark{120, -178};

// The opponents, by seat position 1 to 3 (right, top, left). A floating point text rises over
// the open felt beside the seat.
struct OpponentPlace {
  Vec2 seat;       // the seat panel's centre
  Vec2 timer;      // the timer bar, and the passed mark in its place
  Vec2 leftovers;  // the cards left at the end
  Vec2 point;      // where a floating point text starts, from the seat
};
inline constexpr std::array<OpponentPlace, 3> kOpponents = {{
    {{508, -20}, {508, -82}, {262, -128}, {-230, 0}},
    {{0, 226}, {0, 164}, {0, 108}, {190, -40}},
    {{-508, -20}, {-508, -82}, {-262, -128}, {230, 0}},
}};

// The middle of the table.
inline constexpr Vec2 kTableCentre{0, -8};
inline constexpr Vec2 kDealPile{0, -8};
inline constexpr float kDealPileScale = 0.8f;
inline constexpr Vec2 kDealButton{0, -104};

// The top bar's buttons, by their x on the bar, and the score board.
inline constexpr float kBackX = -598;
inline constexpr float kVideoRewardX = -452;  // the video reward button, right of Back
inline constexpr Vec2 kVideoRewardSize{206, 68};
inline constexpr float kHelpX = 442;
inline constexpr float kRateX = 520;
inline constexpr float kSettingsX = 598;
inline constexpr Vec2 kScoreBoard{-480, 174};
inline constexpr float kScoreBoardScale = 0.9f;

}  // namespace table_layout
