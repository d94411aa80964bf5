/*
 * Offers the daily reward and settles the player's answer. OnShow turns the streak day into an
 * amount and keeps both, the strip is drawn from that day, and OnClickReward later claims exactly
 * the stored amount. Both buttons end by closing the dialog.
 */
#include "profile/daily_dialog.h"

#include <algorithm>
#include <string>

#include "base/log.h"
#include "profile/daily_reward.h"
#include "profile/user_profile.h"
#include "profile/utils_game.h"
#include "shell/game_manager.h"
#include "shell/sound_keys.h"
#include "shell/sound_manager.h"
#include "shell/texts.h"

void DailyDialog::OnShow(DialogData shown) {
  DialogWith::OnShow(std::move(shown));
  // A streak of 0 is shown and paid as day 1.
  day_ = std::max(shownData(), 1);
  totalMoney = DailyReward::amountForDay(day_);
  if (txtTotalMoney) txtTotalMoney->text = std::to_string(totalMoney);
  if (txtDay) txtDay->text = texts::format(TextKey::DailyStreak, day_);
  showStrip();
}

void DailyDialog::showStrip() {
  // Later days share the last cell: on day 7 `today` is 5, so cells 1 to 4 are marked claimed and
  // cell 5 is lit.
  const int today = std::min(day_, kStripDays);
  for (int index = 0; index < kStripDays; ++index) {
    const int stripDay = index + 1;
    StreakDay& cell = days[static_cast<std::size_t>(index)];
    if (cell.caption) {
      cell.caption->text = stripDay == kStripDays
                               ? texts::format(TextKey::DailyStripLaterDays, stripDay)
                               : texts::format(TextKey::DailyStripDay, stripDay);
    }
    if (cell.amount) {
      cell.amount->text = UtilsGame::FormatMoney(DailyReward::amountForDay(stripDay));
    }
    if (cell.lit) cell.lit->setActive(stripDay == today);
    if (cell.claimed) cell.claimed->setActive(stripDay < today);
  }
}

void DailyDialog::OnClickReward() {
  if (SoundManager* sound = SoundManager::Instance()) sound->OnPlaySound(SoundKey::CLICK);
  UserProfile* profile = UserProfile::Instance();
  if (profile == nullptr) {
    logging::error("No profile to pay the daily reward of day {} into", day_);
  } else if (profile->claimDailyReward(totalMoney)) {
    if (GameManager* manager = GameManager::Instance()) {
      manager->ShowNotification(
          texts::format(TextKey::DailyClaimed, UtilsGame::FormatMoney(totalMoney)));
    }
  }
  OnCloseDialog();
}

void DailyDialog::OnClickLater() {
  if (SoundManager* sound = SoundManager::Instance()) sound->OnPlaySound(SoundKey::CLICK);
  logging::info("The daily reward of day {} is left for later", day_);
  OnCloseDialog();
}
