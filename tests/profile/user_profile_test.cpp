/*
 * Runs the profile against a test device whose clock and store the tests control, and compares
 * three views of one balance: the object's fields, the stored text, and what listeners were told.
 * Most cases put a record in the store, launch, act and then read all three back. The store and
 * the clock must be prepared before the launch, because the record is read, judged and, if bad,
 * replaced during it. BrokenScreen and StorePeek are listeners that throw or look at the store in
 * the middle of a change. The last test repeats the idea on a real SQLite folder, with a new
 * engine for each run.
 */
#include "profile/user_profile.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "base/log.h"
#include "engine/sqlite_prefs.h"
#include "profile/game_define.h"
#include "profile/utils_game.h"
#include "profile_fixture.h"

using ::testing::ElementsAre;

namespace {

// A record as the store holds it.
std::string record(std::int64_t money, std::int32_t streak = 1, bool isReward = false,
                   std::int64_t date = toFileTime({2026, 1, 31, 2, 0, 0})) {
  UserModel user;
  user.money = money;
  // The default date is 02:00 UTC, which is 09:00 on 31 January at UTC+7. The key names below show
  // that same local time for a device whose clock was not set, so a launch on this record is no
  // new day and keeps its streak and reward flag.
  user.userDaily.DateLastLogin = date;
  user.userDaily.DayStreak = streak;
  user.userDaily.IsReward = isReward;
  return toJson(user);
}

// A listener that fails every time it is called.
struct BrokenScreen : Behaviour {
  int calls = 0;
  void OnUpdateMoney(std::int64_t) {
    // Counted before the throw, so a failed call still shows up in the test.
    ++calls;
    throw std::runtime_error("the label is gone");
  }
};

// A listener that reads the store while it is called.
struct StorePeek : Behaviour {
  // Must be set before this listener is registered: registering calls OnUpdateMoney at once, and
  // that dereferences the pointer.
  Device* device = nullptr;
  std::vector<std::string> storedWhenCalled;
  void OnUpdateMoney(std::int64_t) { storedWhenCalled.push_back(device->storedText()); }
};

}  // namespace

TEST(UserProfile, TheFirstStartSavesANewUserInFieldOrderAndCallsNoListener) {
  Device device;
  // Set before the launch, since the new user's DateLastLogin is stamped from the clock during it.
  device.setNow({2026, 1, 31, 9, 0, 0});
  UserProfile& profile = device.launch();
  const std::int64_t created = toFileTime({2026, 1, 31, 2, 0, 0});  // 09:00 at UTC+7
  EXPECT_EQ(device.storedText(), "{\"userDaily\":{\"DateLastLogin\":" + std::to_string(created) +
                                     ",\"DayStreak\":1,\"IsReward\":false},\"money\":5000000}");
  // Creating the user costs one write; judging the login day on the same start adds none.
  EXPECT_EQ(device.savedRecords.size(), 1u);
  EXPECT_EQ(profile.getMoney(), GameDefine::MONEY_DEFAULT);
  EXPECT_FALSE(profile.user.userDaily.IsReward) << "the first day's reward is on offer";
  EXPECT_TRUE(profile.callonce);
  EXPECT_TRUE(device.engine().scene().keptAcrossScenes(profile.node()));

  profile.addMoney(1);
  // The second launch has to find the saved record instead of creating a user: 5,000,000 + 1 comes
  // back. The balance is asked of Instance() because `profile` belongs to the launch before.
  device.launch();
  EXPECT_EQ(UserProfile::Instance()->getMoney(), 5'000'001);
}

// One start of the game: which object is built first, what the store holds, and the single balance
// the listener must hear. With nothing stored, `shown` is a new user's balance.
struct StartOrderCase {
  bool screenFirst;
  std::optional<std::int64_t> storedBalance;  // none: the very first start
  std::int64_t shown;
};

