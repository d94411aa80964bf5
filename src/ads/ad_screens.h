#pragma once

#include <string_view>

#include "engine/behaviour.h"
#include "engine/button.h"
#include "engine/callback.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/tweens.h"

// The behaviour of the local services' adverts on screen. How they look is the program's
// (prefab builders registered under these paths); how they work is here: the timing of the
// close and skip buttons, holding the game still underneath, and reporting the one ending.
inline constexpr std::string_view kInterstitialScreenPath = "Ads/Interstitial";
inline constexpr std::string_view kVideoScreenPath = "Ads/RewardedVideo";
inline constexpr std::string_view kSecondVideoScreenPath = "Ads/SecondVideo";
inline constexpr std::string_view kBannerStripPath = "Ads/Banner";

// How a full-screen advert left the screen.
enum class AdEnding {
  Closed,   // dismissed (an interstitial; a video closed before its end, by losing its screen)
  Skipped,  // a video's skip button
  Watched,  // a video closed after it played to its end
};

// A full-screen advert. While it is up the engine is paused, except this advert's own part of
// the tree; it takes every key, so nothing under it hears one, and Escape closes it only once
// its close button shows. Its builder gives it a backdrop that blocks the pointer.
class AdScreen : public Behaviour {
 public:
  // Hidden until the advert may be closed; its builder makes it with close() as its handler.
  Ref<Button> closeButton;
  Callback<AdEnding> onEnded;

  bool ended() const { return ended_; }
  bool canClose() const;
  // What the close button does: ends the advert when it may be closed.
  void close();

 protected:
  void onCreated() override;
  void onKey(KeyEvent& event) override;
  void onDestroyed() override;

  void end(AdEnding ending);
  virtual AdEnding closedEnding() const { return AdEnding::Closed; }
  void showCloseButton();

 private:
  void releasePause();

  bool ended_ = false;
  bool holdsPause_ = false;
  bool wasPaused_ = false;
};

// An interstitial: the close button appears after `closeAfter` seconds; until then
// `closeCountdown`, if given, says how long is left.
class InterstitialScreen : public AdScreen {
 public:
  float closeAfter = 3;
  Ref<Label> closeCountdown;

  float elapsed() const { return elapsed_; }

 protected:
  void onCreated() override;

 private:
  void mayClose();

  float elapsed_ = 0;
  TweenHandle countdown_;
};

// A rewarded video of `length` seconds: a skip button until its end (skipping pays nothing),
// then `onWatched`, the close button and `endCard` (hidden until then). `countdown` shows the
// whole seconds left and hides at the end; `progress` fills as it plays.
class VideoScreen : public AdScreen {
 public:
  float length = 15;
  Ref<Button> skipButton;  // made with skip() as its handler
  Ref<Label> countdown;
  Ref<Image> progress;
  NodeRef endCard;
  Callback<> onWatched;

  float elapsed() const { return elapsed_; }
  bool watched() const { return watched_; }
  // What the skip button does.
  void skip();

 protected:
  void onCreated() override;
  AdEnding closedEnding() const override {
    return watched_ ? AdEnding::Watched : AdEnding::Skipped;
  }

 private:
  void play();
  void playedToEnd();
  void refresh();

  float elapsed_ = 0;
  bool watched_ = false;
  TweenHandle playing_;
};

// The banner strip: its small close button hides it and reports the close.
class BannerStrip : public Behaviour {
 public:
  Ref<Button> closeButton;  // its builder makes it with close() as its handler
  Callback<> onClosed;

  void close();
};
