#include "profile/daily_reward.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/log.h"
#include "profile/game_define.h"
#include "profile/moment_manager.h"
#include "profile_fixture.h"

void PrintTo(const DateTime& time, std::ostream* out) { *out << time.text(); }

namespace {

struct AmountCase {
  int day;
  std::int64_t amount;
};

TEST(DailyReward, TheAmountGrowsToDayFourThenDropsToThreeMillion) {
  const AmountCase cases[] = {{1, 1'000'000},
                              {2, 2'000'000},
                              {3, 3'000'000},
                              {4, 4'000'000},
                              {5, 3'000'000},
                              {6, 3'000'000},
                              {365, 3'000'000},
                              {std::numeric_limits<int>::max(), 3'000'000},
                              {0, 1'000'000},
                              {-7, 1'000'000},
                              {std::numeric_limits<int>::min(), 1'000'000}};
  for (const auto& c : cases) EXPECT_EQ(DailyReward::amountForDay(c.day), c.amount) << c.day;
}

// Every daily test runs on a fixed clock at UTC+7 and on the real zone rules of three zones,
// one of them with daylight-saving changes.
class DailyTest : public ::testing::TestWithParam<const char*> {
 protected:
  Device device{GetParam()};

  void SetUp() override {
    if (!device.zoneAvailable()) GTEST_SKIP() << "no zone database for " << GetParam();
  }

