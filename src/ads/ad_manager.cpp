/*
 * Loads and shows banner, interstitial and rewarded adverts through a main ad service, with a
 * second video service as the fallback for rewarded videos. One registered manager survives scene
 * changes; it requests the enabled formats on creation, and from then on the services' events
 * drive the state, the retries and the next load. A rewarded show turns its two callbacks into a
 * request that is moved from holder to holder until exactly one of them is called at the end of a
 * frame. The listener lists stand apart from that path and run only through the Invoke methods.
 */
#include "ads/ad_manager.h"

#include <algorithm>
#include <utility>

#include "base/log.h"
#include "engine/gui.h"
#include "engine/node.h"
#include "engine/scene.h"

// Creation and start

void AdManager::onCreated() {
  if (AdManager* registered = Instance(); registered != nullptr && registered != this) {
    // A second manager would load and show every advert twice: it goes before it touches the
    // services.
    logging::warning("An AdManager is registered already; the one on \"{}\" is destroyed",
                     node().name);
    node().destroy();
    return;
  }
  // Registration comes before Initialize, because onFirstFrame and onDestroyed act only for the
  // registered manager.
  instance_ = Ref<AdManager>(this);
  scene().keepAcrossScenes(node());
  Initialize();
}

void AdManager::Initialize() {
  if (services_.main == nullptr) {
    logging::error("The ad manager has no main ad service; no advert will load");
  }
  activeID = testMode ? AdTest::Android : androidID;
  if (services_.main != nullptr) request = services_.main->buildRequest();
  interstitialAdState_ = AdState::None;
  rewardedVideoState_ = AdState::None;
  // On a fresh manager neither advert object exists yet, so these two calls only set the flags;
  // the requests below start the first loads.
  AutoLoadInterstial(false);
  AutoLoadRewardedVideo(false);
  if (hasBanner) RequestBanner();
  if (hasInterstitial) RequestInterstitial();
  if (hasRewardedVideo) RequestRewardedVideo();
}

void AdManager::onFirstFrame() {
  // A duplicate turned away by onCreated must not start loads or initialise the second service.
  if (!isInstance()) return;
  // The rewarded video's state stays None while its first load is in flight, so this starts a
  // second load of it at once.
  AutoLoadInterstial(true);
  AutoLoadRewardedVideo(true);
  if (services_.second != nullptr && services_.second->isSupported()) {
    services_.second->initialize(gameServiceId, testModeService);
  }
}

void AdManager::onDestroyed() {
  // A rejected duplicate is destroyed too; without this test its end would clear the registration
  // of the manager that stays.
  if (!isInstance()) return;
  if (bannerView) bannerView->destroy();
  if (intersitialAd) intersitialAd->destroy();
  instance_ = Ref<AdManager>();
}

// Banner

void AdManager::RequestBanner() {
  // The count holds failures in a row, since a successful load sets it back to 0. Once it reaches
  // the limit, this method creates no more banners.
  if (tryLoadBannerCount >= kBannerLoadLimit || services_.main == nullptr) return;
  bannerView = services_.main->createBanner(activeID.banner, AdSize::SmartBanner, bannerPosition);
  if (!bannerView) return;
  bannerView->load(request);
  bannerView->events.onLoaded = AdCallback(*this, &AdManager::OnBannerLoaded);
  bannerView->events.onFailedToLoad =
      Callback<const std::string&>(*this, &AdManager::OnBannerFailedToLoad);
  bannerView->events.onClosed = AdCallback(*this, &AdManager::OnBannerClosed);
}

void AdManager::OnBannerLoaded() {
  tryLoadBannerCount = 0;
  setLine(bannerMessage, "OnBannerLoaded callback");
  if (hideBannerWhenLoaded) HideBanner();
}

// Only counts the failure and starts no new load, unlike the handlers of the other two formats.
void AdManager::OnBannerFailedToLoad(const std::string& failure) {
  ++tryLoadBannerCount;
  setLine(bannerMessage, failure);
}

void AdManager::OnBannerClosed() { setLine(bannerMessage, "OnBannerClosed callback"); }

void AdManager::ShowBanner() {
  if (hasBanner && bannerView) bannerView->show();
}

// Does not ask hasBanner, so a banner created earlier can still be hidden after that flag is
// turned off.
void AdManager::HideBanner() {
  if (bannerView) bannerView->hide();
}

