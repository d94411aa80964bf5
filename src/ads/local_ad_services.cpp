/*
 * Plays both ad services inside the program, with a set delay, failures, fill rate and
 * interstitial cap. In the main service loadAsked() starts a countdown, onFrame() ends it, and
 * finish() chooses between failure, waiting for the cap and a fill. A full-screen show then spends
 * a fill and builds a prefab on the canvas, whose callbacks queue the reward and the close. The
 * second service has no load step: show() either refuses or opens a video, and the result waits
 * for onFrame(). The cap is measured on clock_, the sum of the frame steps, and screens_ maps an
 * ad's serial to its node.
 */
#include "ads/local_ad_services.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/log.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene.h"

namespace {

// The stream number gives the two services separate sequences from one seed: seed 0 yields
// Random(1) for the main service and Random(2) for the second.
Random seededRandom(const LocalAdConfig& config, std::uint64_t stream) {
  return config.seed ? Random(*config.seed * 0x9E3779B97F4A7C15ull + stream) : Random();
}

bool fills(Random& random, double fill) {
  // At either extreme the answer is fixed and no number is drawn, so the sequence does not
  // advance. A fill of 0.25 succeeds about one time in four.
  if (fill >= 1) return true;
  if (fill <= 0) return false;
  return random.range(0.0f, 1.0f) < static_cast<float>(fill);
}

// Whether a full-screen advert of either service is on screen.
bool fullScreenAdvertUp(const Scene& scene) {
  const AdScreen* screen = scene.findActive<AdScreen>();
  return screen != nullptr && !screen->ended();
}

Anchor anchorOf(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
    case AdPosition::TopLeft:
    case AdPosition::TopRight:
      return Anchor::Top;
    case AdPosition::Bottom:
    case AdPosition::BottomLeft:
    case AdPosition::BottomRight:
      return Anchor::Bottom;
    case AdPosition::Center:
      return Anchor::Centre;
  }
  return Anchor::Top;
}

}  // namespace

// LocalAdService

LocalAdService::LocalAdService(LocalAdConfig config)
    : config_(config), random_(seededRandom(config, 1)) {}

// Requests and ad objects draw from the same counter, so an ad's serial is unique as a key in
// screens_ but the serials of ads have gaps.
AdRequest LocalAdService::buildRequest() { return AdRequest{nextSerial()}; }

std::shared_ptr<BannerView> LocalAdService::createBanner(const std::string& unitId, AdSize /*size*/,
                                                         AdPosition position) {
  return makeBanner(unitId, position);
}

std::shared_ptr<InterstitialAd> LocalAdService::createInterstitial(const std::string& unitId) {
  return makeInterstitial(unitId);
}

std::shared_ptr<RewardedVideoAd> LocalAdService::rewardedVideo() {
  if (!rewardedVideo_) rewardedVideo_ = makeRewardedVideo();
  return rewardedVideo_;
}

void LocalAdService::loadAsked(HostedAd& ad, const AdRequest& request) {
  const int kind = static_cast<int>(ad.kind());
  const int number = ++loadsStarted_[kind];
  // With failFirst at 2 for a kind, its loads 1 and 2 are marked to fail and load 3 goes on to the
  // fill check. The count belongs to the kind, not to one ad object.
  const bool forced = number <= config_.failFirst[kind];
  logging::info("Local ads: {} load {} (request {}, unit \"{}\") answers in {:.1f} s",
                adKindName(ad.kind()), number, request.serial, ad.unitId(), config_.latency);
  loads_.push_back({ad.weak_from_this(), config_.latency, forced, number});
}

void LocalAdService::onFrame(float dt) {
  clock_ += dt;
  // Loads that are due, the interstitials the cap let go, then every event queued since the
  // last step (closes included).
  std::vector<Load> due;
  for (Load& load : loads_) load.remaining -= dt;
  // A load with 0.05 s left is due in a step of 0.1 s. The stable partition keeps loads that come
  // due together in the order they were asked.
  auto split = std::stable_partition(loads_.begin(), loads_.end(),
                                     [](const Load& load) { return load.remaining > 0; });
  due.assign(split, loads_.end());
  loads_.erase(split, loads_.end());
  for (const Load& load : due) finish(load);
  releaseHeld();
  // Runs after finish() and releaseHeld(), so their events go out in the same step. A load asked
  // by a handler joins loads_ and starts counting down in the next step.
  raiseQueued();
  // Compared after the handlers have run, since one of them may show an interstitial and so move
  // the next fill time.
  if (std::string line = capLine(); line != capLine_) {
    capLine_ = std::move(line);
    onCapLine(capLine_);
  }
}

