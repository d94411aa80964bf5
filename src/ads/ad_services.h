#pragma once

#include <memory>
#include <string>

#include "ads/ad_types.h"
#include "engine/callback.h"

// The two ad services the manager drives, as it needs them; a phone build plugs a real SDK in
// behind these, the desktop build has the local house-ad services.
//
// Rules every service keeps, which the manager relies on:
// - events are raised on the main thread from the service's own frame step, never inside
//   `load`, `show`, `hide` or `destroy`;
// - each show ends in exactly one outcome (a close; for a rewarded video a reward may come
//   before it; for the second service one result);
// - an ad object that was destroyed raises nothing more, and a handler may destroy the ad
//   object (and drop the last pointer to it) that is raising the event: the service keeps it
//   alive until the handler returns.
//
// Subscribing is setting an event's callback; the manager binds its own members, so an event
// raised after the manager is gone calls nothing.

// The events of an ad object.
struct AdEvents {
  Callback<> onLoaded;
  Callback<const std::string&> onFailedToLoad;  // with what went wrong
  Callback<> onClosed;                          // the user dismissed what was shown
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void load(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void destroy() = 0;
  AdEvents events;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void load(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void destroy() = 0;
  AdEvents events;
};

// The main service's one rewarded-video object, shared by every load.
class RewardedVideoAd {
 public:
  virtual ~RewardedVideoAd() = default;
  virtual void load(const AdRequest& request, const std::string& unitId) = 0;
  virtual void show() = 0;
  AdEvents events;
  Callback<> onRewarded;  // the video was watched far enough to pay; its close follows
};

// The main service: banner, interstitial and rewarded video.
class AdService {
 public:
  virtual ~AdService() = default;
  virtual AdRequest buildRequest() = 0;
  virtual std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size,
                                                   AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) = 0;
  virtual std::shared_ptr<RewardedVideoAd> rewardedVideo() = 0;
};

// The second service: a rewarded video shown on demand, used when the main one has none ready.
class VideoAdService {
 public:
  virtual ~VideoAdService() = default;
  virtual bool isSupported() const = 0;
  virtual void initialize(const std::string& gameId, bool testMode) = 0;
  // Shows the placement's video; `onResult` is called once, from the service's frame step.
  virtual void show(const std::string& placementId, Callback<ShowResult> onResult) = 0;
};

// The services an ad manager is made with; both must outlive it.
struct AdServices {
  AdService* main = nullptr;
  VideoAdService* second = nullptr;
};