// Interstitial

void AdManager::RequestInterstitial() {
  if (tryLoadInterstitialCount >= kInterstitialLoadLimit || services_.main == nullptr) return;
  // The old object may be the one whose event is running; the service keeps it alive until
  // that handler returns, and a destroyed object raises nothing more.
  if (intersitialAd) {
    intersitialAd->destroy();
    intersitialAd.reset();
  }
  // Loading makes ShowInterstitial and AutoLoadInterstial leave this request alone; otherwise
  // either could destroy the advert in mid-load and start over.
  interstitialAdState_ = AdState::Loading;
  setLine(interstitialMessage, "Loading interstitial");
  intersitialAd = services_.main->createInterstitial(activeID.interstitial);
  if (!intersitialAd) {
    // Back to None, so that a later ShowInterstitial may ask again. This path does not raise the
    // failure count.
    interstitialAdState_ = AdState::None;
    return;
  }
  intersitialAd->load(request);
  intersitialAd->events.onLoaded = AdCallback(*this, &AdManager::OnInterstitialLoaded);
  intersitialAd->events.onFailedToLoad =
      Callback<const std::string&>(*this, &AdManager::OnInterstitialFailedToLoad);
  intersitialAd->events.onClosed = AdCallback(*this, &AdManager::OnInterstitialClosed);
}

void AdManager::OnInterstitialLoaded() {
  tryLoadInterstitialCount = 0;
  interstitialAdState_ = AdState::Loaded;
  setLine(interstitialMessage, "OnInterstitialLoaded callback");
}

void AdManager::OnInterstitialFailedToLoad(const std::string& failure) {
  ++tryLoadInterstitialCount;
  interstitialAdState_ = AdState::None;
  setLine(interstitialMessage, failure);
  // The count was raised above, and RequestInterstitial tests it. With a limit of 3, the first two
  // failures in a row each start a new load and the third starts none.
  if (autoLoadInterstitial) RequestInterstitial();
}

// The state stays Loaded while the advert is on screen; the request made here replaces the used
// object and moves the state to Loading.
void AdManager::OnInterstitialClosed() {
  setLine(interstitialMessage, "OnInterstitialClosed callback");
  RequestInterstitial();
}

void AdManager::ShowInterstitial() {
  if (!hasInterstitial) return;
  switch (interstitialAdState_) {
    case AdState::None:
      // This call only starts a load and shows nothing. The load does not remember that a show was
      // wanted, so the caller has to ask again later.
      RequestInterstitial();
      break;
    case AdState::Loaded:
      if (intersitialAd) intersitialAd->show();
      break;
    case AdState::Loading:
      break;
  }
}

// The flag decides whether a failed load is retried. A load starts here only when an advert object
// exists in state None, as after a failed load; one that is loading or ready is kept.
void AdManager::AutoLoadInterstial(bool value) {
  autoLoadInterstitial = value;
  if (intersitialAd && interstitialAdState_ == AdState::None) RequestInterstitial();
}

// Rewarded video: loading

void AdManager::RequestRewardedVideo() {
  // The limit is tested here and in the failure handler, but not in LoadRewardedVideo, so a close
  // or a show still starts a load after the limit is reached.
  if (tryLoadVideoCount >= kRewardedVideoLoadLimit || services_.main == nullptr) return;
  // The same object is loaded again for each video, so its handlers are attached once here,
  // whereas each interstitial is a new object that needs its own.
  rewardedVideo = services_.main->rewardedVideo();
  if (!rewardedVideo) return;
  LoadRewardedVideo();
  rewardedVideo->events.onLoaded = AdCallback(*this, &AdManager::OnRewardedVideoLoaded);
  rewardedVideo->events.onFailedToLoad =
      Callback<const std::string&>(*this, &AdManager::OnRewardedVideoFailedToLoad);
  rewardedVideo->onRewarded = AdCallback(*this, &AdManager::OnRewaredVideoGetReward);
  rewardedVideo->events.onClosed = AdCallback(*this, &AdManager::OnRewardedVideoClosed);
}

void AdManager::LoadRewardedVideo() {
  // The rewarded video never uses Loading: None stands for "nothing ready" either way.
  rewardedVideoState_ = AdState::None;
  setLine(rewardedVideoMessage, "Loading rewarded video");
  if (!rewardedVideo || services_.main == nullptr) return;
  rewardedVideo->load(services_.main->buildRequest(), activeID.rewardedVideoID);
}