void LocalAdService::finish(const Load& load) {
  const std::shared_ptr<HostedAd> ad = load.ad.lock();
  if (!ad || ad->destroyed()) return;
  // The first test that applies decides. An interstitial meets the cap only after passing the fill
  // draw, which is why releaseHeld() fills it later without drawing again.
  if (ad->unitId().empty()) {
    queue(*ad, AdEventType::FailedToLoad, "Invalid request: no ad unit id");
  } else if (load.forcedFailure) {
    queue(*ad, AdEventType::FailedToLoad,
          "Network error: " + std::string(adKindName(ad->kind())) + " load " +
              std::to_string(load.number) + " of the first " +
              std::to_string(config_.failFirst[static_cast<int>(ad->kind())]) + " set to fail");
  } else if (!fills(random_, config_.fill)) {
    queue(*ad, AdEventType::FailedToLoad, "No fill");
  } else if (ad->kind() == AdKind::Interstitial && interstitialsCapped()) {
    held_.push_back(ad);
    logging::info("Local ads: interstitial load {} filled at {:.0f} s of play and waits; {}",
                  load.number, clock_, capLine());
  } else {
    fill(*ad);
  }
}

// A banner goes up as soon as it fills unless it was asked to hide; the other kinds wait for a
// show. Repeated fills add up in filledLoads.
void LocalAdService::fill(HostedAd& ad) {
  ++ad.filledLoads;
  if (ad.kind() == AdKind::Banner && !ad.hidden) showBanner(ad);
  queue(ad, AdEventType::Loaded);
}

void LocalAdService::releaseHeld() {
  if (held_.empty() || interstitialsCapped()) return;
  std::vector<std::weak_ptr<HostedAd>> due;
  due.swap(held_);
  for (const auto& held : due) {
    const std::shared_ptr<HostedAd> ad = held.lock();
    if (!ad || ad->destroyed()) continue;
    logging::info("Local ads: the held interstitial fills at {:.0f} s of play", clock_);
    fill(*ad);
  }
}

// A one-way switch. Interstitials waiting for it are not filled here but by releaseHeld() in the
// next onFrame().
void LocalAdService::firstMatchOver() {
  if (firstMatchOver_) return;
  firstMatchOver_ = true;
  if (config_.holdForFirstMatch && config_.interstitialInterval > 0) {
    logging::info("Local ads: the first match is over; {}", capLine());
  }
}

// Gives the clock_ time from which an interstitial may fill: 0 when nothing holds it back, empty
// while the first match is awaited. Shown at 100 s with an interval of 60, the next may fill at
// 160; at 159.9 it is still capped.
std::optional<double> LocalAdService::nextInterstitialFill() const {
  if (config_.interstitialInterval <= 0) return 0.0;
  if (config_.holdForFirstMatch && !firstMatchOver_) return std::nullopt;
  return lastInterstitialShown_ ? *lastInterstitialShown_ + config_.interstitialInterval : 0.0;
}

bool LocalAdService::interstitialsCapped() const {
  const std::optional<double> next = nextInterstitialFill();
  return !next || clock_ < *next;
}

std::string LocalAdService::capLine() const {
  const double interval = config_.interstitialInterval;
  if (interval <= 0) return "Interstitials: no frequency cap";
  const std::optional<double> next = nextInterstitialFill();
  if (!next) return "Next interstitial: after the first match";
  const auto clockText = [](double seconds) {
    // Rounded up, so the text does not name a time before the real one: 159.3 becomes 160 and
    // prints as 2:40.
    const long whole = std::lround(std::ceil(seconds));
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
  };
  const std::string pace = fmt::format("one per {:g} s", interval);
  if (clock_ < *next) {
    return fmt::format("Next interstitial: from {} of play ({})", clockText(*next), pace);
  }
  return "Next interstitial: may fill now (" + pace + ")";
}

