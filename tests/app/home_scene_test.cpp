// The game as it opens: the real start screen, daily reward, settings and help over the table,
// and the table's video reward button, set up as the program sets them up, pressed as a player
// presses them; the layout of each screen; the home scene's demo scripts.
#include "app/home/home_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/gui/kit.h"
#include "base/log.h"
#include "base/prefs.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "home/help_dialog.h"
#include "home/setting_dialog.h"
#include "home/start_dialog.h"
#include "home/stats_dialog.h"
#include "profile/daily_dialog.h"
#include "profile/free_video.h"
#include "profile/game_define.h"
#include "profile/game_settings.h"
#include "profile/user_profile.h"
#include "profile/user_settings.h"
#include "profile/user_stats.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"
#include "shell/texts.h"
#include "support/canvas_rects.h"
#include "table/tl_controller.h"

namespace {

// The phone's store, which outlives every run of the game on it.
class SharedStore : public Prefs {
 public:
  // The engine takes its prefs as a unique_ptr and so owns them, while the store has to last over
  // several runs. This object is therefore a thin front that passes each call on to a store the
  // test owns, which must outlive it.
  explicit SharedStore(MemoryPrefs& store) : store_(store) {}
  bool hasKey(const std::string& key) const override { return store_.hasKey(key); }
  std::string getString(const std::string& key, const std::string& fallback) const override {
    return store_.getString(key, fallback);
  }
  void setString(const std::string& key, const std::string& value) override {
    store_.setString(key, value);
  }
  int getInt(const std::string& key, int fallback) const override {
    return store_.getInt(key, fallback);
  }
  void setInt(const std::string& key, int value) override { store_.setInt(key, value); }
  void deleteKey(const std::string& key) override { store_.deleteKey(key); }

 private:
  MemoryPrefs& store_;
};

// One run of the game on the headless backend, set up as the program sets it up.
struct GameRun {
  // Seeded, so that every run deals the same hands: the default bot logs an error line for
  // some hands it leads under the 3♠ rule (its builders find no play holding the 3♠).
  explicit GameRun(MemoryPrefs& store, const std::string& demo = {}, double adFill = 1) {
    // Comes before setUpGame(), which starts the game from what the prefs hold; the restart tests
    // depend on this order.
    engine.setPrefs(std::make_unique<SharedStore>(store));
    Options options;
    options.headless = true;
    options.seed = 1;
    options.demo = demo;
    options.ads.fill = adFill;
    // EXPECT rather than ASSERT, because a failed ASSERT returns from its function in a way a
    // constructor does not allow.
    EXPECT_TRUE(setUpGame(engine, options));
    backend.frames(1);
  }
  GameManager& manager() { return *GameManager::Instance(); }
  template <class T>
  T* shown() {
    // Gives the first open dialog of type T, or null if there is none. One that is in the list but
    // switched off, itself or through a parent, counts as not shown.
    for (BaseDialog* open : manager().openDialogs()) {
      if (auto* found = dynamic_cast<T*>(open); found && open->node().activeInHierarchy()) {
        return found;
      }
    }
    return nullptr;
  }
  Node& at(const std::string& path) {
    // A missing path fails the test but does not stop it, so the canvas is handed back in place of
    // the node and the caller has something to work with.
    Node* node = engine.canvas().find(path);
    EXPECT_NE(node, nullptr) << path;
    return node ? *node : engine.canvas();
  }
  // A click on the button at `path`, once a click there reaches it (a dialog or a box takes a
  // moment to come up or to go).
  void press(const std::string& path) {
    Node& node = at(path);
    const Button* button = node.get<Button>();
    // Asks the engine which button a click at the node's origin would hit. Anything lying over it,
    // such as a dialog on its way out, gives another answer and keeps the button out of reach. The
    // null check comes first, as a node may have no button.
    auto reachable = [&] {
      return button != nullptr && node.activeInHierarchy() && button->interactable() &&
             engine.buttonAt(node.worldTransform().apply({0, 0})) == button;
    };
    // Runs no frame at all if the button can be reached at once, and gives up after 60.
    for (int frame = 0; frame < 60 && !reachable(); ++frame) backend.frames(1);
    EXPECT_TRUE(reachable()) << path << " cannot be pressed";
    backend.click(node);
  }

