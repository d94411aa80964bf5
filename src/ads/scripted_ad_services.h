#pragma once

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_services.h"
#include "ads/hosted_ads.h"
#include "engine/behaviour.h"

// Ad services a test drives by hand, for the manager's headless tests. Every load waits until
// the test answers it, every show stays "on screen" until the test ends it, and whatever they
// raise waits for their own frame step, as a real service's events would: a test answers, runs
// a frame, and sees the manager's reaction in that frame.
//
//   main.answerLoad(AdKind::Interstitial, LoadAnswer::Fail);  // raised in the next frame
//   backend.frames(1);
//   EXPECT_EQ(manager->getTryLoadInterstitialCount(), 1);

enum class LoadAnswer { Fill, Fail };

class ScriptedAdService : public Behaviour, public AdService, public AdHost {
 public:
  AdRequest buildRequest() override { return AdRequest{nextSerial()}; }
  std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size,
                                           AdPosition position) override;
  std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override;
  std::shared_ptr<RewardedVideoAd> rewardedVideo() override;

  // Loads
  int loadsStarted(AdKind kind) const { return started_[index(kind)]; }
  int pendingLoads(AdKind kind) const;
  // Answers the oldest load of `kind` still waiting; false when none waits.
  bool answerLoad(AdKind kind, LoadAnswer answer, std::string failure = "No fill");
  // The unit ids loads were asked with, in order.
  const std::vector<std::string>& unitIds(AdKind kind) const { return unitIds_[index(kind)]; }

  // Shows
  int shows(AdKind kind) const { return shows_[index(kind)]; }
  bool onScreen(AdKind kind) const;
  // Ends the show of `kind` on screen; a video is rewarded first when `rewarded`.
  bool endShow(AdKind kind, bool rewarded);
  // Events without a show, as a faulty service might send them.
  void raiseStrayClose(AdKind kind);
  void raiseStrayReward();

  // Banner
  bool bannerShown() const { return bannerShown_; }
  int bannerHides() const { return bannerHides_; }
  // Interstitial objects destroyed so far (by the manager's requests and its end).
  int destroyed(AdKind kind) const { return destroyed_[index(kind)]; }

 protected:
  void onFrame(float dt) override;

  void loadAsked(HostedAd& ad, const AdRequest& request) override;
  void showAsked(HostedAd& ad) override;
  void hideAsked(HostedAd& ad) override;
  void destroyAsked(HostedAd& ad) override;

 private:
  static int index(AdKind kind) { return static_cast<int>(kind); }
  HostedAd* latest(AdKind kind) const;

  std::array<std::deque<std::weak_ptr<HostedAd>>, kAdKindCount> waiting_;
  std::array<std::weak_ptr<HostedAd>, kAdKindCount> shown_;
  std::array<std::weak_ptr<HostedAd>, kAdKindCount> made_;
  std::array<int, kAdKindCount> started_{};
  std::array<int, kAdKindCount> shows_{};
  std::array<int, kAdKindCount> destroyed_{};
  std::array<std::vector<std::string>, kAdKindCount> unitIds_;
  std::shared_ptr<RewardedVideoAd> rewardedVideo_;
  bool bannerShown_ = false;
  int bannerHides_ = 0;
};

class ScriptedVideoService : public Behaviour, public VideoAdService {
 public:
  bool supported = true;

  bool isSupported() const override { return supported; }
  void initialize(const std::string& gameId, bool testMode) override;
  void show(const std::string& placementId, Callback<ShowResult> onResult) override;

  int initializations() const { return initializations_; }
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }
  int shows() const { return static_cast<int>(placements_.size()); }
  const std::vector<std::string>& placements() const { return placements_; }
  int unanswered() const { return static_cast<int>(open_.size()); }

  // Answers the oldest show not yet answered; raised at the next frame step. False when none.
  bool answerShow(ShowResult result);
  // Answers the last answered show again, as a faulty service might.
  bool answerAgain(ShowResult result);

 protected:
  void onFrame(float dt) override;

 private:
  int initializations_ = 0;
  std::string gameId_;
  bool testMode_ = false;
  std::vector<std::string> placements_;
  std::deque<Callback<ShowResult>> open_;
  Callback<ShowResult> lastAnswered_;
  std::vector<std::pair<Callback<ShowResult>, ShowResult>> due_;
};