void LocalAdService::showAsked(HostedAd& ad) {
  if (ad.kind() == AdKind::Banner) {
    ad.hidden = false;
    if (ad.filledLoads > 0) showBanner(ad);
    return;
  }
  // A show that cannot go ahead still queues Closed, so the requester gets its ending. No fill is
  // spent here.
  if (ad.showing || fullScreenAdvertUp(scene())) {
    logging::warning("Local ads: a {} was asked to show over an advert on screen; it closes",
                     adKindName(ad.kind()));
    queue(ad, AdEventType::Closed);
    return;
  }
  if (ad.filledLoads <= 0) {
    logging::warning("Local ads: a {} was shown before it loaded; it closes",
                     adKindName(ad.kind()));
    queue(ad, AdEventType::Closed);
    return;
  }
  showFullScreen(ad);
}

void LocalAdService::showFullScreen(HostedAd& ad) {
  const bool video = ad.kind() == AdKind::RewardedVideo;
  AdScreen* screen = prefabs().build<AdScreen>(video ? kVideoScreenPath : kInterstitialScreenPath,
                                               engine().canvas());
  if (screen == nullptr) {
    queue(ad, AdEventType::Closed);  // the missing prefab is logged by the build
    return;
  }
  // Spent only once the screen exists, so a failed build leaves the fill in place.
  --ad.filledLoads;
  ad.showing = true;
  if (!video) {
    // The interval counts from the show, not from the load or the close.
    lastInterstitialShown_ = clock_;
    if (config_.interstitialInterval > 0) {
      logging::info("Local ads: interstitial shown at {:.0f} s of play; {}", clock_, capLine());
    }
  }
  scene().keepAcrossScenes(screen->node());
  screens_[ad.serial()] = screen->node().ref();
  // Held weakly, so an open screen does not keep alive an ad its owner has dropped; rewardEarned()
  // and screenEnded() then do nothing.
  const std::weak_ptr<HostedAd> shown = ad.weak_from_this();
  screen->onEnded = Callback<AdEnding>::tied(
      *this, [this, shown](AdEnding ending) { screenEnded(shown, ending); });
  if (auto* player = dynamic_cast<VideoScreen*>(screen)) {
    player->onWatched = Callback<>::tied(*this, [this, shown] { rewardEarned(shown); });
  }
  logging::info("Local ads: {} {} on screen", adKindName(ad.kind()), ad.serial());
}

void LocalAdService::rewardEarned(const std::weak_ptr<HostedAd>& shown) {
  // VideoScreen calls onWatched before it can be closed as watched, so Rewarded is queued ahead of
  // Closed.
  if (const auto ad = shown.lock()) queue(*ad, AdEventType::Rewarded);
}

void LocalAdService::screenEnded(const std::weak_ptr<HostedAd>& shown, AdEnding ending) {
  const auto ad = shown.lock();
  if (!ad) return;
  ad->showing = false;
  screens_.erase(ad->serial());
  logging::info("Local ads: {} {} {}", adKindName(ad->kind()), ad->serial(),
                ending == AdEnding::Watched   ? "watched and closed"
                : ending == AdEnding::Skipped ? "skipped"
                                              : "closed");
  // Skipped and watched videos both queue Closed; what tells them apart for the subscriber is
  // whether Rewarded came first.
  queue(*ad, AdEventType::Closed);
}

void LocalAdService::showBanner(HostedAd& ad) {
  NodeRef& strip = screens_[ad.serial()];
  // The strip is built on first need and afterwards only switched on again. If the build fails the
  // entry stays empty, and the next call tries again.
  if (!strip) {
    auto* banner = prefabs().build<BannerStrip>(kBannerStripPath, engine().canvas());
    if (banner == nullptr) return;
    Node& node = banner->node();
    node.rect.anchor = anchorOf(ad.position);
    node.rect.stretch = Stretch::Horizontal;
    node.localPosition = {};
    scene().keepAcrossScenes(node);
    const std::weak_ptr<HostedAd> shown = ad.weak_from_this();
    banner->onClosed = Callback<>::tied(*this, [this, shown] {
      if (const auto closed = shown.lock()) queue(*closed, AdEventType::Closed);
    });
    strip = node.ref();
  }
  strip->setActive(true);
}