// Whichever is built first, the screen's listener is called once, at once, with the balance:
// the profile loads its record when it is first looked up.
TEST(UserProfile, AScreenRegisteringBeforeOrAfterTheProfileSeesTheLoadedBalance) {
  const StartOrderCase cases[] = {
      {false, std::nullopt, 5'000'000},
      {true, std::nullopt, 5'000'000},
      {false, 7'000'000, 7'000'000},
      {true, 7'000'000, 7'000'000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << (c.screenFirst ? "screen first, " : "profile first, ") << c.shown);
    Device device;
    if (c.storedBalance) device.store.setString(UserProfile::KEY_USER, record(*c.storedBalance));
    Scene& scene = device.start().scene();
    BalanceText* text = nullptr;
    // The builder runs inside load(), so `text` stays null until then. It captures by reference,
    // which works because `c` and `text` outlive the load in the same iteration.
    scene.add("Start", [&](Scene& built) {
      if (c.screenFirst) text = &built.createRoot("Balance").add<BalanceText>();
      built.createRoot("UserProfile").add<UserProfile>();
      if (!c.screenFirst) text = &built.createRoot("Balance").add<BalanceText>();
    });
    ASSERT_TRUE(scene.load("Start"));
    ASSERT_NE(text, nullptr);
    // Exactly one element: a second call, or an early call with a placeholder such as 0 before the
    // record is loaded, would fail here.
    EXPECT_THAT(text->seen, ElementsAre(c.shown));
    // Knows just the two balances of the table; a case with a third balance needs its own expected
    // text.
    EXPECT_EQ(UtilsGame::FormatMoney(text->seen.at(0)), c.shown == 5'000'000 ? "5M" : "7M");
    // For a first start this also shows that the new user was written, not merely held in memory.
    EXPECT_EQ(device.stored().money, c.shown);
  }
}

TEST(UserProfile, AnEqualListenerIsRegisteredOnceAndEveryChangeNotifiesBeforeTheSave) {
  Device device;
  UserProfile& profile = device.launch();
  StorePeek& peek = device.engine().scene().createRoot("Peek").add<StorePeek>();
  // Comes before the AddUpdateMoney for `peek` below, whose immediate first call already reads the
  // device.
  peek.device = &device;
  // BalanceText registers itself when it is added, so the explicit AddUpdateMoney that follows is
  // a repeat: same object, same method.
  BalanceText& text = device.engine().scene().createRoot("Balance").add<BalanceText>();
  EXPECT_THAT(text.seen, ElementsAre(5'000'000)) << "called at once when it registers";
  profile.AddUpdateMoney(text, &BalanceText::OnUpdateMoney);
  EXPECT_THAT(text.seen, ElementsAre(5'000'000)) << "an equal callback is neither added nor called";
  profile.AddUpdateMoney(peek, &StorePeek::OnUpdateMoney);

  // Still the record with 5,000,000. The listener must see this very text during the change, while
  // after addMoney returns the store holds 5,000,000 + 3,000,000.
  const std::string before = device.storedText();
  profile.addMoney(GameDefine::MONEY_WATCH_VIDEO);
  EXPECT_THAT(text.seen, ElementsAre(5'000'000, 8'000'000));
  EXPECT_EQ(peek.storedWhenCalled.back(), before) << "the listener runs before the save";
  EXPECT_EQ(device.stored().money, 8'000'000);

  profile.RemoveUpdateMoney(text, &BalanceText::OnUpdateMoney);
  profile.RemoveUpdateMoney(text, &BalanceText::OnUpdateMoney);  // not registered: nothing
  profile.setMoney(42);
  EXPECT_THAT(text.seen, ElementsAre(5'000'000, 8'000'000));
  // Three calls: one on registering, one for addMoney and one for setMoney. Removing `text` leaves
  // the other listener in place.
  EXPECT_EQ(peek.storedWhenCalled.size(), 3u);
  EXPECT_EQ(device.stored().money, 42);
}

// `paid` is the return value, and `after` is the balance expected both in memory and in the store.
// On a refusal it equals `balance`, except where a negative stored balance was already read as 0.
struct ReduceCase {
  std::int64_t balance;
  std::int64_t fee;
  bool paid;
  std::int64_t after;
};

