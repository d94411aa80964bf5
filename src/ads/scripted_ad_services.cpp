/*
 * Records what is asked of two ad services and lets a test decide how and when each request ends.
 * Loads wait in one queue per ad kind, and for full-screen adverts the latest show of each kind is
 * remembered. An answer only queues an event, which the next onFrame raises. Adverts are tracked
 * through weak pointers, so a load whose advert was dropped or destroyed is passed over. The video
 * service follows the same pattern with result callbacks instead of adverts.
 */
#include "ads/scripted_ad_services.h"

#include <algorithm>
#include <utility>

// ScriptedAdService

std::shared_ptr<BannerView> ScriptedAdService::createBanner(const std::string& unitId,
                                                            AdSize /*size*/, AdPosition position) {
  auto banner = makeBanner(unitId, position);
  made_[index(AdKind::Banner)] = std::dynamic_pointer_cast<HostedAd>(banner);
  return banner;
}

std::shared_ptr<InterstitialAd> ScriptedAdService::createInterstitial(const std::string& unitId) {
  auto interstitial = makeInterstitial(unitId);
  made_[index(AdKind::Interstitial)] = std::dynamic_pointer_cast<HostedAd>(interstitial);
  return interstitial;
}

std::shared_ptr<RewardedVideoAd> ScriptedAdService::rewardedVideo() {
  // The one video is made on the first call and owned here, so later calls return the same object.
  if (!rewardedVideo_) {
    rewardedVideo_ = makeRewardedVideo();
    made_[index(AdKind::RewardedVideo)] = std::dynamic_pointer_cast<HostedAd>(rewardedVideo_);
  }
  return rewardedVideo_;
}

void ScriptedAdService::loadAsked(HostedAd& ad, const AdRequest& /*request*/) {
  ++started_[index(ad.kind())];
  unitIds_[index(ad.kind())].push_back(ad.unitId());
  waiting_[index(ad.kind())].push_back(ad.weak_from_this());
}

int ScriptedAdService::pendingLoads(AdKind kind) const {
  const auto& waiting = waiting_[index(kind)];
  // Dead entries stay in the queue until answerLoad pops them, so its size could overcount.
  return static_cast<int>(std::count_if(waiting.begin(), waiting.end(), [](const auto& weak) {
    const auto ad = weak.lock();
    return ad && !ad->destroyed();
  }));
}

bool ScriptedAdService::answerLoad(AdKind kind, LoadAnswer answer, std::string failure) {
  auto& waiting = waiting_[index(kind)];
  while (!waiting.empty()) {
    const std::shared_ptr<HostedAd> ad = waiting.front().lock();
    waiting.pop_front();
    // A dead entry is dropped without using up the answer: with one destroyed advert ahead of a
    // live one, a single call answers the live one.
    if (!ad || ad->destroyed()) continue;
    if (answer == LoadAnswer::Fill) {
      ++ad->filledLoads;
      queue(*ad, AdEventType::Loaded);
    } else {
      queue(*ad, AdEventType::FailedToLoad, std::move(failure));
    }
    return true;
  }
  return false;
}

void ScriptedAdService::showAsked(HostedAd& ad) {
  ++shows_[index(ad.kind())];
  // A banner never enters shown_, so onScreen and endShow return false for it; bannerShown_ tracks
  // it instead.
  if (ad.kind() == AdKind::Banner) {
    bannerShown_ = true;
    return;
  }
  ad.showing = true;
  shown_[index(ad.kind())] = ad.weak_from_this();
}

bool ScriptedAdService::onScreen(AdKind kind) const {
  const auto ad = shown_[index(kind)].lock();
  return ad && ad->showing && !ad->destroyed();
}

bool ScriptedAdService::endShow(AdKind kind, bool rewarded) {
  const auto ad = shown_[index(kind)].lock();
  if (!ad || !ad->showing) return false;
  // Cleared at once rather than in the next frame, so a second endShow for the same show returns
  // false and queues nothing.
  ad->showing = false;
  if (rewarded && kind == AdKind::RewardedVideo) queue(*ad, AdEventType::Rewarded);
  queue(*ad, AdEventType::Closed);
  return true;
}

// The temporary owner ends with this call, so the pointer holds only while someone else owns the
// advert. Null when none was made or the last one is gone.
HostedAd* ScriptedAdService::latest(AdKind kind) const { return made_[index(kind)].lock().get(); }

void ScriptedAdService::raiseStrayClose(AdKind kind) {
  if (HostedAd* ad = latest(kind)) queue(*ad, AdEventType::Closed);
}

void ScriptedAdService::raiseStrayReward() {
  if (HostedAd* ad = latest(AdKind::RewardedVideo)) queue(*ad, AdEventType::Rewarded);
}

void ScriptedAdService::hideAsked(HostedAd& ad) {
  if (ad.kind() != AdKind::Banner) return;
  bannerShown_ = false;
  ++bannerHides_;
}

void ScriptedAdService::destroyAsked(HostedAd& ad) { ++destroyed_[index(ad.kind())]; }

void ScriptedAdService::onFrame(float /*dt*/) { raiseQueued(); }

// ScriptedVideoService

void ScriptedVideoService::initialize(const std::string& gameId, bool testMode) {
  ++initializations_;
  gameId_ = gameId;
  testMode_ = testMode;
}

void ScriptedVideoService::show(const std::string& placementId, Callback<ShowResult> onResult) {
  placements_.push_back(placementId);
  open_.push_back(std::move(onResult));
}

bool ScriptedVideoService::answerShow(ShowResult result) {
  if (open_.empty()) return false;
  // Kept after the pop so that answerAgain can call the same callback once more.
  lastAnswered_ = open_.front();
  open_.pop_front();
  due_.emplace_back(lastAnswered_, result);
  return true;
}

bool ScriptedVideoService::answerAgain(ShowResult result) {
  if (!lastAnswered_) return false;
  due_.emplace_back(lastAnswered_, result);
  return true;
}

void ScriptedVideoService::onFrame(float /*dt*/) {
  std::vector<std::pair<Callback<ShowResult>, ShowResult>> now;
  // Swapping first lets a callback ask for or answer another show without changing the list being
  // walked; such an answer waits for the next frame.
  now.swap(due_);
  for (const auto& [onResult, result] : now) onResult(result);
}
