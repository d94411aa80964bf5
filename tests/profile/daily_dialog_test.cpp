// The daily reward's dialog: the amount and the strip it shows for a day, the claim that pays
// once in one save, and "Để sau", which keeps the offer.
#include "profile/daily_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/log.h"
#include "daily_asset.h"
#include "engine/builders.h"
#include "profile_fixture.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"

namespace {

// The toast that thanks the player for a claim.
void buildToast(Node& root) {
  root.rect.fillParent();
  Notification& toast = root.add<Notification>();
  toast.panel = addNode(root, "Panel", {.at = {0, Notification::kHiddenY}});
  toast.txtContent = &addLabel(*toast.panel, "Text", "", {});
}

// Each test calls start() itself, so that it can start the application more than once on one
// device. The profile and manager pointers belong to the current run: start() sets both again, and
// any dialog reference taken before it must not be used afterwards.
class DailyDialogTest : public ::testing::Test {
 protected:
  // Starts the application on the device: the profile first, then the dialog layer.
  void start() {
    Engine& engine = device.start();
    engine.prefabs().add("GUI/DailyReward", buildDailyAsset);
    engine.prefabs().add("GUI/Notification", buildToast);
    profile = &engine.scene().createRoot("UserProfile").add<UserProfile>();
    engine.scene().createRoot("SoundManager").add<SoundManager>();  // the claim's click
    Node& dialogs = addNode(engine.canvas(), "Dialogs", {.stretch = Stretch::Both});
    manager = &dialogs.add<GameManager>();
    manager->transfDialog = dialogs;
  }
  DailyDialog& open(int day) {
    DailyDialog* daily = manager->OnShowDialog<DailyDialog>("GUI/DailyReward", day);
    EXPECT_NE(daily, nullptr);
    return *daily;
  }
  // The member pointer picks which mark to read, so one loop serves both lit and claimed. The
  // result holds day numbers counted from 1: with day 3 open, claimed gives {1, 2}. Only the
  // mark's own active flag is read, not its parents'.
  static std::vector<int> shownOn(const DailyDialog& daily, NodeRef DailyDialog::StreakDay::*part) {
    std::vector<int> days;
    for (int i = 0; i < DailyDialog::kStripDays; ++i) {
      if ((daily.days[static_cast<std::size_t>(i)].*part)->activeSelf()) days.push_back(i + 1);
    }
    return days;
  }

  Device device;
  UserProfile* profile = nullptr;
  GameManager* manager = nullptr;
};

TEST_F(DailyDialogTest, TheDaysAmountIsShownInPlainDigitsWithTodayLitOnTheStrip) {
  struct Case {
    int day;
    const char* amount;
    std::vector<int> lit, claimed;
    const char* caption;
  };
  // The strip has five cells, so day 12 lights the fifth and marks 1 to 4 as claimed, the same as
  // day 5, while its caption still says 12. Day 4 and day 5 together pin the drop from 4,000,000
  // to 3,000,000.
  const Case cases[] = {
      {1, "1000000", {1}, {}, "Ngày thứ 1 liên tiếp"},
      {3, "3000000", {3}, {1, 2}, "Ngày thứ 3 liên tiếp"},
      {4, "4000000", {4}, {1, 2, 3}, "Ngày thứ 4 liên tiếp"},
      {5, "3000000", {5}, {1, 2, 3, 4}, "Ngày thứ 5 liên tiếp"},
      {12, "3000000", {5}, {1, 2, 3, 4}, "Ngày thứ 12 liên tiếp"},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    DailyDialog& daily = open(c.day);
    // One literal checks both forms: parsed as a number against the total, then as text against
    // the label, which must have no separators.
    EXPECT_EQ(daily.getTotalMoney(), std::stoll(c.amount));
    EXPECT_EQ(daily.txtTotalMoney->text, c.amount);
    EXPECT_EQ(daily.txtDay->text, c.caption);
    EXPECT_EQ(shownOn(daily, &DailyDialog::StreakDay::lit), c.lit);
    EXPECT_EQ(shownOn(daily, &DailyDialog::StreakDay::claimed), c.claimed);
    manager->OnHideDialog(daily);
  }
  DailyDialog& daily = open(2);
  std::vector<std::string> captions, amounts;
  for (const DailyDialog::StreakDay& day : daily.days) {
    captions.push_back(day.caption->text);
    amounts.push_back(day.amount->text);
  }
  // The last cell reads "5+" because every later day in the table above lands on it.
  EXPECT_EQ(captions,
            (std::vector<std::string>{"Ngày 1", "Ngày 2", "Ngày 3", "Ngày 4", "Ngày 5+"}));
  EXPECT_EQ(amounts, (std::vector<std::string>{"1M", "2M", "3M", "4M", "3M"}));
}

TEST_F(DailyDialogTest, TheClaimPaysOnceInOneSaveOfTheBalanceAndTheStampAndCloses) {
  start();
  // Counted before the dialog opens, so a write made by opening it would also break the one-write
  // check below.
  const std::size_t saves = device.savedRecords.size();
  DailyDialog& daily = open(profile->user.userDaily.DayStreak);
  daily.OnClickReward();
  EXPECT_FALSE(daily.node().activeSelf());
  ASSERT_EQ(device.savedRecords.size(), saves + 1) << "one write";
  const UserModel stored = device.stored();
  // A new profile holds 5,000,000 and is on day 1, so the claim adds 1,000,000.
  EXPECT_EQ(stored.money, 6'000'000);
  EXPECT_TRUE(stored.userDaily.IsReward);
  // The time can be compared exactly because the test never sets the clock between the claim and
  // this check.
  EXPECT_EQ(stored.userDaily.DateLastLogin, device.clock().nowFileTimeUtc());
  ASSERT_NE(manager->notification.get(), nullptr);
  EXPECT_EQ(manager->notification->content, "Đã nhận 1M coin. Hẹn gặp lại ngày mai!");

  // Opened again the same day (nothing offers it, but a click must not pay twice).
  logging::Capture log;
  // The refusal has to leave three traces: the balance stays at 6,000,000, no record is written,
  // and the log, captured only from here on, names the reason once.
  open(1).OnClickReward();
  EXPECT_EQ(profile->getMoney(), 6'000'000);
  EXPECT_EQ(device.savedRecords.size(), saves + 1);
  EXPECT_EQ(log.count("already claimed"), 1);
}

TEST_F(DailyDialogTest, LaterClosesWithoutASaveAndTheNextStartOffersTheSameDayAgain) {
  start();
  const std::size_t saves = device.savedRecords.size();
  DailyDialog& daily = open(1);
  daily.OnClickLater();
  EXPECT_FALSE(daily.node().activeSelf());
  EXPECT_TRUE(manager->openDialogs().empty());
  EXPECT_EQ(device.savedRecords.size(), saves);

  // Twelve hours after the device's initial 09:00, still the same calendar day. The new run shares
  // only the device's store and clock with the old one, so the offer has to come back from what
  // was stored.
  device.setNow({2026, 1, 31, 21, 0, 0});
  start();
  EXPECT_FALSE(profile->user.userDaily.IsReward);
  EXPECT_EQ(profile->user.userDaily.DayStreak, 1);
  EXPECT_EQ(profile->getMoney(), 5'000'000);
}

}  // namespace
