/*
 * Runs the home screen: taps go out to the sound, dialog and ad managers, and balance and
 * background changes come in through listeners. A new game first takes its fee from the profile,
 * then calls onNewGame, asks for an interstitial and closes. When the fee cannot be paid, the path
 * leads through a message box to a rewarded video, whose success callback pays coin and offers the
 * rating page. Addresses in `links` decide both which buttons are visible and what they open.
 */
#include "home/start_dialog.h"

#include <algorithm>

#include "ads/ad_manager.h"
#include "base/log.h"
#include "base/prefs.h"
#include "engine/engine.h"
#include "profile/daily_dialog.h"
#include "profile/game_define.h"
#include "profile/user_profile.h"
#include "profile/utils_game.h"
#include "shell/game_manager.h"
#include "shell/sound_keys.h"
#include "shell/sound_manager.h"
#include "shell/texts.h"

void StartDialog::click() {
  if (SoundManager* sound = SoundManager::Instance()) sound->OnPlaySound(SoundKey::CLICK);
}

void StartDialog::onCreated() {
  if (GameManager* manager = GameManager::Instance()) {
    manager->AddOnChangeBackGround(*this, &StartDialog::OnChangeBG);
  }
  showLinkButtons();
}

// IsReward true means that there is nothing to offer now; only false opens the daily dialog, with
// the streak day as its data.
void StartDialog::onFirstFrame() {
  UserProfile* profile = UserProfile::Instance();
  if (profile == nullptr) return;
  const UserDailyRewardData& daily = profile->user.userDaily;
  logging::info("DAILY REWARD: {}", daily.IsReward);
  if (!daily.IsReward) {
    if (GameManager* manager = GameManager::Instance()) {
      // int{...} makes a plain int, the data type DailyDialog is built on, and would refuse to
      // compile if the field ever needed narrowing.
      manager->OnShowDialog<DailyDialog>(DialogPath::DailyReward, int{daily.DayStreak});
    }
  }
}

// Paired with onDeactivated: the listener removed there must name the same object and method as
// the one added here.
void StartDialog::onActivated() {
  if (UserProfile* profile = UserProfile::Instance()) {
    profile->AddUpdateMoney(*this, &StartDialog::OnUpdateProfile);
  }
}

void StartDialog::onDeactivated() {
  // Hooks that run while everything shuts down make nothing new.
  if (UserProfile* profile = UserProfile::Find()) {
    profile->RemoveUpdateMoney(*this, &StartDialog::OnUpdateProfile);
  }
}

void StartDialog::OnShow(DialogData shown) {
  // The base takes the data first, because shownData() below reads what it stored.
  DialogWith::OnShow(std::move(shown));
  if (btResume) btResume->setActive(shownData());
  // Repeated at each showing, so addresses filled in after onCreated count too.
  showLinkButtons();
}

void StartDialog::OnUpdateProfile(std::int64_t value) {
  // Every balance is shown as it is, 0 after the last fee included.
  if (txtMoney) txtMoney->text = UtilsGame::FormatMoney(value);
}

void StartDialog::OnChangeBG(SpriteId spr) {
  if (imgBG) imgBG->sprite = spr;
}

void StartDialog::OnUpdateMoney(const std::string& /*money*/) {}

void StartDialog::OnClickResume() {
  click();
  if (onResume) onResume();
  OnCloseDialog();
}

void StartDialog::OnClickNewGame() {
  click();
  UserProfile* profile = UserProfile::Instance();
  if (profile == nullptr) return;
  // The fee and the end of the old series are one event: a kill never leaves one without the
  // other.
  const PrefsBatch batch(engine().prefs());
  // The batch above lives until the method returns, so it spans both the fee and onNewGame;
  // narrowing its scope would split them. A false result leaves the screen open, with the video
  // offered as a way to get coin.
  if (!profile->reduceMoney(GameDefine::MONEY_JOIN_TABLE)) {
    logging::info("A new game needs {} coin; the balance is {}", GameDefine::MONEY_JOIN_TABLE,
                  profile->getMoney());
    if (GameManager* manager = GameManager::Instance()) {
      manager->ShowMessageBox(std::string(texts::get(TextKey::NotEnoughCoinTitle)),
                              std::string(texts::get(TextKey::NotEnoughCoinQuestion)),
                              MESSAGETYPE::YES_NO, Callback<>(*this, &StartDialog::OnClickReward));
    }
    return;
  }
  if (onNewGame) {
    onNewGame();
  } else {
    logging::warning("No table is bound to the new game; only the start screen closes");
  }
  // Asked for only once the new game has been started; without an ad manager the screen simply
  // closes.
  if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
  OnCloseDialog();
}