  HeadlessBackend backend;
  Engine engine{backend};
};

// Every active button under `root`: inside the canvas, none over another; every one-line text
// as wide as its box at most.
void expectLaidOut(Engine& engine, Node& root) {
  SCOPED_TRACE(root.name);
  std::vector<const Node*> buttons;
  std::vector<const Node*> stack{&root};
  // The origin is the canvas's centre: a canvas of 1280 by 720 gives a rectangle that starts at
  // -640, -360.
  const RectF canvas{-kCanvasSize.x / 2, -kCanvasSize.y / 2, kCanvasSize.x, kCanvasSize.y};
  while (!stack.empty()) {
    const Node* node = stack.back();
    stack.pop_back();
    // Leaves out the whole branch, since the children are pushed only further down. Hidden buttons
    // and texts therefore count neither as overlapping nor as too wide.
    if (!node->activeInHierarchy()) continue;
    if (node->get<Button>() != nullptr) buttons.push_back(node);
    // Wrapped labels are skipped, as their text may measure wider on one line than the box it is
    // broken into. The others get one unit of tolerance: a box 200 wide takes a text of up to 201.
    if (const Label* label = node->get<Label>(); label && !label->wrap && !label->text.empty()) {
      const float width = engine.backend().measureText(label->text, label->size, label->bold);
      EXPECT_LE(width, node->rectSize().x + 1) << node->name << ": \"" << label->text << "\"";
    }
    for (const auto& child : node->children()) stack.push_back(child.get());
  }
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const RectF a = onCanvas(*buttons[i]);
    EXPECT_TRUE(inside(a, canvas, 0)) << buttons[i]->name << " leaves the canvas";
    // Starts after i, so each pair is compared once and no button with itself: four buttons give
    // six comparisons.
    for (std::size_t j = i + 1; j < buttons.size(); ++j) {
      EXPECT_FALSE(overlap(a, onCanvas(*buttons[j])))
          << buttons[i]->name << " and " << buttons[j]->name << " overlap";
    }
  }
}

class HomeSceneTest : public ::testing::Test {
 protected:
  logging::Capture log;  // the sound device and the adverts write their own lines
  // Shared by the runs within one test. GoogleTest builds a new fixture for each test, so nothing
  // stored carries over to the next.
  MemoryPrefs store;
};

TEST_F(HomeSceneTest, TheFirstStartShowsFiveMillionOffersDayOneAndAClaimOfItSurvivesARestart) {
  {
    GameRun run(store);
    StartDialog* start = run.shown<StartDialog>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->txtMoney->text, "5M");
    EXPECT_FALSE(start->btResume->activeSelf());
    DailyDialog* daily = run.shown<DailyDialog>();
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->txtTotalMoney->text, "1000000");
    EXPECT_TRUE(daily->days[0].lit->activeSelf());

    run.press("Dialogs/DailyReward/Panel/Claim");
    EXPECT_EQ(run.shown<DailyDialog>(), nullptr);
    EXPECT_EQ(start->txtMoney->text, "6M");
  }
  // The first run is destroyed by now, so this reads what was really written to the store, not
  // what a live profile remembers.
  const UserModel stored = readUserRecord(store.getString(UserProfile::KEY_USER)).user;
  EXPECT_EQ(stored.money, 6'000'000);
  EXPECT_TRUE(stored.userDaily.IsReward);

  GameRun again(store);
  ASSERT_NE(again.shown<StartDialog>(), nullptr);
  EXPECT_EQ(again.shown<StartDialog>()->txtMoney->text, "6M");
  // Gives a late offer two more frames to appear before its absence is checked.
  again.backend.frames(2);
  EXPECT_EQ(again.shown<DailyDialog>(), nullptr) << "claimed today: nothing offered";
  for (const logging::Line& line : log.lines()) {
    EXPECT_NE(line.level, logging::Level::Error) << line.text;
  }
}

