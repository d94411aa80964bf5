#pragma once

#include <string_view>

#include "engine/geometry.h"

class Sprites;

// The house adverts' own pictures, each at its canvas size below and 1.5 times finer, painted
// when an advert showing them is built (they use the GUI kit's pieces too).
namespace adart {

// The interstitial's card: the panel with its soft shadow, a spotlight on the left half where
// the cards are laid, and a ribbon "MẸO HAY" in its top-left corner.
inline constexpr std::string_view kTipPanelPath = "Ads/Panel/Tip";
inline constexpr Vec2 kTipPanelSize{1000, 560};
inline constexpr float kTipPanelShadow = 24;  // the sprite is this much larger on every side
// The "Quảng cáo" badge every advert carries.
inline constexpr std::string_view kBadgePath = "Ads/Badge";
inline constexpr Vec2 kBadgeSize{116, 28};
// The dark disc that counts down to the interstitial's close button.
inline constexpr std::string_view kDiscPath = "Ads/Disc";
inline constexpr Vec2 kDiscSize{60, 60};
// The main video's countdown ring.
inline constexpr std::string_view kRingPath = "Ads/Ring";
inline constexpr Vec2 kRingSize{84, 84};
// The frame around the main video's stage (transparent inside).
inline constexpr std::string_view kStageFramePath = "Ads/Stage/Frame";
inline constexpr Vec2 kStageSize{1040, 585};
// The second service's upright video card: cream, with a violet header band.
inline constexpr std::string_view kSecondPanelPath = "Ads/Panel/Second";
inline constexpr Vec2 kSecondPanelSize{440, 660};
inline constexpr float kSecondHeader = 60;
// The pink pill of the second video's countdown.
inline constexpr std::string_view kPillPath = "Ads/Pill";
inline constexpr Vec2 kPillSize{64, 34};
// A day's tile of the daily-streak art.
inline constexpr std::string_view kGiftTilePath = "Ads/Gift";
inline constexpr Vec2 kGiftTileSize{84, 96};
// The banner strip across the screen.
inline constexpr std::string_view kBannerPath = "Ads/Banner";
inline constexpr Vec2 kBannerSize{1280, 56};

// The second service's colours.
inline constexpr Colour kViolet = Colour::rgb(112, 52, 196);
inline constexpr Colour kVioletDeep = Colour::rgb(58, 22, 110);
inline constexpr Colour kCream = Colour::rgb(252, 248, 240);
inline constexpr Colour kInk = Colour::rgb(44, 30, 70);
inline constexpr Colour kPink = Colour::rgb(236, 72, 150);

// Registers every picture, to be painted on demand (Sprites::addOnDemand).
void addAdPictures(Sprites& sprites);

}  // namespace adart
