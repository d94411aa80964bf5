#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_services.h"
#include "ads/ad_types.h"

// The ad objects of a service that runs in this program (the local house ads, the scripted
// services of the tests), and the queue that keeps the service's promises: events wait in the
// queue until the service's frame step raises them, an event of a destroyed object is dropped,
// and the object raising an event is kept alive while its handler runs.

class AdHost;

enum class AdEventType { Loaded, FailedToLoad, Rewarded, Closed };

// What the service keeps of one ad object, whatever its kind.
class HostedAd : public std::enable_shared_from_this<HostedAd> {
 public:
  virtual ~HostedAd() = default;
  HostedAd(const HostedAd&) = delete;
  HostedAd& operator=(const HostedAd&) = delete;

  AdKind kind() const { return kind_; }
  std::uint64_t serial() const { return serial_; }
  const std::string& unitId() const { return unitId_; }
  bool destroyed() const { return destroyed_; }

  // The service's bookkeeping.
  int filledLoads = 0;    // loads that filled and were not shown since (a show takes one)
  bool showing = false;   // on screen now
  bool hidden = false;    // a banner asked to hide
  AdPosition position{};  // a banner's place

 protected:
  HostedAd(AdHost& host, AdKind kind, std::string unitId, AdEvents& events, Callback<>* rewarded);
  void askLoad(const AdRequest& request);
  void askShow();
  void askHide();
  void askDestroy();
  void setUnitId(std::string unitId) { unitId_ = std::move(unitId); }

 private:
  friend class AdHost;
  void raise(AdEventType type, const std::string& message);

  std::weak_ptr<AdHost*> host_;  // empty once the service is gone
  AdKind kind_;
  std::uint64_t serial_;
  std::string unitId_;
  AdEvents& events_;
  Callback<>* rewarded_;
  bool destroyed_ = false;
};

// What a service does when one of its ad objects is asked something. None of these may raise
// an event; they queue them.
class AdHost {
 public:
  AdHost();
  virtual ~AdHost();
  AdHost(const AdHost&) = delete;
  AdHost& operator=(const AdHost&) = delete;

  // Ad objects of the three kinds, made for this host.
  std::shared_ptr<BannerView> makeBanner(const std::string& unitId, AdPosition position);
  std::shared_ptr<InterstitialAd> makeInterstitial(const std::string& unitId);
  std::shared_ptr<RewardedVideoAd> makeRewardedVideo();

  // Queues an event of `ad` for the next `raiseQueued`.
  void queue(HostedAd& ad, AdEventType type, std::string message = {});
  // Raises the events queued before this call, in order; those that handlers queue wait for
  // the next call. An object destroyed meanwhile gets none of its events.
  void raiseQueued();
  std::size_t queuedEvents() const { return queue_.size(); }

  virtual void loadAsked(HostedAd& ad, const AdRequest& request) = 0;
  virtual void showAsked(HostedAd& ad) = 0;
  virtual void hideAsked(HostedAd& /*ad*/) {}
  virtual void destroyAsked(HostedAd& /*ad*/) {}

 protected:
  std::uint64_t nextSerial() { return ++serials_; }

 private:
  friend class HostedAd;
  struct Pending {
    std::weak_ptr<HostedAd> ad;
    AdEventType type;
    std::string message;
  };
  std::shared_ptr<AdHost*> life_;
  std::vector<Pending> queue_;
  std::vector<Pending> raising_;
  std::uint64_t serials_ = 0;
};
