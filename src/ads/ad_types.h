#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The values the ad manager and its services exchange.

// The main service's ad unit ids of the three kinds.
struct AdID {
  std::string banner;
  std::string interstitial;
  std::string rewardedVideoID;
  friend bool operator==(const AdID&, const AdID&) = default;
};

// Unit ids for test mode: the local services serve them like any other id, and a real service
// would be given its own test ids here.
struct AdTest {
  static inline const AdID Android{"local-test-banner", "local-test-interstitial",
                                   "local-test-rewarded-video"};
  static inline const AdID IOS{"local-test-ios-banner", "local-test-ios-interstitial",
                               "local-test-ios-rewarded-video"};
};

enum class AdState : std::int32_t { None = 0, Loading = 1, Loaded = 2 };

// The three kinds of the main service.
enum class AdKind { Banner, Interstitial, RewardedVideo };
inline constexpr int kAdKindCount = 3;
std::string_view adKindName(AdKind kind);  // "banner", "interstitial", "video"

// What one load asks for. The main service builds it; the manager only passes it on.
struct AdRequest {
  std::uint64_t serial = 0;  // numbered by the service, so a log can tell loads apart
};

// The banner's size: the full width of the screen, as tall as the service thinks fit.
enum class AdSize { SmartBanner };

// Where the banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// How a video of the second service ended.
enum class ShowResult { Failed, Skipped, Finished };
std::string_view showResultName(ShowResult result);