TEST_F(HomeSceneTest, APaidNewGameResetsTheTableAndRevealsItWhoseBackButtonOffersToResume) {
  GameRun run(store, {}, 0);  // no advert between the screens
  TLController* table = TLController::Find();
  ASSERT_NE(table, nullptr) << "the table is set up under the start screen";
  EXPECT_FALSE(table->matchInPlay());
  run.press("Dialogs/DailyReward/Panel/Later");
  StartDialog* start = run.shown<StartDialog>();
  run.press("Dialogs/Start/MainRow/NewGameSlot/NewGame");
  EXPECT_EQ(run.shown<StartDialog>(), nullptr);
  // A new game costs a million: 5 million at the start less 1 gives 4, and the second paid game
  // below leaves 3. The daily reward was put off with Later, so it is not part of the sum.
  EXPECT_EQ(UserProfile::Instance()->getMoney(), 4'000'000);
  EXPECT_TRUE(run.at("Table/DealPile").activeInHierarchy());

  run.press("Table/DealPile/Deal");
  ASSERT_TRUE(table->matchInPlay());
  // With a match in play, Back first raises a question, and its right button is what leads to the
  // start screen.
  run.press("Table/Back");
  EXPECT_EQ(run.shown<StartDialog>(), nullptr) << "not before the question is answered";
  run.press("Dialogs/MessageBox/Panel/Right");
  ASSERT_EQ(run.shown<StartDialog>(), start) << "the one start screen, opened again";
  EXPECT_TRUE(start->btResume->activeSelf());
  EXPECT_EQ(start->txtMoney->text, "4M");
  run.press("Dialogs/Start/MainRow/Resume");
  EXPECT_EQ(run.shown<StartDialog>(), nullptr);
  EXPECT_TRUE(table->matchInPlay()) << "the match goes on";
  EXPECT_EQ(UserProfile::Instance()->getMoney(), 4'000'000) << "resuming is free";

  // A second paid game ends the match in play and starts a fresh series.
  run.press("Table/Back");
  run.press("Dialogs/MessageBox/Panel/Right");
  run.press("Dialogs/Start/MainRow/NewGameSlot/NewGame");
  EXPECT_FALSE(table->matchInPlay());
  EXPECT_FALSE(table->isResume);
  EXPECT_EQ(UserProfile::Instance()->getMoney(), 3'000'000);
  for (const auto& seat : table->getGame()->players) EXPECT_EQ(seat->total, 0) << seat->name;
}

TEST_F(HomeSceneTest, TheSettingsSwitchTheSoundsAndPaintEveryScreenWithTheChosenFelt) {
  GameRun run(store);
  run.press("Dialogs/DailyReward/Panel/Later");
  run.press("Dialogs/Start/MoreRow/Setting");
  SettingDialog* settings = run.shown<SettingDialog>();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->soundToggle->isOn());
  EXPECT_TRUE(settings->musicToggle->isOn());
  run.press("Dialogs/Setting/Panel/General/Sound");
  run.press("Dialogs/Setting/Panel/General/Music");
  // The manager's flags stand opposite to the switches: both switches were on, one click turned
  // each of them off, and the flags then read true.
  EXPECT_TRUE(SoundManager::Instance()->isSound);
  EXPECT_TRUE(SoundManager::Instance()->isMusic);

  run.press("Dialogs/Setting/Panel/General/Felt3");
  const SpriteId wine = run.engine.sprites().get(gui::feltPath(gui::Felt::Wine));
  EXPECT_EQ(run.shown<StartDialog>()->imgBG->sprite, wine);
  EXPECT_EQ(run.at("Table").get<Image>()->sprite, wine);
  EXPECT_TRUE(run.at("Dialogs/Setting/Panel/General/Chosen3").activeSelf());

  run.press("Dialogs/Setting/Panel/Done");
  EXPECT_EQ(run.shown<SettingDialog>(), nullptr);
  run.press("Dialogs/Start/MoreRow/Setting");
  // Read through the pointer taken before the dialog was closed, so the test relies on a closed
  // dialog being kept and shown again, not built anew.
  EXPECT_FALSE(settings->soundToggle->isOn()) << "opened again as the flags stand";
}

// In every language the game speaks: English words are often longer.
TEST_F(HomeSceneTest, EveryScreenFitsTheCanvasWithoutAButtonOverAnotherOrATextPastItsBox) {
  for (Language language : kLanguages) {
    SCOPED_TRACE(std::string(languageName(language)));
    MemoryPrefs fresh;  // the language as kept by the settings
    // The language goes in through the stored settings, as it would on a restart, so each language
    // needs a store and a run of its own.
    fresh.setString(UserSettings::KEY_SETTINGS, toJson(GameSettings{.language = language}));
    GameRun run(fresh);
    ASSERT_EQ(texts::current(), language);
    expectLaidOut(run.engine, run.shown<DailyDialog>()->node());
    run.press("Dialogs/DailyReward/Panel/Later");
    StartDialog* start = run.shown<StartDialog>();
    // The first start has no Resume button. Showing the screen again with it gives the rows one
    // more button to fit.
    run.manager().OnHideDialog(*start);
    run.manager().OnShowDialog<StartDialog>(DialogPath::Start, true);  // with resume
    run.backend.frames(1);  // its rows are laid out before the frame is drawn
    expectLaidOut(run.engine, start->node());
    run.press("Dialogs/Start/MoreRow/Setting");
    expectLaidOut(run.engine, run.shown<SettingDialog>()->node());
    run.press("Dialogs/Setting/Panel/Close");
    run.press("Dialogs/Start/Leaderboard");
    expectLaidOut(run.engine, run.shown<StatsDialog>()->node());
    run.press("Dialogs/Statistics/Panel/Close");

    run.press("Dialogs/Start/Help");
    HelpDialog* help = run.shown<HelpDialog>();
    ASSERT_NE(help, nullptr);
    for (std::size_t page = 0; page < HelpDialog::pages().size(); ++page) {
      SCOPED_TRACE(page + 1);
      run.backend.frames(1);  // the text is fitted before the frame is drawn
      expectLaidOut(run.engine, help->node());
      if (page + 1 < HelpDialog::pages().size()) run.press("Dialogs/Help/Panel/Next");
    }
    // The log belongs to the fixture and gathers the lines of all the languages so far, so this
    // also fails for a text cut in an earlier round.
    EXPECT_EQ(log.count("cut"), 0) << "no page's text had to be cut";
    expectLaidOut(run.engine, run.at("Table"));
  }
  // The current language is shared by the whole process and not kept per engine, so it is put back
  // for the tests that run after this one.
  texts::setLanguage(Language::Vietnamese);
}

