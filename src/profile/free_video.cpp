/*
 * Runs the cycle of the free-coin button: a tap asks for a video, its success pays and starts a
 * cooldown, and the end of the cooldown makes the button ready again. isReward is the gate between
 * the two states, and totalTime holds the seconds left for both the label and callers.
 */
#include "profile/free_video.h"

#include <cmath>

#include <fmt/format.h>

#include "ads/ad_manager.h"
#include "base/log.h"
#include "engine/engine.h"
#include "engine/tweens.h"
#include "profile/game_define.h"
#include "profile/user_profile.h"
#include "shell/game_manager.h"
#include "shell/texts.h"

std::string FreeVideo::countdownText(float seconds) {
  // Minutes and seconds from one rounded count, so a second never reads as 60.
  const long whole = std::max(0L, std::lround(seconds));
  return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

void FreeVideo::ClickWatchVideo() {
  if (!isReward) {
    logging::info("CHUWA COUNTDOWN XONG");
    return;
  }
  AdManager* ads = AdManager::Instance();
  if (ads == nullptr) {
    logging::warning("No ad manager: the free video cannot be shown");
    return;
  }
  ads->ShowRewardedVideo(Callback<>(*this, &FreeVideo::successReward), {});
}

void FreeVideo::successReward() {
  if (UserProfile* profile = UserProfile::Instance()) {
    profile->addMoney(GameDefine::MONEY_WATCH_VIDEO);
  }
  // Starts the cooldown before the question is shown, whatever the player then answers.
  ResetWatchVideo();
  if (GameManager* manager = GameManager::Instance()) {
    manager->ShowMessageBox(std::string(texts::get(TextKey::CongratulationsTitle)),
                            std::string(texts::get(TextKey::VideoRewardRateQuestion)),
                            MESSAGETYPE::YES_NO, Callback<>(*this, &FreeVideo::rateApp));
  }
}

void FreeVideo::ResetWatchVideo() {
  // `index` starts at 1 and is raised after this test: rewards one to five compare 1 to 5 with 6
  // and get 90 s, the sixth compares 6 with 6 and gets 300 s.
  totalTime = index < kShortCooldownRewards + 1 ? kShortCooldown : kLongCooldown;
  ++index;
  isReward = false;
  showCountdown(true);
  if (txtTime) txtTime->text = countdownText(totalTime);
  // The cooldown runs on the button's time, only while the button is on screen.
  cooldown_.stop();
  // The value starts at totalTime and the tween lasts just as long, so `left` serves as the
  // seconds remaining. An earlier countdown is stopped first, as it would write to the same
  // totalTime.
  cooldown_ = tweens().value(
      node(), totalTime, 0, totalTime,
      [this](float left) {
        showCountdown(true);
        totalTime = left;
        if (txtTime) txtTime->text = countdownText(totalTime);
      },
      {.onComplete = Callback<>(*this, &FreeVideo::endCooldown), .onlyWhileActive = true});
}

void FreeVideo::endCooldown() {
  totalTime = 0;
  isReward = true;
  showCountdown(false);
  if (txtTime) txtTime->text = countdownText(totalTime);
}

void FreeVideo::rateApp() {
  if (storePage.empty()) {
    logging::warning("No store page is set; there is nothing to rate the game on");
    return;
  }
  engine().openUrl(storePage);
}

void FreeVideo::JoinGame() {
  if (panel) panel->setActive(false);
}

void FreeVideo::LeaveGame() {
  if (panel) panel->setActive(true);
}

// Puts the right caption back whenever the object becomes active, without touching the time left.
void FreeVideo::onActivated() { showCountdown(!isReward); }

void FreeVideo::showCountdown(bool shown) {
  if (txtTime) txtTime->node().setActive(shown);
  if (readyCaption) readyCaption->setActive(!shown);
}
