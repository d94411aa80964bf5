#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_services.h"
#include "ads/ad_types.h"
#include "engine/behaviour.h"
#include "engine/callback.h"
#include "engine/sequence.h"

// The one object through which the game shows advertising: a banner, interstitials between
// screens and rewarded videos. It keeps each kind loaded ahead of time, retries failed loads a
// limited number of times, and tells the requester of a rewarded video whether it was watched
// to the end. It lives for the whole run (kept across scene loads).
//
//   AdManager& ads = node.add<AdManager>(AdServices{&mainService, &videoService});
//   ...
//   AdManager::Instance()->ShowInterstitial();
//   AdManager::Instance()->ShowRewardedVideo(Callback<>(*this, &FreeVideo::successReward), {});
//
// Settings are read when it is created: fill them in inside a prefab build or a scene batch.
// The outcome of a rewarded video is delivered at the end of the frame in which the service
// reported it, never inside the service's event. Each show delivers to the two callbacks of its
// own request, one of them once: a later request does not take an earlier one's result, and a
// stray second close pays nothing.
class AdManager : public Behaviour {
 public:
  using AdCallback = Callback<>;

  // Consecutive failed loads after which a kind stops loading by itself.
  static constexpr int kBannerLoadLimit = 2;
  static constexpr int kInterstitialLoadLimit = 2;
  static constexpr int kRewardedVideoLoadLimit = 4;

  explicit AdManager(AdServices services) : services_(services) {}

  // The registered manager, or null.
  static AdManager* Instance() { return instance_.get(); }

  // Settings
  bool testMode = false;  // use AdTest::Android instead of androidID
  bool hasGUIMessage = false;
  bool hasBanner = false;
  bool hasInterstitial = true;
  bool hasRewardedVideo = true;
  AdID androidID{"local-banner", "local-interstitial", "local-rewarded-video"};
  AdID iosID{"local-ios-banner", "local-ios-interstitial", "local-ios-rewarded-video"};
  std::string gameServiceId = "local-video-service";
  bool testModeService = false;
  std::string placementId = "rewardedVideo";
  AdPosition bannerPosition = AdPosition::Top;  // the bottom is the player's hand
  bool hideBannerWhenLoaded = false;

  // Showing
  void ShowInterstitial();
  void ShowRewardedVideo(AdCallback soleSuccessCallback, AdCallback soleFailCallback);
  void ShowBanner();
  void HideBanner();
  void ShowMessage(std::string text);

  // Automatic reloading after a failed load; writing also starts a load of a kind that has an
  // ad object in state None.
  bool AutoLoadInterstial() const { return autoLoadInterstitial; }
  void AutoLoadInterstial(bool value);
  bool AutoLoadRewardedVideo() const { return autoLoadRewardedVideo; }
  void AutoLoadRewardedVideo(bool value);

  AdState InterstitialAdState() const { return interstitialAdState_; }
  AdState RewardedVideoState() const { return rewardedVideoState_; }

  // Listener lists; the ad events never call them.
  std::vector<AdCallback>& SuccessCallbacks() { return successCallbacks; }
  std::vector<AdCallback>& FailCallbacks() { return failCallbacks; }
  void AddSuccessCallback(AdCallback callback);
  void RemoveSuccessCallback(const AdCallback& callback);
  void ClearSuccessCallback();
  void InvokeSuccessCallback();
  void AddFailCallback(AdCallback callback);
  void RemoveFailCallback(const AdCallback& callback);
  void ClearFailCallback();
  void InvokeFailCallback();

  // The working state, read by the debug lines and by tests.
  int getTryLoadBannerCount() const { return tryLoadBannerCount; }
  int getTryLoadInterstitialCount() const { return tryLoadInterstitialCount; }
  int getTryLoadVideoCount() const { return tryLoadVideoCount; }
  int getCountAutoReward() const { return countautoReward; }
  bool getIsRewarded() const { return isRewarded; }
  const AdID& getActiveID() const { return activeID; }
  // The five debug lines, bottom one first: video, interstitial, banner, free line, auto count.
  std::vector<std::string> debugLines() const;

 protected:
  void onCreated() override;
  void onFirstFrame() override;
  void onGui(Gui& gui) override;
  void onDestroyed() override;

 private:
  // The two callbacks of one rewarded-video request, carried from its show to its delivery.
  struct RewardRequest {
    AdCallback success;
    AdCallback fail;
  };

  void Initialize();
  void RequestBanner();
  void RequestInterstitial();
  void RequestRewardedVideo();
  void LoadRewardedVideo();

  // Events of the main service's ad objects.
  void OnBannerLoaded();
  void OnBannerFailedToLoad(const std::string& failure);
  void OnBannerClosed();
  void OnInterstitialLoaded();
  void OnInterstitialFailedToLoad(const std::string& failure);
  void OnInterstitialClosed();
  void OnRewardedVideoLoaded();
  void OnRewardedVideoFailedToLoad(const std::string& failure);
  void OnRewaredVideoGetReward();
  void OnRewardedVideoClosed();
  // The second service's result for the show that `request` belongs to.
  // A request answered once: the second service's callback holds it, and a second result finds it
  // spent.
  using PendingRequest = std::shared_ptr<std::optional<RewardRequest>>;
  void OnSecondVideoResult(ShowResult result, const PendingRequest& request);

  void startDelivery(RewardRequest request, bool success);
  Sequence Deliver(RewardRequest request, bool success);
  void setLine(std::string& line, std::string text);
  bool isInstance() const { return instance_.get() == this; }

  static inline Ref<AdManager> instance_;

  AdServices services_;

  // Working state
  int countautoReward = 0;
  std::string autoRewardedVideoMessage = "0";
  bool autoLoadInterstitial = false;
  bool autoLoadRewardedVideo = false;
  std::shared_ptr<BannerView> bannerView;
  std::shared_ptr<InterstitialAd> intersitialAd;
  std::shared_ptr<RewardedVideoAd> rewardedVideo;
  AdRequest request;
  AdID activeID;
  bool isRewarded = false;
  AdState interstitialAdState_ = AdState::None;
  AdState rewardedVideoState_ = AdState::None;
  int tryLoadBannerCount = 0;
  int tryLoadVideoCount = 0;
  int tryLoadInterstitialCount = 0;
  std::string message;
  std::string bannerMessage;
  std::string interstitialMessage;
  std::string rewardedVideoMessage;
  std::vector<AdCallback> successCallbacks;
  std::vector<AdCallback> failCallbacks;
  AdCallback soleSuccessCallback;  // of the last request; the invoke operations call it
  AdCallback soleFailCallback;
  // The request whose main-service video is on screen, until its close.
  std::optional<RewardRequest> shownVideoRequest;
};