TEST_F(HomeSceneTest, EveryDemoPlaysWithoutAnErrorAndEndsWhereItSays) {
  struct Case {
    const char* demo;
    double seconds;
    // A plain function pointer, which the lambdas below convert to only because they capture
    // nothing; what they need must come through the run or the singletons.
    void (*check)(GameRun& run);
  };
  const Case cases[] = {
      {"claim", 1, [](GameRun& run) { EXPECT_EQ(run.shown<StartDialog>()->txtMoney->text, "6M"); }},
      {"later", 1,
       [](GameRun& run) {
         EXPECT_EQ(run.shown<DailyDialog>(), nullptr);
         EXPECT_FALSE(UserProfile::Instance()->user.userDaily.IsReward);
       }},
      {"settings", 1.2,
       [](GameRun& run) {
         ASSERT_NE(run.shown<SettingDialog>(), nullptr);
         EXPECT_EQ(run.at("Table").get<Image>()->sprite,
                   run.engine.sprites().get(gui::feltPath(gui::Felt::Wood)));
       }},
      {"felt", 7,
       [](GameRun& run) {
         EXPECT_EQ(run.shown<StartDialog>(), nullptr) << "the table is revealed";
         EXPECT_EQ(run.at("Table").get<Image>()->sprite,
                   run.engine.sprites().get(gui::feltPath(gui::Felt::Wood)));
         EXPECT_TRUE(TLController::Find()->isResume) << "a match was dealt";
       }},
      {"help", 9, [](GameRun& run) { EXPECT_EQ(run.shown<HelpDialog>()->page(), 7); }},
      {"lack-of-coin", 6,
       [](GameRun& run) {
         EXPECT_EQ(run.shown<StartDialog>()->txtMoney->text, "0");
         ASSERT_NE(run.manager().messageBox.get(), nullptr);
         EXPECT_EQ(run.manager().messageBox->title, "Thiếu Coin");
       }},
      {"new-game", 6,
       [](GameRun& run) {
         EXPECT_EQ(run.shown<StartDialog>(), nullptr);
         EXPECT_TRUE(TLController::Find()->isResume) << "a match was dealt";
       }},
      {"back", 14,
       [](GameRun& run) {
         ASSERT_NE(run.shown<StartDialog>(), nullptr);
         EXPECT_TRUE(run.shown<StartDialog>()->btResume->activeSelf());
       }},
      {"free-video", 22,
       [](GameRun& run) {
         EXPECT_EQ(UserProfile::Instance()->getMoney(), 7'000'000) << "5M - 1M + 3M";
         FreeVideo* video = FreeVideo::Find();
         ASSERT_NE(video, nullptr);
         EXPECT_TRUE(video->txtTime->node().activeInHierarchy());
         // Only the start is compared, because the rest of the countdown depends on the moment the
         // run stops.
         EXPECT_EQ(video->txtTime->text.substr(0, 3), "01:");
         EXPECT_FALSE(run.manager().messageBox->node().activeSelf()) << "declined";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.demo);
    // A capture for each demo, so that an error is reported under the name of the demo that logged
    // it.
    logging::Capture quiet;
    MemoryPrefs fresh;
    GameRun run(fresh, c.demo);
    run.backend.advance(c.seconds);
    // Looks at the state right at the end of the demo's time, so a script that gets longer needs
    // more seconds in its case. A failed ASSERT in a check leaves only that lambda, and the loop
    // goes on with the log and the next demo.
    c.check(run);
    for (const logging::Line& line : quiet.lines()) {
      EXPECT_NE(line.level, logging::Level::Error) << line.text;
    }
  }
}

// The statistics of earlier runs, shown by the leaderboard button, then reset through the
// question's "Có": the next run starts from the emptied record.
TEST_F(HomeSceneTest, TheStatisticsOfEarlierRunsShowAndTheirResetHoldsAfterARestart) {
  const StatsModel earlier{.matchesPlayed = 7,
                           .firstPlaces = 3,
                           .totalPoints = -20,
                           .currentRun = 1,
                           .bestRun = 2,
                           .pigKillsMade = 2,
                           .highestBalance = 9'000'000};
  store.setString(UserStats::KEY_STATS, toJson(earlier));
  {
    GameRun run(store, "statistics");
    run.backend.advance(1);
    StatsDialog* dialog = run.shown<StatsDialog>();
    ASSERT_NE(dialog, nullptr);
    // Some values are worked out for display: 3 first places in 7 matches are 42.9 %, shown as
    // 43%; -20 points over 7 matches are -2.86 each, shown as -2.9; and 9,000,000 is shortened to
    // 9M.
    const std::vector<std::string> shown = {"7", "3", "43%", "-2.9", "2", "0", "2", "0", "9M"};
    for (std::size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(dialog->values[i]->text, shown[i]) << texts::get(StatsDialog::rows()[i].label);
    }
  }
  {
    GameRun run(store, "statistics-reset");
    // Stops the script between the question and its answer, to show that nothing is erased yet.
    // The further second below lets it answer.
    run.backend.advance(1.6);
    ASSERT_NE(run.manager().messageBox.get(), nullptr);
    EXPECT_TRUE(run.manager().messageBox->node().activeSelf()) << "it asks first";
    EXPECT_EQ(UserStats::Instance()->stats(), earlier);
    run.backend.advance(1);
  }
  // The highest balance falls back to the starting money and not to zero; the other fields take
  // their defaults.
  const StatsModel emptied{.highestBalance = GameDefine::MONEY_DEFAULT};
  EXPECT_EQ(readStatsRecord(store.getString(UserStats::KEY_STATS)).stats, emptied);
  GameRun run(store);
  EXPECT_EQ(UserStats::Instance()->stats(), emptied);
  for (const logging::Line& line : log.lines()) {
    EXPECT_NE(line.level, logging::Level::Error) << line.text;
  }
}

}  // namespace