void AdManager::OnRewardedVideoLoaded() {
  tryLoadVideoCount = 0;
  rewardedVideoState_ = AdState::Loaded;
  setLine(rewardedVideoMessage, "OnRewardedVideoLoaded callback");
}

void AdManager::OnRewardedVideoFailedToLoad(const std::string& failure) {
  ++tryLoadVideoCount;
  rewardedVideoState_ = AdState::None;
  setLine(rewardedVideoMessage, failure);
  if (autoLoadRewardedVideo && tryLoadVideoCount < kRewardedVideoLoadLimit) LoadRewardedVideo();
}

// Only notes the reward. Payment waits for the close event, which reads this flag and then clears
// it.
void AdManager::OnRewaredVideoGetReward() {
  isRewarded = true;
  setLine(rewardedVideoMessage, "OnRewaredVideoGetReward callback");
}

void AdManager::OnRewardedVideoClosed() {
  setLine(rewardedVideoMessage, "OnRewardedVideoClosed callback");
  if (shownVideoRequest) {
    RewardRequest shown = std::move(*shownVideoRequest);
    // Moving the value out leaves the optional engaged, so it must be reset; otherwise the next
    // show would be refused as if a video were still on screen.
    shownVideoRequest.reset();
    startDelivery(std::move(shown), isRewarded);
  } else {
    logging::info("A rewarded video closed with no show of ours on screen; nothing is paid");
  }
  isRewarded = false;
  LoadRewardedVideo();
}

void AdManager::AutoLoadRewardedVideo(bool value) {
  autoLoadRewardedVideo = value;
  if (rewardedVideo && rewardedVideoState_ == AdState::None) {
    // Counts the loads started by this method alone, not those after a failure or a close; the
    // number appears as the last debug line.
    ++countautoReward;
    autoRewardedVideoMessage = std::to_string(countautoReward);
    LoadRewardedVideo();
  }
}

// Rewarded video: showing

void AdManager::ShowRewardedVideo(AdCallback success, AdCallback fail) {
  setLine(rewardedVideoMessage, "ShowRewardedVideo");
  if (!hasRewardedVideo) return;
  // Copied before the originals are moved into the request below. These copies serve only the
  // Invoke methods, and each show replaces them.
  soleSuccessCallback = success;
  soleFailCallback = fail;
  RewardRequest own{std::move(success), std::move(fail)};

  // The state remains Loaded while the main video plays, since only LoadRewardedVideo resets it,
  // so a second call made meanwhile reaches the test below.
  if (rewardedVideoState_ == AdState::Loaded && rewardedVideo) {
    if (shownVideoRequest) {
      // One video is on screen already: this request is answered now rather than taking the
      // other one's result.
      logging::warning("A rewarded video is on screen already; this request fails");
      startDelivery(std::move(own), false);
      return;
    }
    // A reward granted to an earlier video whose close was lost must not pay this one.
    isRewarded = false;
    // Stored before show(), so that a close event finds the request it must answer, however early
    // it comes.
    shownVideoRequest = std::move(own);
    rewardedVideo->show();
    return;
  }

  // Shared, so that every copy of the result callback sees the same optional: the first result
  // empties it and a later one finds nothing to pay.
  auto pending = std::make_shared<std::optional<RewardRequest>>(std::move(own));
  if (services_.second != nullptr) {
    services_.second->show(placementId,
                           Callback<ShowResult>::tied(*this, [this, pending](ShowResult result) {
                             OnSecondVideoResult(result, pending);
                           }));
  } else {
    logging::warning("No second video service; the rewarded video fails");
    OnSecondVideoResult(ShowResult::Failed, pending);
  }
  // The main video was not ready, so it is loaded again for a later call while the second service
  // answers this one.
  LoadRewardedVideo();
}

