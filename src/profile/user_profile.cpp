#include "profile/user_profile.h"

#include <algorithm>
#include <limits>

#include "base/clock.h"
#include "base/log.h"
#include "base/prefs.h"
#include "engine/engine.h"
#include "profile/moment_manager.h"
#include "profile/stored_record.h"

namespace {

constexpr auto kMoneyMax = std::numeric_limits<std::int64_t>::max();
constexpr auto kMoneyMin = std::numeric_limits<std::int64_t>::min();

}  // namespace

Prefs& UserProfile::prefs() const { return engine().prefs(); }

const Clock& UserProfile::clock() const { return engine().clock(); }

void UserProfile::Init() { loadOnce(); }

void UserProfile::onCreated() {
  UserProfile* registered = Instance();
  if (registered != nullptr && registered != this) {
    // A later copy: the registered profile already holds the record for the whole run.
    node().destroy();
  } else {
    callonce = true;
    scene().keepAcrossScenes(node());
  }
  loadOnce();
}

void UserProfile::loadOnce() {
  if (loaded_) return;
  loaded_ = true;
  CreatUser();
}

// Balance

void UserProfile::addMoney(std::int64_t money) {
  std::int64_t balance = 0;
  if (__builtin_add_overflow(user.money, money, &balance)) {
    balance = money > 0 ? kMoneyMax : kMoneyMin;
    logging::warning("Adding {} to the balance of {} overflows; the balance stays at {}", money,
                     user.money, balance);
  }
  changeMoney(balance);
}

bool UserProfile::reduceMoney(std::int64_t money) {
  std::int64_t balance = 0;
  if (__builtin_sub_overflow(user.money, money, &balance))
    balance = money > 0 ? kMoneyMin : kMoneyMax;
  if (balance < 0) return false;
  changeMoney(balance);
  return true;
}

void UserProfile::setMoney(std::int64_t money) { changeMoney(money); }

void UserProfile::changeMoney(std::int64_t balance) {
  // The listeners' writes (the highest balance) and the record's go together.
  const PrefsBatch batch(prefs());
  user.money = balance;
  notifyMoney();
  SaveUser();
}

void UserProfile::notifyMoney() {
  if (!callbackUpdateMoneys) return;
  // A listener that fails must not keep the new balance out of the store.
  guarded("A balance listener", node().name, [&] { callbackUpdateMoneys->notify(user.money); });
}

// The record

void UserProfile::SaveUser() { prefs().setString(KEY_USER, toJson(user)); }

void UserProfile::CreatUser() {
  if (prefs().hasKey(KEY_USER)) {
    LoadUser();
    return;
  }
  user = UserModel();
  user.CreateUser(clock().nowFileTimeUtc());
  SaveUser();
  logging::info("A new user with a balance of {}", user.money);
}

void UserProfile::LoadUser() {
  Prefs& store = prefs();
  if (!store.hasKey(KEY_USER)) return;
  // A record kept aside and its replacement, a streak started again: one write.
  const PrefsBatch batch(store);
  const std::int64_t now = clock().nowFileTimeUtc();
  const std::optional<std::string> text = storedText(store, KEY_USER);
  UserRecordReading reading;
  if (text) {
    reading = readUserRecord(*text);
  } else {
    reading.problem = "not a text";
  }
  if (reading.verdict == UserRecordReading::Verdict::Whole) {
    user = reading.user;
  } else {
    // Never overwritten unseen: the bad text is kept, then a record that can be trusted made.
    const std::string aside = keepAside(store, clock(), KEY_USER);
    const bool balanceKept = reading.verdict == UserRecordReading::Verdict::DailyUnreadable;
    user = UserModel();
    user.CreateUser(now);
    if (balanceKept) user.money = std::max<std::int64_t>(reading.user.money, 0);
    SaveUser();
    logging::error("The user record \"{}\" cannot be read ({}); kept it as \"{}\" and {} {}",
                   KEY_USER, reading.problem, aside,
                   balanceKept ? "started the daily reward again, keeping the balance of"
                               : "started a new user with a balance of",
                   user.money);
  }
  if (user.money < 0) {
    // No fee, reward or video makes a balance negative: the record was damaged or planted. It is
    // kept as it was, and the balance reads as 0. (A record unreadable otherwise is kept aside
    // above, its balance already read as 0.)
    const std::string aside = keepAside(store, clock(), KEY_USER);
    logging::warning(
        "The user record \"{}\" holds a balance of {}, below 0; kept it as \"{}\" and read the "
        "balance as 0",
        KEY_USER, user.money, aside);
    user.money = 0;
    SaveUser();
  }
  CheckDailyReward();
  notifyMoney();
}

// Daily reward

void UserProfile::CheckDailyReward() {
  UserDailyRewardData& daily = user.userDaily;
  const int days = MomentManager::CheckDailyReward(daily.DateLastLogin, clock());
  logging::info("DAY: {}", days);
  const std::int64_t now = clock().nowFileTimeUtc();
  if (days < 0) {
    // The last claim is dated after today: the clock was moved back after it, or the claim was
    // made on a clock set ahead. Waiting for that date would lock the reward out for as long;
    // instead nothing is paid today, the claim is dated now and the next day pays as usual.
    // The claim's own day is remembered, so that moving the clock forward again never pays
    // twice on it.
    logging::warning(
        "The last daily claim is dated {} days after today; nothing is paid today, the claim is "
        "dated now and the streak stays at day {}",
        -static_cast<std::int64_t>(days), daily.DayStreak);
    daily.LatestClaim = std::max(daily.LatestClaim, daily.DateLastLogin);
    daily.DateLastLogin = now;
    daily.IsReward = true;
    SaveUser();
    return;
  }
  if (daily.LatestClaim != 0 && clock().localDate(daily.LatestClaim) == clock().localDate(now)) {
    // Today is the day of a claim dated again: it was paid then.
    daily.IsReward = true;
    return;
  }
  if (days == 1) {
    // The next day's reward, once the last offer was claimed; an unclaimed offer stands.
    if (daily.IsReward) {
      if (daily.DayStreak < std::numeric_limits<std::int32_t>::max()) ++daily.DayStreak;
      daily.IsReward = false;
    }
  } else if (days >= 2) {
    ResetDailyReward();
  }
  // The same day, or the clock went back: the stored flag holds.
}

void UserProfile::ResetDailyReward() {
  user.userDaily.DayStreak = 1;
  user.userDaily.IsReward = false;
  SaveUser();
}

void UserProfile::stampClaim() {
  user.userDaily.DateLastLogin = clock().nowFileTimeUtc();
  user.userDaily.IsReward = true;
}

void UserProfile::RewardDaily() {
  stampClaim();
  SaveUser();
}

bool UserProfile::claimDailyReward(std::int64_t amount) {
  if (user.userDaily.IsReward) {
    logging::warning("The daily reward of day {} was already claimed; nothing paid",
                     user.userDaily.DayStreak);
    return false;
  }
  const int day = user.userDaily.DayStreak;
  // The stamp, the coin and the highest balance they make land together: a kill can never pay
  // the same day twice, nor lose the day's coin.
  const PrefsBatch batch(prefs());
  stampClaim();
  addMoney(amount);
  logging::info("Daily reward of day {}: paid {}", day, amount);
  return true;
}
