#pragma once

#include <array>
#include <cstdint>

#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "shell/base_dialog.h"

// "GUI/DailyReward": the daily login reward, opened by the start screen with the streak day
// that the next claim pays for.
//
//   GameManager::Instance()->OnShowDialog<DailyDialog>("GUI/DailyReward",
//   user.userDaily.DayStreak);
//
// It shows the amount of that day and a strip of the streak's first five days (day 5 stands for
// every later day, which all pay the same), today's lit and the days already behind dimmed.
// "Nhận thưởng" pays the amount and stamps the claim in one save of the profile, then closes;
// "Để sau" only closes, so the offer stands and comes back at the next start. Escape does not
// close it: the player answers it with one of the two buttons.
class DailyDialog : public DialogWith<int> {
 public:
  static constexpr int kStripDays = 5;

  // One day of the strip, as the asset lays it out.
  struct StreakDay {
    Ref<Label> caption;  // "Ngày 2", the last one "Ngày 5+"
    Ref<Label> amount;   // the day's amount in its short form ("2M")
    NodeRef lit;         // shown on today's day
    NodeRef claimed;     // shown on the days before today
  };

  DailyDialog() : DialogWith(1) { closesOnEscape = false; }

  Ref<Label> txtDay;         // "Ngày thứ 3 liên tiếp"
  Ref<Label> txtTotalMoney;  // the amount on offer, in plain digits ("3000000")
  std::array<StreakDay, kStripDays> days;

  // Reads the day, computes its amount and shows both.
  void OnShow(DialogData shown) override;
  // The claim button: pays the amount on offer through the profile's one-save claim, then closes.
  void OnClickReward();
  // The other button: closes and keeps the offer.
  void OnClickLater();

  std::int64_t getTotalMoney() const { return totalMoney; }
  int shownDay() const { return day_; }

 private:
  void showStrip();

  std::int64_t totalMoney = 0;
  int day_ = 1;
};