void StartDialog::OnClickReward() {
  AdManager* ads = AdManager::Instance();
  if (ads == nullptr) {
    logging::warning("No ad manager: the reward video cannot be shown");
    return;
  }
  // Nothing is paid here: the coin comes in successReward, when the ad manager calls back.
  ads->ShowRewardedVideo(Callback<>(*this, &StartDialog::successReward), {});
}

// Pays before asking anything, so the answer to the rating question has no effect on the reward.
// Without a GameManager the coin is still added and only the question is dropped.
void StartDialog::successReward() {
  if (UserProfile* profile = UserProfile::Instance()) {
    profile->addMoney(GameDefine::MONEY_WATCH_VIDEO);
  }
  if (GameManager* manager = GameManager::Instance()) {
    manager->ShowMessageBox(std::string(texts::get(TextKey::CongratulationsTitle)),
                            std::string(texts::get(TextKey::VideoRewardRateQuestion)),
                            MESSAGETYPE::YES_NO, Callback<>(*this, &StartDialog::rateApp));
  }
}

void StartDialog::OnClickSetting() {
  click();
  if (GameManager* manager = GameManager::Instance()) manager->OnShowDialog(DialogPath::Setting);
}

void StartDialog::OnClickHelp() {
  click();
  if (GameManager* manager = GameManager::Instance()) manager->OnShowDialog(DialogPath::Help);
}

// Reached both from the rate button and from "yes" in the box after a reward.
void StartDialog::rateApp() { openPage("store page", links.storePage); }

void StartDialog::OnClickRate() { rateApp(); }

void StartDialog::OnClickOtherApp(int which) {
  // With two pages only 0 and 1 pass; the test is made on the signed value, before the cast.
  if (which < 0 || which >= static_cast<int>(links.otherAppPages.size())) {
    logging::error("No other application {} on the start screen", which);
    return;
  }
  openPage("other application's page", links.otherAppPages[static_cast<std::size_t>(which)]);
}

void StartDialog::OnClickPublisher() { openPage("publisher's page", links.publisherPage); }

void StartDialog::OnClickLeaderboard() {
  click();
  if (GameManager* manager = GameManager::Instance()) {
    manager->OnShowDialog(DialogPath::Statistics);
  }
}

void StartDialog::OnQuitGame() {
  logging::info("Quitting from the start screen");
  engine().quit();
}

// `what` serves the log alone: "store page" with an empty address logs "No store page is set;
// nothing is opened".
void StartDialog::openPage(std::string_view what, const std::string& address) {
  if (address.empty()) {
    logging::warning("No {} is set; nothing is opened", what);
    return;
  }
  engine().openUrl(address);
}

void StartDialog::showLinkButtons() {
  if (btRate) btRate->setActive(!links.storePage.empty());
  for (std::size_t i = 0; i < btOtherApps.size(); ++i) {
    // Buttons and addresses are arrays of the same size, so one index fits both; changing one size
    // means changing the other.
    if (btOtherApps[i]) btOtherApps[i]->setActive(!links.otherAppPages[i].empty());
  }
  if (btPublisher) btPublisher->setActive(!links.publisherPage.empty());
  if (footer) {
    // The store page is left out on purpose of the count: with only that address set, btRate shows
    // and the footer stays hidden.
    const bool any = !links.publisherPage.empty() ||
                     std::any_of(links.otherAppPages.begin(), links.otherAppPages.end(),
                                 [](const std::string& page) { return !page.empty(); });
    footer->setActive(any);
  }
}
