#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/ad_screens.h"
#include "ads/ad_services.h"
#include "ads/hosted_ads.h"
#include "base/random.h"
#include "engine/behaviour.h"

// The house-ad services of a build with no ad network: they show the game's own creatives
// (the prefabs of ad_screens.h) and load them after a set latency with a set chance of fill,
// so every path of the ad manager can be seen in the window. Both step on the node they sit
// on, which must run while the engine is paused (a TimeScale with runsWhilePaused), since a
// full-screen advert pauses it.
//
// Interstitials are paced as a network paces them (a frequency cap): at most one fills in each
// `interstitialInterval` of play, counted from the last one shown. A load that fills inside the
// interval is answered later, when the interval is over, so the manager sees a slow load, never
// a failure that would use up its retries. Rewarded videos are never held: the player asks for
// those.
struct LocalAdConfig {
  double latency = 1.0;  // seconds a load takes
  double fill = 1.0;     // the chance that a load (or a second-service show) fills
  std::array<int, kAdKindCount> failFirst{};  // by AdKind: the first N loads of it fail
  bool secondServiceSupported = true;
  std::optional<std::uint64_t> seed{};  // none: a fresh seed every run
  double interstitialInterval = 180;    // seconds; 0: every load fills as it comes
  // With an interval: no interstitial fills before firstMatchOver(), so that a run's first
  // match is never interrupted by one.
  bool holdForFirstMatch = false;
};

// The main service: banner, interstitial and the shared rewarded video.
class LocalAdService : public Behaviour, public AdService, public AdHost {
 public:
  explicit LocalAdService(LocalAdConfig config);

  AdRequest buildRequest() override;
  std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size,
                                           AdPosition position) override;
  std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override;
  std::shared_ptr<RewardedVideoAd> rewardedVideo() override;

  int loadsStarted(AdKind kind) const { return loadsStarted_[static_cast<int>(kind)]; }
  std::size_t loadsInFlight() const { return loads_.size(); }
  const LocalAdConfig& config() const { return config_; }

  // The frequency cap. Play time is the seconds this service has stepped (adverts included).
  double playTime() const { return clock_; }
  // The game's first match has ended (settled); later calls change nothing.
  void firstMatchOver();
  // The play time from which the next interstitial may fill; none while the first match holds
  // them.
  std::optional<double> nextInterstitialFill() const;
  bool interstitialsCapped() const;
  std::size_t interstitialsHeld() const { return held_.size(); }
  // What the cap says of the next interstitial, as a debug line.
  std::string capLine() const;
  // Told the cap line whenever it changes.
  Callback<const std::string&> onCapLine;

 protected:
  void onFrame(float dt) override;
  void onDestroyed() override;

  void loadAsked(HostedAd& ad, const AdRequest& request) override;
  void showAsked(HostedAd& ad) override;
  void hideAsked(HostedAd& ad) override;
  void destroyAsked(HostedAd& ad) override;

 private:
  struct Load {
    std::weak_ptr<HostedAd> ad;
    double remaining = 0;
    bool forcedFailure = false;
    int number = 0;  // of its kind, from 1
  };
  void finish(const Load& load);
  void fill(HostedAd& ad);
  void releaseHeld();
  void showFullScreen(HostedAd& ad);
  void showBanner(HostedAd& ad);
  void screenEnded(const std::weak_ptr<HostedAd>& ad, AdEnding ending);
  void rewardEarned(const std::weak_ptr<HostedAd>& ad);

  LocalAdConfig config_;
  Random random_;
  std::vector<Load> loads_;
  std::array<int, kAdKindCount> loadsStarted_{};
  std::shared_ptr<RewardedVideoAd> rewardedVideo_;
  std::map<std::uint64_t, NodeRef> screens_;  // by ad serial: its advert or banner on screen
  double clock_ = 0;
  std::optional<double> lastInterstitialShown_;
  bool firstMatchOver_ = false;
  std::vector<std::weak_ptr<HostedAd>> held_;  // interstitials filled inside the interval
  std::string capLine_;
};

// The second service: a rewarded video of its own look, shown on demand.
class LocalVideoService : public Behaviour, public VideoAdService {
 public:
  explicit LocalVideoService(LocalAdConfig config);

  bool isSupported() const override { return config_.secondServiceSupported; }
  void initialize(const std::string& gameId, bool testMode) override;
  void show(const std::string& placementId, Callback<ShowResult> onResult) override;

  bool initialized() const { return initialized_; }
  int shows() const { return shows_; }

 protected:
  void onFrame(float dt) override;

 private:
  void answer(Callback<ShowResult> onResult, ShowResult result);

  LocalAdConfig config_;
  Random random_;
  bool initialized_ = false;
  int shows_ = 0;
  std::vector<std::pair<Callback<ShowResult>, ShowResult>> results_;
};
