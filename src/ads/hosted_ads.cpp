/*
 * Turns calls on an ad object into requests to the service behind it, and brings the service's
 * answers back as callbacks. The ask functions check destroyed_ and that the service still exists,
 * then call the matching AdHost hook. The service answers with queue(), and its frame step calls
 * raiseQueued(), which passes events through raise() to the subscriber. Queue entries hold weak
 * pointers, so a waiting event does not keep its ad alive.
 */
#include "ads/hosted_ads.h"

#include <utility>

#include "base/log.h"

namespace {

// HostedAd keeps a reference to the events member of BannerView, which is the first base and so is
// already constructed when HostedAd is.
class HostedBanner final : public BannerView, public HostedAd {
 public:
  HostedBanner(AdHost& host, std::string unitId, AdPosition place)
      : HostedAd(host, AdKind::Banner, std::move(unitId), events, nullptr) {
    position = place;
  }
  void load(const AdRequest& request) override { askLoad(request); }
  void show() override { askShow(); }
  void hide() override { askHide(); }
  void destroy() override { askDestroy(); }
};

class HostedInterstitial final : public InterstitialAd, public HostedAd {
 public:
  HostedInterstitial(AdHost& host, std::string unitId)
      : HostedAd(host, AdKind::Interstitial, std::move(unitId), events, nullptr) {}
  void load(const AdRequest& request) override { askLoad(request); }
  void show() override { askShow(); }
  void destroy() override { askDestroy(); }
};

class HostedRewardedVideo final : public RewardedVideoAd, public HostedAd {
 public:
  explicit HostedRewardedVideo(AdHost& host)
      : HostedAd(host, AdKind::RewardedVideo, {}, events, &onRewarded) {}
  void load(const AdRequest& request, const std::string& unitId) override {
    // One object serves every load, so the id arrives with the load. It must be in place before
    // the host is asked, because LocalAdService logs it there and checks it when the load comes
    // due.
    setUnitId(unitId);
    askLoad(request);
  }
  void show() override { askShow(); }
};

}  // namespace

std::string_view adKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner:
      return "banner";
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::RewardedVideo:
      return "video";
  }
  return "?";
}

std::string_view showResultName(ShowResult result) {
  switch (result) {
    case ShowResult::Failed:
      return "failed";
    case ShowResult::Skipped:
      return "skipped";
    case ShowResult::Finished:
      return "finished";
  }
  return "?";
}

// HostedAd

HostedAd::HostedAd(AdHost& host, AdKind kind, std::string unitId, AdEvents& events,
                   Callback<>* rewarded)
    : host_(host.life_),
      kind_(kind),
      serial_(host.nextSerial()),
      unitId_(std::move(unitId)),
      events_(events),
      rewarded_(rewarded) {}

void HostedAd::askLoad(const AdRequest& request) {
  if (destroyed_) {
    logging::warning("A destroyed {} ad cannot load", adKindName(kind_));
    return;
  }
  // host_ watches the host's life_ pointer, so after the host is gone the lock fails and the call
  // does nothing.
  if (auto host = host_.lock()) (*host)->loadAsked(*this, request);
}

void HostedAd::askShow() {
  if (destroyed_) {
    logging::warning("A destroyed {} ad cannot be shown", adKindName(kind_));
    return;
  }
  if (auto host = host_.lock()) (*host)->showAsked(*this);
}

void HostedAd::askHide() {
  if (destroyed_) return;
  if (auto host = host_.lock()) (*host)->hideAsked(*this);
}

void HostedAd::askDestroy() {
  if (destroyed_) return;
  // Set before the host is told; events already queued for this ad are then skipped by
  // raiseQueued().
  destroyed_ = true;
  if (auto host = host_.lock()) (*host)->destroyAsked(*this);
}

void HostedAd::raise(AdEventType type, const std::string& message) {
  switch (type) {
    case AdEventType::Loaded:
      events_.onLoaded();
      break;
    case AdEventType::FailedToLoad:
      events_.onFailedToLoad(message);
      break;
    case AdEventType::Rewarded:
      if (rewarded_ != nullptr) (*rewarded_)();
      break;
    case AdEventType::Closed:
      events_.onClosed();
      break;
  }
}

// AdHost

AdHost::AdHost() : life_(std::make_shared<AdHost*>(this)) {}

AdHost::~AdHost() = default;

std::shared_ptr<BannerView> AdHost::makeBanner(const std::string& unitId, AdPosition position) {
  return std::make_shared<HostedBanner>(*this, unitId, position);
}

std::shared_ptr<InterstitialAd> AdHost::makeInterstitial(const std::string& unitId) {
  return std::make_shared<HostedInterstitial>(*this, unitId);
}

std::shared_ptr<RewardedVideoAd> AdHost::makeRewardedVideo() {
  return std::make_shared<HostedRewardedVideo>(*this);
}

void AdHost::queue(HostedAd& ad, AdEventType type, std::string message) {
  queue_.push_back({ad.weak_from_this(), type, std::move(message)});
}

void AdHost::raiseQueued() {
  raising_.clear();
  // The swap leaves queue_ empty for the handlers, so the vector being walked does not grow. With
  // two events queued and the first handler adding a third, this call raises two and the third
  // waits.
  raising_.swap(queue_);
  for (const Pending& pending : raising_) {
    // Held for the handler's time: it may drop the manager's last pointer to the object.
    const std::shared_ptr<HostedAd> ad = pending.ad.lock();
    // Tested for each event, since an earlier handler of the same batch may have destroyed this
    // ad.
    if (!ad || ad->destroyed()) continue;
    ad->raise(pending.type, pending.message);
  }
  raising_.clear();
}
