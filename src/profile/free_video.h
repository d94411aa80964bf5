#pragma once

#include <string>
#include <string_view>

#include "engine/label.h"
#include "engine/node.h"
#include "engine/tweens.h"
#include "shell/mono_singleton.h"

// The free-coin button: watching a rewarded video to its end pays MONEY_WATCH_VIDEO, after
// which the button rests for a cooldown shown as a mm:ss countdown: 90 s after each of the
// first five rewards of a run, 300 s after every later one. Nothing of it is stored: every
// launch starts with the button available.
//
//   FreeVideo::Find()->JoinGame();   // a match starts: the button goes
//   FreeVideo::Find()->LeaveGame();  // between matches it is back, its countdown untouched
//
// The countdown runs only while the button's object is active.
class FreeVideo : public MonoSingleton<FreeVideo> {
 public:
  static constexpr std::string_view typeName() { return "FreeVideo"; }
  static constexpr float kShortCooldown = 90;
  static constexpr float kLongCooldown = 300;
  static constexpr int kShortCooldownRewards = 5;

  NodeRef panel;          // the button's panel: hidden while a match is played
  Ref<Label> txtTime;     // the countdown; its object shown only while the cooldown runs
  NodeRef readyCaption;   // what the button says while a video may be watched, if anything
  std::string storePage;  // the application's store page, offered after a reward

  // The button: a video now, or only a log line while the cooldown runs.
  void ClickWatchVideo();
  // The ad manager's success callback: pays, starts the cooldown, offers to rate the game.
  void successReward();
  void ResetWatchVideo();
  void rateApp();
  void JoinGame();
  void LeaveGame();

  bool canWatch() const { return isReward; }
  float secondsLeft() const { return totalTime; }
  // The countdown of `seconds` left: the whole seconds, rounded, as minutes and seconds
  // ("01:30" for 90, "01:00" for 59.6, "00:00" for 0.4).
  static std::string countdownText(float seconds);

 protected:
  void onActivated() override;

 private:
  void showCountdown(bool shown);
  void endCooldown();

  float totalTime = kShortCooldown;
  bool isReward = true;
  int index = 1;
  TweenHandle cooldown_;
};
