#pragma once

#include <string>

class Engine;

// "ads": the adverts' proof scene. On the felt, an "Interstitial" button, a "Video" button (a
// rewarded video) and a "Banner" button, and a panel that shows, every frame, the ad manager's
// states and how many videos paid or did not. (The shell scene has the same two buttons, with
// demos.)
inline constexpr const char* kAdsSceneName = "ads";

void addAdsScene(Engine& engine);