TEST(UserProfile, ReduceMoneyRefusesABalanceBelowZeroAndThenChangesNothing) {
  // The first two rows sit on either side of the limit: a fee equal to the balance is paid and
  // leaves 0, one coin less is refused. In the last row, subtracting from the raw stored value
  // would overflow 64 bits, while 0 minus the largest value still fits and is simply below zero.
  const ReduceCase cases[] = {
      {1'000'000, 1'000'000, true, 0},
      {999'999, 1'000'000, false, 999'999},
      {5'000'000, 1'000'000, true, 4'000'000},
      {0, 1, false, 0},
      // A stored balance below 0 reads as 0 (and is kept aside): the largest fee is refused.
      {std::numeric_limits<std::int64_t>::min() + 1, std::numeric_limits<std::int64_t>::max(),
       false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.balance << " - " << c.fee);
    Device device;
    device.store.setString(UserProfile::KEY_USER, record(c.balance));
    UserProfile& profile = device.launch();
    BalanceText& text = device.engine().scene().createRoot("Balance").add<BalanceText>();
    // Counted after the launch, since loading can write too: the negative balance in the last row
    // is replaced at that point. The difference below is then reduceMoney's alone.
    const std::size_t writes = device.savedRecords.size();
    EXPECT_EQ(profile.reduceMoney(c.fee), c.paid);
    EXPECT_EQ(profile.getMoney(), c.after);
    EXPECT_EQ(device.savedRecords.size(), writes + (c.paid ? 1 : 0));
    // The first entry comes from registering; a second appears if the fee was paid, so a refusal
    // is silent.
    EXPECT_EQ(text.seen.size(), c.paid ? 2u : 1u);
    EXPECT_EQ(device.stored().money, c.after);
  }
}

TEST(UserProfile, AListenerThatThrowsDoesNotKeepTheBalanceOutOfTheStore) {
  Device device;
  UserProfile& profile = device.launch();
  BrokenScreen& broken = device.engine().scene().createRoot("Broken").add<BrokenScreen>();
  // Capturing starts before the registration because the first throw already happens there, and
  // both failures are counted below.
  logging::Capture log;
  profile.AddUpdateMoney(broken, &BrokenScreen::OnUpdateMoney);
  profile.addMoney(GameDefine::MONEY_WATCH_VIDEO);
  // One call on registering and one for the change: a listener that threw stays registered and is
  // called again.
  EXPECT_EQ(broken.calls, 2);
  // The exception does not leave addMoney, and the save that follows the listeners still takes
  // place.
  EXPECT_EQ(device.stored().money, 8'000'000);
  EXPECT_EQ(log.count("the label is gone"), 2);
  EXPECT_EQ(log.lines().back().level, logging::Level::Error);
}

TEST(UserProfile, AddingPastTheLargestBalanceStopsThereInsteadOfWrapping) {
  Device device;
  // Room for 5 more coins. Adding 3,000,000 would pass the limit by 2,999,995, so the balance is
  // held at the maximum and the log says so.
  device.store.setString(UserProfile::KEY_USER,
                         record(std::numeric_limits<std::int64_t>::max() - 5));
  UserProfile& profile = device.launch();
  logging::Capture log;
  profile.addMoney(GameDefine::MONEY_WATCH_VIDEO);
  EXPECT_EQ(profile.getMoney(), std::numeric_limits<std::int64_t>::max());
  EXPECT_TRUE(log.contains("overflows"));
  EXPECT_EQ(device.stored().money, std::numeric_limits<std::int64_t>::max());
}

// One bad record: `stored` must turn up unchanged under the aside key, and `problem` is a piece of
// text the log has to contain.
struct CorruptCase {
  std::string stored;
  std::int64_t balanceAfter;  // the balance kept, or a new user's
  const char* problem;
};

