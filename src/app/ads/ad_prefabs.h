#pragma once

#include <cstdint>

class Engine;

// The house adverts as the player sees them, registered under the paths of ads/ad_screens.h:
//   "Ads/Interstitial"   a tip on the rules, with real cards, on a framed card over the dimmed
//                        game; a countdown disc where its close button appears after 3 s;
//   "Ads/RewardedVideo"  a 15 s dealing animation on the felt, a countdown ring, a skip button
//                        and a progress bar; a thank-you card and the close button at its end;
//   "Ads/SecondVideo"    the second service's look: an upright cream card with a violet header,
//                        one of the game's features animated in it;
//   "Ads/Banner"         a thin strip with a one-line tip and a small close button.
// Full-screen adverts sit on the sorting layer kAdvertLayer, which the program lists last.
inline constexpr const char* kAdvertLayer = "Advert";

// Paints the adverts' pictures and registers the builders (the GUI kit and the card pictures
// must be added first). `seed` picks the first creative of each kind.
void addAdPrefabs(Engine& engine, std::uint64_t seed);