  // A stored record whose last claim was at the local time `claim`.
  void storeClaim(DateTime claim, std::int32_t streak, bool isReward = true,
                  std::int64_t money = 7'000'000) {
    device.setNow(claim);
    UserModel user;
    user.money = money;
    user.userDaily.DateLastLogin = device.clock().nowFileTimeUtc();
    user.userDaily.DayStreak = streak;
    user.userDaily.IsReward = isReward;
    device.store.setString(UserProfile::KEY_USER, toJson(user));
  }
  // Starts the application at the local time `at`.
  UserProfile& startAt(DateTime at) {
    device.setNow(at);
    return device.launch();
  }
};

INSTANTIATE_TEST_SUITE_P(Clocks, DailyTest,
                         ::testing::Values("", "Asia/Ho_Chi_Minh", "America/New_York", "UTC"),
                         [](const auto& info) {
                           std::string name = *info.param ? info.param : "FixedUtcPlus7";
                           for (char& c : name) {
                             if (c == '/') c = '_';
                           }
                           return name;
                         });

struct DayCountCase {
  DateTime claim;  // local
  DateTime start;  // local
  int days;
};

TEST_P(DailyTest, TheDayCountIsLocalCalendarDaysWithYearsAndMonths) {
  const DayCountCase cases[] = {
      {{2026, 1, 31, 20, 0, 0}, {2026, 2, 1, 8, 0, 0}, 1},
      {{2026, 1, 15, 12, 0, 0}, {2026, 2, 1, 12, 0, 0}, 17},
      {{2026, 1, 31, 12, 0, 0}, {2026, 2, 2, 12, 0, 0}, 2},
      {{2025, 3, 10, 12, 0, 0}, {2026, 3, 11, 12, 0, 0}, 366},
      {{2026, 3, 10, 6, 0, 0}, {2026, 3, 10, 8, 0, 0}, 0},
      {{2025, 12, 31, 23, 59, 0}, {2026, 1, 1, 0, 1, 0}, 1},
      {{2026, 3, 11, 9, 0, 0}, {2026, 3, 10, 9, 0, 0}, -1},
      // Across New York's changes: 22 h 40 min apart on the short day, 47 h 20 min on the long
      // one, and both the next calendar day.
      {{2025, 3, 9, 0, 30, 0}, {2025, 3, 10, 0, 10, 0}, 1},
      {{2025, 11, 2, 0, 30, 0}, {2025, 11, 3, 23, 50, 0}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.claim.text() + " to " + c.start.text());
    device.setNow(c.claim);
    const std::int64_t claimed = device.clock().nowFileTimeUtc();
    device.setNow(c.start);
    logging::Capture log;
    EXPECT_EQ(MomentManager::CheckDailyReward(claimed, device.clock()), c.days);
    EXPECT_THAT(log.texts(),
                ::testing::ElementsAre("LastDay: " + c.claim.text(), "CurrDay: " + c.start.text()));
    device.start();  // the one-argument form asks the running engine's clock
    EXPECT_EQ(MomentManager::CheckDailyReward(claimed), c.days);
  }
}

struct StreakCase {
  DateTime claim;
  DateTime start;
  std::int32_t streakAfter;  // 1: the streak started again
};

TEST_P(DailyTest, AStartOnTheNextLocalDayGoesOnAndALaterOneStartsAgain) {
  const StreakCase cases[] = {
      {{2026, 1, 31, 21, 0, 0}, {2026, 2, 1, 7, 0, 0}, 4},
      {{2026, 1, 15, 21, 0, 0}, {2026, 2, 1, 7, 0, 0}, 1},
      {{2026, 1, 31, 21, 0, 0}, {2026, 2, 2, 7, 0, 0}, 1},
      {{2025, 3, 10, 21, 0, 0}, {2026, 3, 11, 7, 0, 0}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.claim.text() + " to " + c.start.text());
    storeClaim(c.claim, 3);
    const std::size_t writes = device.savedRecords.size();
    UserProfile& profile = startAt(c.start);
    EXPECT_EQ(profile.user.userDaily.DayStreak, c.streakAfter);
    EXPECT_FALSE(profile.user.userDaily.IsReward) << "a reward is on offer";
    EXPECT_EQ(profile.getMoney(), 7'000'000);
    // Only a reset is saved at once; an advance waits for the next save.
    EXPECT_EQ(device.savedRecords.size(), writes + (c.streakAfter == 1 ? 1 : 0));
    EXPECT_EQ(device.stored().userDaily.DayStreak, c.streakAfter == 1 ? 1 : 3);
  }
}

TEST_P(DailyTest, AClaimEarlyInTheLocalMorningOffersNothingLaterThatDay) {
  UserProfile& first = startAt({2026, 3, 10, 6, 0, 0});
  ASSERT_FALSE(first.user.userDaily.IsReward);
  ASSERT_TRUE(first.claimDailyReward(DailyReward::amountForDay(1)));
  EXPECT_EQ(first.getMoney(), 6'000'000);
  UserProfile& later = startAt({2026, 3, 10, 8, 0, 0});
  EXPECT_TRUE(later.user.userDaily.IsReward) << "nothing on offer";
  EXPECT_EQ(later.user.userDaily.DayStreak, 1);
  EXPECT_FALSE(later.claimDailyReward(DailyReward::amountForDay(1)));
  EXPECT_EQ(later.getMoney(), 6'000'000);
}

TEST_P(DailyTest, AStreakPaysDayByDayAndAMissedDayStartsItAgain) {
  std::vector<std::int64_t> paid;
  DateTime day{2026, 2, 25, 10, 0, 0};  // through the end of February
  for (int start = 0; start < 6; ++start) {
    UserProfile& profile = startAt(day);
    ASSERT_FALSE(profile.user.userDaily.IsReward) << day.text();
    EXPECT_EQ(profile.user.userDaily.DayStreak, start + 1);
    const std::int64_t before = profile.getMoney();
    ASSERT_TRUE(
        profile.claimDailyReward(DailyReward::amountForDay(profile.user.userDaily.DayStreak)));
    paid.push_back(profile.getMoney() - before);
    // A second start the same day offers nothing.
    EXPECT_TRUE(startAt({day.year, day.month, day.day, 22, 0, 0}).user.userDaily.IsReward);
    day = fromFileTime(toFileTime(day) + 86'400 * kFileTimeTicksPerSecond);
  }
  EXPECT_THAT(paid, ::testing::ElementsAre(1'000'000, 2'000'000, 3'000'000, 4'000'000, 3'000'000,
                                           3'000'000));
  EXPECT_EQ(day, (DateTime{2026, 3, 3, 10, 0, 0}));
  day = fromFileTime(toFileTime(day) + 86'400 * kFileTimeTicksPerSecond);
  UserProfile& afterAGap = startAt(day);
  EXPECT_EQ(afterAGap.user.userDaily.DayStreak, 1);
  EXPECT_FALSE(afterAGap.user.userDaily.IsReward);
  EXPECT_EQ(device.stored().userDaily.DayStreak, 1) << "a reset is saved at once";
}

// The day after a claim, however many starts and saves come before the next claim, the streak
// moves on by one day only.
TEST_P(DailyTest, TwoStartsOnTheDayAfterAClaimAdvanceTheStreakOnce) {
  for (const bool saveBetween : {false, true}) {
    SCOPED_TRACE(saveBetween ? "a fee paid between the starts" : "no save between the starts");
    storeClaim({2026, 1, 31, 20, 0, 0}, 2);
    UserProfile& first = startAt({2026, 2, 1, 8, 0, 0});
    EXPECT_EQ(first.user.userDaily.DayStreak, 3);
    if (saveBetween) {
      ASSERT_TRUE(first.reduceMoney(GameDefine::MONEY_JOIN_TABLE));
    }
    UserProfile& second = startAt({2026, 2, 1, 12, 0, 0});
    EXPECT_EQ(second.user.userDaily.DayStreak, 3);
    EXPECT_FALSE(second.user.userDaily.IsReward);
    const std::int64_t before = second.getMoney();
    ASSERT_TRUE(second.claimDailyReward(DailyReward::amountForDay(3)));
    EXPECT_EQ(second.getMoney() - before, 3'000'000);
  }
}

// The first start offers day 1; closed without a claim, it comes back at the next start of the
// same day and of the next day (one day after the record's creation), and a claim then pays it.
TEST_P(DailyTest, AnOfferClosedWithoutAClaimComesBackAtTheNextStart) {
  EXPECT_FALSE(startAt({2026, 1, 31, 8, 0, 0}).user.userDaily.IsReward);
  UserProfile& sameDay = startAt({2026, 1, 31, 21, 0, 0});
  EXPECT_FALSE(sameDay.user.userDaily.IsReward);
  sameDay.addMoney(1);  // saved with the offer standing
  UserProfile& nextDay = startAt({2026, 2, 1, 8, 0, 0});
  EXPECT_FALSE(nextDay.user.userDaily.IsReward);
  EXPECT_EQ(nextDay.user.userDaily.DayStreak, 1);
  EXPECT_TRUE(nextDay.claimDailyReward(DailyReward::amountForDay(1)));
  EXPECT_EQ(nextDay.getMoney(), 6'000'001);
}

// The streak counts from the last claim: a day offered and never claimed is a missed day.
TEST_P(DailyTest, AnOfferLeftUnclaimedAllDayStartsTheStreakAgain) {
  storeClaim({2026, 1, 30, 20, 0, 0}, 1);
  EXPECT_EQ(startAt({2026, 1, 31, 8, 0, 0}).user.userDaily.DayStreak, 2);
  UserProfile& nextDay = startAt({2026, 2, 1, 8, 0, 0});
  EXPECT_EQ(nextDay.user.userDaily.DayStreak, 1);
  EXPECT_FALSE(nextDay.user.userDaily.IsReward);
}

TEST_P(DailyTest, AClockSetBackOffersNothingNewAndKeepsTheStreak) {
  storeClaim({2026, 3, 10, 20, 0, 0}, 4);
  UserProfile& profile = startAt({2026, 3, 8, 9, 0, 0});
  EXPECT_TRUE(profile.user.userDaily.IsReward);
  EXPECT_EQ(profile.user.userDaily.DayStreak, 4);
  EXPECT_FALSE(profile.claimDailyReward(DailyReward::amountForDay(4)));
}

TEST_P(DailyTest, TheClaimIsOneWriteSoAKillAtAnyMomentNeverPaysTwice) {
  storeClaim({2026, 1, 31, 20, 0, 0}, 2);
  UserProfile& profile = startAt({2026, 2, 1, 8, 0, 0});
  const std::size_t before = device.savedRecords.size();
  logging::Capture log;
  ASSERT_TRUE(profile.claimDailyReward(DailyReward::amountForDay(3)));
  EXPECT_TRUE(log.contains("Daily reward of day 3: paid 3000000"));
  ASSERT_EQ(device.savedRecords.size(), before + 1);
  const UserModel saved = readUserRecord(device.savedRecords.back()).user;
  EXPECT_EQ(saved.money, 10'000'000);
  EXPECT_TRUE(saved.userDaily.IsReward);
  EXPECT_EQ(saved.userDaily.DateLastLogin, device.clock().nowFileTimeUtc());
  EXPECT_FALSE(profile.claimDailyReward(DailyReward::amountForDay(3))) << "paid once only";
  EXPECT_EQ(device.savedRecords.size(), before + 1);
  EXPECT_EQ(profile.getMoney(), 10'000'000);
}

TEST_P(DailyTest, RewardDailyStampsTheClaimAndSavesIt) {
  UserProfile& profile = startAt({2026, 2, 1, 8, 0, 0});
  device.setNow({2026, 2, 1, 9, 30, 0});
  profile.RewardDaily();
  EXPECT_TRUE(device.stored().userDaily.IsReward);
  EXPECT_EQ(device.stored().userDaily.DateLastLogin, device.clock().nowFileTimeUtc());
}

TEST_P(DailyTest, TheStreakStopsAtItsLargestDay) {
  storeClaim({2026, 1, 31, 20, 0, 0}, std::numeric_limits<std::int32_t>::max());
  logging::Capture log;
  UserProfile& profile = startAt({2026, 2, 1, 8, 0, 0});
  EXPECT_EQ(profile.user.userDaily.DayStreak, std::numeric_limits<std::int32_t>::max());
  EXPECT_FALSE(profile.user.userDaily.IsReward);
  EXPECT_TRUE(log.contains("DAY: 1"));
}

}  // namespace

namespace {

// A claim dated after today (the clock moved back after it, or a claim on a clock set ahead)
// pays nothing now, is dated now with its streak kept, and the next real day pays as usual.
TEST_P(DailyTest, AClaimDatedInTheFutureIsDatedNowAndTheNextDayPaysAsUsual) {
  storeClaim({2031, 6, 1, 20, 0, 0}, 3);
  logging::Capture log;
  UserProfile& today = startAt({2026, 3, 10, 9, 0, 0});
  EXPECT_TRUE(today.user.userDaily.IsReward) << "nothing paid now";
  EXPECT_FALSE(today.claimDailyReward(DailyReward::amountForDay(3)));
  const UserModel stored = device.stored();
  EXPECT_EQ(stored.userDaily.DateLastLogin, device.clock().nowFileTimeUtc());
  EXPECT_EQ(stored.userDaily.DayStreak, 3);
  EXPECT_EQ(stored.money, 7'000'000);
  EXPECT_TRUE(log.contains("The last daily claim is dated"));
  for (const auto& line : log.lines()) EXPECT_NE(line.level, logging::Level::Error) << line.text;

  UserProfile& nextDay = startAt({2026, 3, 11, 9, 0, 0});
  EXPECT_FALSE(nextDay.user.userDaily.IsReward);
  EXPECT_EQ(nextDay.user.userDaily.DayStreak, 4);
  EXPECT_TRUE(nextDay.claimDailyReward(DailyReward::amountForDay(4)));
  EXPECT_EQ(device.stored().money, 11'000'000);
}

// However the clock is moved between starts, no local day is paid twice. Each start claims
// whatever is offered; the days are the device's local days.
TEST_P(DailyTest, NoWayOfMovingTheClockPaysTwiceInOneLocalDay) {
  const std::vector<std::vector<DateTime>> walks = {
      {{2026, 3, 10, 9, 0, 0}, {2026, 3, 9, 9, 0, 0}, {2026, 3, 10, 10, 0, 0}},
      {{2026, 3, 10, 9, 0, 0}, {2026, 3, 5, 9, 0, 0}, {2026, 3, 6, 9, 0, 0},
       {2026, 3, 10, 10, 0, 0}, {2026, 3, 11, 9, 0, 0}},
      {{2026, 3, 10, 9, 0, 0}, {2026, 3, 13, 9, 0, 0}, {2026, 3, 10, 10, 0, 0},
       {2026, 3, 11, 9, 0, 0}, {2026, 3, 12, 9, 0, 0}, {2026, 3, 13, 10, 0, 0}},
      {{2026, 3, 10, 23, 0, 0}, {2026, 3, 10, 1, 0, 0}, {2026, 3, 10, 12, 0, 0}},
      {{2026, 3, 10, 9, 0, 0}, {2025, 3, 10, 9, 0, 0}, {2025, 3, 11, 9, 0, 0},
       {2026, 3, 10, 10, 0, 0}, {2026, 3, 11, 10, 0, 0}},
  };
  for (const auto& walk : walks) {
    SCOPED_TRACE(walk.front().text() + " then " + std::to_string(walk.size() - 1) + " moves");
    Device fresh{GetParam()};
    fresh.setNow({2026, 3, 9, 8, 0, 0});
    fresh.launch().claimDailyReward(DailyReward::amountForDay(1));
    std::vector<CalendarDate> paidDays = {fresh.clock().today()};
    logging::Capture log;
    for (const DateTime& at : walk) {
      fresh.setNow(at);
      UserProfile& profile = fresh.launch();
      if (profile.claimDailyReward(DailyReward::amountForDay(profile.user.userDaily.DayStreak))) {
        paidDays.push_back(fresh.clock().today());
      }
    }
    std::vector<CalendarDate> sorted = paidDays;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
        << "a day paid twice";
    EXPECT_GE(paidDays.size(), 2u) << "a real next day still pays";
  }
}

}  // namespace