// A record that cannot be trusted is copied aside whole and replaced; where only the daily
// fields are bad, the balance stays.
TEST(UserProfile, AnUnreadableRecordIsKeptAsideAndReplaced) {
  // A readable date, with the userDaily object left open for each row to finish, so that a row
  // built on it goes wrong in just the field it names.
  const std::string daily = R"("userDaily":{"DateLastLogin":133000000000000000,)";
  // A bad or missing money field costs the balance, which becomes 5,000,000; bad daily fields
  // leave the 7,000,000 alone. The long numbers lie one step outside their types:
  // 9223372036854775808 and -9223372036854775809 for 64 bits, 2147483648 for 32 bits.
  const CorruptCase cases[] = {
      {R"({"userDaily":{"DateLastLogin":1)", 5'000'000, "not JSON"},
      {"", 5'000'000, "not JSON"},
      {"[7000000]", 5'000'000, "not a JSON object"},
      {"{" + daily + R"("DayStreak":2,"IsReward":true},"money":7000000.5})", 5'000'000, "money"},
      {"{" + daily + R"("DayStreak":2,"IsReward":true},"money":"7000000"})", 5'000'000, "money"},
      {"{" + daily + R"("DayStreak":2,"IsReward":true},"money":9223372036854775808})", 5'000'000,
       "money"},
      {"{" + daily + R"("DayStreak":2,"IsReward":true}})", 5'000'000, "money"},
      {"{" + daily + R"("DayStreak":2147483648,"IsReward":true},"money":7000000})", 7'000'000,
       "DayStreak"},
      {"{" + daily + R"("DayStreak":"2","IsReward":true},"money":7000000})", 7'000'000,
       "DayStreak"},
      {"{" + daily + R"("DayStreak":2,"IsReward":1},"money":7000000})", 7'000'000, "IsReward"},
      {"{" + daily + R"("DayStreak":2},"money":7000000})", 7'000'000, "IsReward"},
      {R"({"userDaily":{"DateLastLogin":1.5,"DayStreak":2,"IsReward":true},"money":7000000})",
       7'000'000, "DateLastLogin"},
      {R"({"userDaily":{"DateLastLogin":-9223372036854775809,"DayStreak":2,"IsReward":true},)"
       R"("money":7000000})",
       7'000'000, "DateLastLogin"},
      {R"({"userDaily":[],"money":7000000})", 7'000'000, "userDaily"},
      {R"({"money":7000000})", 7'000'000, "userDaily"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Device device;
    // This local time becomes the end of the aside key: 2026-02-03 08:15:30 gives 20260203-081530.
    device.setNow({2026, 2, 3, 8, 15, 30});
    device.store.setString(UserProfile::KEY_USER, c.stored);
    logging::Capture log;
    UserProfile& profile = device.launch();
    EXPECT_EQ(device.store.getString("KEY_USER.corrupt.20260203-081530"), c.stored);
    EXPECT_EQ(profile.getMoney(), c.balanceAfter);
    const UserModel stored = device.stored();
    EXPECT_EQ(stored, profile.user);
    // The expected value is stamped from the clock a second time, so it matches only while the
    // device clock stands still between the launch and this line.
    EXPECT_EQ(stored.userDaily, UserDailyRewardData(device.clock().nowFileTimeUtc()))
        << "a fresh streak, on offer";
    ASSERT_FALSE(log.lines().empty());
    const bool reported =
        log.contains(c.problem) && log.contains("KEY_USER.corrupt.20260203-081530");
    EXPECT_TRUE(reported) << ::testing::PrintToString(log.texts());
  }
}

TEST(UserProfile, ARecordThatIsANumberIsKeptAsideAsANumberAndEachBadCopyGetsItsOwnKey) {
  Device device;
  logging::Capture log;
  device.store.setInt(UserProfile::KEY_USER, 42);
  device.launch();
  // The -1 is the fallback for an absent key, so 42 shows the number was kept with its own type
  // and not turned into text.
  EXPECT_EQ(device.store.getInt("KEY_USER.corrupt.20260131-090000", -1), 42);
  EXPECT_EQ(device.stored().money, 5'000'000);

  // The clock has not moved, so the next two copies would get the same name as the first. The
  // endings -1 and -2 keep them from overwriting it.
  device.store.setString(UserProfile::KEY_USER, "garbage");
  device.launch();
  device.store.setString(UserProfile::KEY_USER, "more garbage");
  device.launch();
  EXPECT_EQ(device.store.getInt("KEY_USER.corrupt.20260131-090000", -1), 42);
  EXPECT_EQ(device.store.getString("KEY_USER.corrupt.20260131-090000-1"), "garbage");
  EXPECT_EQ(device.store.getString("KEY_USER.corrupt.20260131-090000-2"), "more garbage");
  EXPECT_EQ(log.count("The user record \"KEY_USER\" cannot be read"), 3);
}

TEST(UserProfile, AStreakOfZeroOrLessReadsAsDayOneWithAWarning) {
  for (const std::int32_t streak : {0, -3, std::numeric_limits<std::int32_t>::min()}) {
    Device device;
    // 7,000,000 and a claimed reward both differ from a new user's values, so replacing the whole
    // record would be noticed.
    device.store.setString(UserProfile::KEY_USER, record(7'000'000, streak, true));
    logging::Capture log;
    UserProfile& profile = device.launch();
    EXPECT_EQ(profile.user.userDaily.DayStreak, 1) << streak;
    EXPECT_TRUE(profile.user.userDaily.IsReward) << "the rest of the record holds";
    EXPECT_EQ(profile.getMoney(), 7'000'000);
    EXPECT_TRUE(log.contains("\"DayStreak\" is " + std::to_string(streak))) << streak;
    // A low streak is repaired in place; no copy is set aside for it.
    EXPECT_FALSE(log.contains("corrupt"));
  }
}

// No fee, reward or video makes a balance negative: a stored one is kept aside as it was and
// reads as 0, with a warning; the rest of the record holds, and a claim pays on top of 0.
TEST(UserProfile, AStoredBalanceBelowZeroIsKeptAsideAndReadsAsZero) {
  // -1 is the closest value below zero, and the 64-bit minimum has no positive counterpart, so
  // code that negates it would overflow.
  for (const std::int64_t balance : {std::int64_t{-4'000'000}, std::int64_t{-1},
                                     std::numeric_limits<std::int64_t>::min()}) {
    SCOPED_TRACE(balance);
    Device device;
    // A streak of 3 tells the kept record from a new user's, and the unclaimed flag lets the claim
    // below go through.
    const std::string stored = record(balance, 3, false);
    device.store.setString(UserProfile::KEY_USER, stored);
    logging::Capture log;
    UserProfile& profile = device.launch();
    EXPECT_EQ(profile.getMoney(), 0);
    EXPECT_EQ(device.store.getString("KEY_USER.corrupt.20260131-090000"), stored);
    EXPECT_EQ(device.stored().money, 0);
    EXPECT_EQ(profile.user.userDaily.DayStreak, 3);
    EXPECT_TRUE(log.contains("\"KEY_USER\"") && log.contains("KEY_USER.corrupt.20260131-090000") &&
                log.contains(std::to_string(balance)))
        << ::testing::PrintToString(log.texts());
    for (const auto& line : log.lines()) EXPECT_NE(line.level, logging::Level::Error) << line.text;
    // The claim adds to the repaired balance: 0 + 3,000,000, where the raw -4,000,000 would have
    // given -1,000,000.
    ASSERT_TRUE(profile.claimDailyReward(3'000'000));
    EXPECT_EQ(device.stored().money, 3'000'000);
  }
}

// A claim changes the balance, its stamp and the highest balance: one save holds all three, so
// a kill or a full disk never leaves the coin without the stamp or the highest balance behind.
TEST(UserProfile, AClaimSavesTheStampTheCoinAndTheHighestBalanceTogether) {
  Device device;
  device.launchWithStats();
  UserProfile& profile = *UserProfile::Instance();
  // Each element of `saves` is a copy of the stored values at one save. Taking the size here
  // leaves out the saves made while starting.
  const std::size_t before = device.saves.size();
  ASSERT_TRUE(profile.claimDailyReward(1'000'000));
  // Exactly one more save; with two, the first would hold part of the claim. The ASSERT also makes
  // sure back() below is the claim's save.
  ASSERT_EQ(device.saves.size(), before + 1);
  const MemoryPrefs::Values& saved = device.saves.back();
  const UserModel user =
      readUserRecord(std::get<std::string>(saved.at(UserProfile::KEY_USER))).user;
  // 5,000,000 + 1,000,000, the same figure the statistics in this save must hold as highest
  // balance.
  EXPECT_EQ(user.money, 6'000'000);
  EXPECT_TRUE(user.userDaily.IsReward);
  EXPECT_NE(std::get<std::string>(saved.at(UserStats::KEY_STATS)).find("\"highestBalance\":6000000"),
            std::string::npos);
}

// A second profile object, as a scene loaded again brings, reads the store into its own fields
// and goes; the first one stays the profile for the whole run.
TEST(UserProfile, TheFirstProfileSurvivesSceneLoadsAndALaterCopyDestroysItself) {
  Device device;
  Scene& scene = device.start().scene();
  // The builder runs on each load, so the second load really creates another UserProfile next to
  // the kept one.
  scene.add("Start", [](Scene& built) { built.createRoot("UserProfile").add<UserProfile>(); });
  ASSERT_TRUE(scene.load("Start"));
  UserProfile* first = UserProfile::Instance();
  ASSERT_NE(first, nullptr);
  // Moves the balance off the default, so a record created anew would show.
  first->addMoney(1);

  // Starts after the first load, so the one "DAY: " line counted below is the copy's.
  logging::Capture log;
  ASSERT_TRUE(scene.load("Start"));
  // Lets a frame pass so that the copy's removal has taken effect before the roots are counted.
  device.backend().frames(1);
  EXPECT_EQ(UserProfile::Instance(), first);
  EXPECT_TRUE(first->node().activeInHierarchy());
  int profiles = 0;
  for (const auto& root : scene.roots()) profiles += root->get<UserProfile>() != nullptr;
  EXPECT_EQ(profiles, 1);
  EXPECT_EQ(log.count("DAY: "), 1) << "the copy judged the stored record before it went";
  EXPECT_EQ(first->getMoney(), 5'000'001);
  EXPECT_EQ(device.stored().money, 5'000'001);
}

TEST(UserProfile, TheRecordAndABadCopyKeptAsideLiveInTheSqliteStoreOfTheDataFolder) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running side by side out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("tl-profile-" + std::to_string(getpid()));
  // A folder left by an earlier process with the same id would hold an old record and spoil the
  // first run's 5,000,000 + 3,000,000.
  fs::remove_all(dir);
  // One call is one whole run of the game: engine and store are opened on the same folder and
  // destroyed on return, so data passes between runs through the files alone. The store is set
  // before the profile is added, because the profile loads from it.
  const auto run = [&dir](const std::function<void(UserProfile&, Prefs&)>& body) {
    HeadlessBackend backend;
    Engine engine(backend);
    engine.setPrefs(openPrefs(dir));
    body(engine.scene().createRoot("UserProfile").add<UserProfile>(), engine.prefs());
  };
  run([](UserProfile& profile, Prefs&) { profile.addMoney(3'000'000); });
  run([](UserProfile& profile, Prefs& store) {
    EXPECT_EQ(profile.getMoney(), 8'000'000);
    // Written after the profile has loaded, so this run is unaffected and the next one finds the
    // cut-off text.
    store.setString(UserProfile::KEY_USER, "{\"money\":");
  });
  // This engine's clock is not set by the test, so the time in the key is unknown beforehand and
  // is read from the log line that names it.
  std::string asideKey;
  {
    logging::Capture log;
    run([](UserProfile& profile, Prefs&) { EXPECT_EQ(profile.getMoney(), 5'000'000); });
    std::smatch found;
    for (const std::string& line : log.texts()) {
      // Digits and hyphens cover both the time and a possible counter at the end, such as -1.
      if (std::regex_search(line, found, std::regex("\"(KEY_USER\\.corrupt\\.[0-9-]+)\""))) {
        asideKey = found[1];
      }
    }
  }
  ASSERT_FALSE(asideKey.empty());
  // The replaced record now loads normally, and the copy is still there after another restart.
  run([&asideKey](UserProfile& profile, Prefs& store) {
    EXPECT_EQ(profile.getMoney(), 5'000'000);
    EXPECT_EQ(store.getString(asideKey), "{\"money\":");
  });
  // Each run has destroyed its engine by now, so the folder goes after the stores on it.
  fs::remove_all(dir);
}