TEST_F(HomeSceneTest, AMatchLeftMidwayIsOfferedByTheNextStartUnderItsDailyRewardAndResumedThere) {
  // Copied out of the first run, whose game is gone when the block ends.
  std::vector<int> hand;
  std::size_t moves = 0;
  {
    GameRun run(store, {}, 0);
    run.press("Dialogs/DailyReward/Panel/Later");
    run.press("Dialogs/Start/MainRow/NewGameSlot/NewGame");
    run.press("Table/DealPile/Deal");
    run.backend.frames(600);  // the deal lands and the bots move in their turns
    const TLGame& game = *TLController::Find()->getGame();
    // Without a match still going after these frames there would be nothing to resume, so the test
    // stops here.
    ASSERT_TRUE(game.isPlaying);
    hand = game.getTLPlayer("One")->hand;
    moves = game.moveHistory().size();
  }
  GameRun next(store);
  next.backend.frames(2);
  StartDialog* start = next.shown<StartDialog>();
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(start->btResume->activeSelf()) << "\"Chơi tiếp\" offers the match left midway";
  // The last entry is the topmost dialog, which is why back() is looked at below.
  const std::vector<BaseDialog*> open = next.manager().openDialogs();
  ASSERT_FALSE(open.empty());
  EXPECT_NE(dynamic_cast<DailyDialog*>(open.back()), nullptr) << "the daily reward stays on top";

  next.press("Dialogs/DailyReward/Panel/Later");
  next.press("Dialogs/Start/MainRow/Resume");
  const TLGame& game = *TLController::Find()->getGame();
  ASSERT_TRUE(game.isPlaying);
  EXPECT_EQ(game.getTLPlayer("One")->hand, hand);
  // At least as many, not exactly as many: the match goes on once it is resumed, so a further move
  // may already have been added to the history.
  EXPECT_GE(game.moveHistory().size(), moves);
  EXPECT_EQ(UserProfile::Instance()->getMoney(), 4'000'000) << "resuming is free";
}