void LocalAdService::hideAsked(HostedAd& ad) {
  // Recorded even when there is no strip yet, so a load that fills later does not put the banner
  // up.
  ad.hidden = true;
  if (auto found = screens_.find(ad.serial()); found != screens_.end() && found->second) {
    found->second->setActive(false);
  }
}

void LocalAdService::destroyAsked(HostedAd& ad) {
  // Its screen goes with it; it raises nothing more, so the screen's ending is not reported.
  if (auto found = screens_.find(ad.serial()); found != screens_.end()) {
    if (found->second) found->second->destroy();
    screens_.erase(found);
  }
  // Drops this ad's loads that are still counting down; the held list below also sheds entries
  // whose ad no longer exists.
  std::erase_if(loads_, [&ad](const Load& load) { return load.ad.lock().get() == &ad; });
  std::erase_if(held_, [&ad](const std::weak_ptr<HostedAd>& held) {
    const auto locked = held.lock();
    return !locked || locked.get() == &ad;
  });
}

// The adverts hang from the canvas and are kept across scenes, so the service takes them down
// itself.
void LocalAdService::onDestroyed() {
  for (auto& [serial, screen] : screens_) {
    if (screen) screen->destroy();
  }
  screens_.clear();
}

// LocalVideoService

LocalVideoService::LocalVideoService(LocalAdConfig config)
    : config_(config), random_(seededRandom(config, 2)) {}

void LocalVideoService::initialize(const std::string& gameId, bool testMode) {
  if (!isSupported()) {
    logging::warning("Local video service: not supported here; not initialised");
    return;
  }
  initialized_ = true;
  logging::info("Local video service: initialised for \"{}\"{}", gameId,
                testMode ? " in test mode" : "");
}

void LocalVideoService::show(const std::string& placementId, Callback<ShowResult> onResult) {
  ++shows_;
  if (!initialized_) {
    logging::warning("Local video service: show of \"{}\" before it was initialised", placementId);
    answer(std::move(onResult), ShowResult::Failed);
    return;
  }
  if (fullScreenAdvertUp(scene())) {
    logging::warning("Local video service: an advert is on screen already");
    answer(std::move(onResult), ShowResult::Failed);
    return;
  }
  // Comes after the refusals above, so a show they turn away uses up no random number.
  if (!fills(random_, config_.fill)) {
    logging::info("Local video service: no video to show for \"{}\"", placementId);
    answer(std::move(onResult), ShowResult::Failed);
    return;
  }
  auto* screen = prefabs().build<VideoScreen>(kSecondVideoScreenPath, engine().canvas());
  if (screen == nullptr) {
    answer(std::move(onResult), ShowResult::Failed);
    return;
  }
  scene().keepAcrossScenes(screen->node());
  // The callback is held by the screen's ending only, so a show answers once.
  screen->onEnded =
      Callback<AdEnding>::tied(*this, [this, onResult = std::move(onResult)](AdEnding ending) {
        // Anything short of Watched counts as Skipped. A screen taken away after the video played
        // out still gives Finished, because closedEnding() then returns Watched.
        answer(onResult, ending == AdEnding::Watched ? ShowResult::Finished : ShowResult::Skipped);
      });
  logging::info("Local video service: \"{}\" on screen", placementId);
}

// Refusals pass through this list too, so onResult is not called from inside show().
void LocalVideoService::answer(Callback<ShowResult> onResult, ShowResult result) {
  results_.emplace_back(std::move(onResult), result);
}

void LocalVideoService::onFrame(float /*dt*/) {
  if (results_.empty()) return;
  std::vector<std::pair<Callback<ShowResult>, ShowResult>> due;
  // Swapped out first, so a handler that calls show() again adds to a fresh list, answered in a
  // later step.
  due.swap(results_);
  for (const auto& [onResult, result] : due) {
    logging::info("Local video service: {}", showResultName(result));
    onResult(result);
  }
}