void AdManager::OnSecondVideoResult(ShowResult result, const PendingRequest& request) {
  switch (result) {
    case ShowResult::Failed:
      setLine(rewardedVideoMessage, "Video failed to show");
      break;
    case ShowResult::Skipped:
      setLine(rewardedVideoMessage, "Video was skipped - Do NOT reward the player");
      break;
    case ShowResult::Finished:
      setLine(rewardedVideoMessage, "Video completed - Offer a reward to the player");
      break;
  }
  if (!request || !*request) {
    logging::warning("A second result for one rewarded video is ignored");
    return;
  }
  RewardRequest own = std::move(**request);
  // The explicit reset marks the request as answered; a moved-from optional would still count as
  // holding one.
  request->reset();
  startDelivery(std::move(own), result == ShowResult::Finished);
}

void AdManager::startDelivery(RewardRequest request, bool success) {
  start(Deliver(std::move(request), success));
}

// Takes the request by value because the coroutine outlives its caller, and a reference would
// dangle after the wait. Waiting for the end of the frame also keeps the game's callbacks from
// running inside an ad service's event.
Sequence AdManager::Deliver(RewardRequest request, bool success) {
  co_await endOfFrame();
  // A callback whose owner is gone calls nothing.
  if (success) {
    request.success();
  } else {
    request.fail();
  }
}

// Listener lists

namespace {

void removeFrom(std::vector<Callback<>>& list, const Callback<>& callback) {
  auto found = std::find(list.begin(), list.end(), callback);
  if (found != list.end()) list.erase(found);
}

// Because of the copy, a callback removed during the run is still called in this run, and one
// added is first called in the next.
void callEach(const std::vector<Callback<>>& list) {
  const std::vector<Callback<>> snapshot = list;  // a callback may change the list
  for (const Callback<>& callback : snapshot) callback();
}

}  // namespace

void AdManager::AddSuccessCallback(AdCallback callback) {
  std::vector<AdCallback>& list = SuccessCallbacks();
  // Each callback is listed at most once, so a single removal undoes any number of additions.
  if (std::find(list.begin(), list.end(), callback) == list.end()) {
    list.push_back(std::move(callback));
  }
  logging::info("AddSuccessCallback: {} success callbacks", list.size());
}

void AdManager::RemoveSuccessCallback(const AdCallback& callback) {
  removeFrom(SuccessCallbacks(), callback);
}

void AdManager::ClearSuccessCallback() { SuccessCallbacks().clear(); }

void AdManager::InvokeSuccessCallback() {
  callEach(SuccessCallbacks());
  soleSuccessCallback();
}

void AdManager::AddFailCallback(AdCallback callback) {
  std::vector<AdCallback>& list = FailCallbacks();
  if (std::find(list.begin(), list.end(), callback) == list.end()) {
    list.push_back(std::move(callback));
  }
}

void AdManager::RemoveFailCallback(const AdCallback& callback) {
  removeFrom(FailCallbacks(), callback);
}

void AdManager::ClearFailCallback() { FailCallbacks().clear(); }

void AdManager::InvokeFailCallback() {
  callEach(FailCallbacks());
  soleFailCallback();
}

// Debug lines

void AdManager::ShowMessage(std::string text) { setLine(message, std::move(text)); }

void AdManager::setLine(std::string& line, std::string text) {
  // Logged first, because the next line moves the text away.
  logging::info("ads: {}", text);
  line = std::move(text);
}

std::vector<std::string> AdManager::debugLines() const {
  return {rewardedVideoMessage, interstitialMessage, bannerMessage, message,
          autoRewardedVideoMessage};
}

void AdManager::onGui(Gui& gui) {
  if (!hasGUIMessage) return;
  const Vec2 screen = gui.screenSize();
  const int height = static_cast<int>(screen.y);
  const int lineSize = 2 * height / 100;  // the integer division is the layout's own
  const GuiLabelStyle style{.fontSize = static_cast<float>(lineSize),
                            .colour = Colour::white(),
                            .hAlign = HAlign::Left,
                            .vAlign = VAlign::Top};
  const std::vector<std::string> lines = debugLines();
  for (std::size_t k = 0; k < lines.size(); ++k) {
    // Line tops are 2% of the screen height apart, not truncated as the font size is. At height
    // 1080 the font size is 2160 / 100 = 21, while the tops are 1047.6, 1026, 1004.4 and so on, in
    // steps of 21.6. The order of debugLines therefore sets the order on screen.
    const float top = screen.y - (static_cast<float>(k) + 1.5f) * 2.0f * screen.y / 100.0f;
    gui.label({0, top, screen.x, static_cast<float>(lineSize)}, lines[k], style);
  }
}
