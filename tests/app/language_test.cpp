// The game in English: every screen a player can reach, walked headless, draws no Vietnamese
// letter; the settings' language buttons switch every screen at once, and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/ad_screens.h"
#include "app/ads/ad_creatives.h"
#include "app/ads_scene.h"
#include "app/cards_scene.h"
#include "app/game_setup.h"
#include "app/gui/kit.h"
#include "app/shell_scene.h"
#include "app/table/table_scene.h"
#include "base/log.h"
#include "base/prefs.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "home/help_dialog.h"
#include "home/start_dialog.h"
#include "profile/stats_model.h"
#include "profile/user_profile.h"
#include "profile/user_settings.h"
#include "profile/user_stats.h"
#include "shell/game_manager.h"
#include "shell/notification.h"
#include "shell/texts.h"
#include "support/vietnamese_letters.h"
#include "table/base_hub.h"
#include "table/base_info.h"
#include "table/match_store.h"

namespace {

// Whether any of a text's box is on the canvas, where a player can see it.
bool onCanvas(const DrawText& text) {
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  for (Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}, Vec2{1, 1}}) {
    const Vec2 at = text.transform.apply({corner.x * text.size.x / 2, corner.y * text.size.y / 2});
    left = std::min(left, at.x), right = std::max(right, at.x);
    bottom = std::min(bottom, at.y), top = std::max(top, at.y);
  }
  return right > -kCanvasSize.x / 2 && left < kCanvasSize.x / 2 && top > -kCanvasSize.y / 2 &&
         bottom < kCanvasSize.y / 2;
}

// One run of the game, set up as the program sets it up, on a store of its own.
struct GameRun {
  // `stored`: what the store holds before the game starts, by key.
  explicit GameRun(Options options, const std::map<std::string, std::string>& stored = {}) {
    options.headless = true;
    auto store = std::make_unique<MemoryPrefs>();
    for (const auto& [key, value] : stored) store->setString(key, value);
    engine.setPrefs(std::move(store));
    EXPECT_TRUE(setUpGame(engine, options));
    backend.frames(1);
  }
  Node& at(const std::string& path) {
    Node* node = engine.canvas().find(path);
    EXPECT_NE(node, nullptr) << path;
    return node ? *node : engine.canvas();
  }
  void press(const std::string& path) { backend.click(at(path)); }
  // Runs `seconds`, frame by frame, keeping every drawn text that holds a Vietnamese letter
  // (the language choice's own "Tiếng Việt" aside), with the first moment it was drawn.
  void watch(double seconds) {
    const int frames = static_cast<int>(seconds / backend.frameDuration + 0.5);
    for (int i = 0; i < frames; ++i) {
      backend.frames(1);
      for (const DrawItem& item : backend.lastFrame().items) {
        const auto* text = std::get_if<DrawText>(&item);
        if (text == nullptr || text->text == languageName(Language::Vietnamese)) continue;
        if (!onCanvas(*text)) continue;  // the notification's strip at rest, above the top
        if (hasVietnameseLetter(text->text)) vietnamese.emplace(text->text, backend.now());
      }
    }
  }

  HeadlessBackend backend;
  Engine engine{backend};
  std::map<std::string, double> vietnamese;
};

class LanguageTest : public ::testing::Test {
 protected:
  void TearDown() override { texts::setLanguage(Language::Vietnamese); }
  logging::Capture log;  // the sound device and the adverts write their own lines
};

TEST(VietnameseLetters, AreToldFromTheOtherSignsTheScreensDraw) {
  for (const char* text : {"Tiếng Việt", "ă", "đ", "Ơ", "ư", "e\u0301", "Ván mới"}) {
    EXPECT_TRUE(hasVietnameseLetter(text)) << text;
  }
  for (const char* text : {"3♠ < 2♥", "Tip 1/6 · Tien Len", "• Skip ›", "✕ ✓ …", "5M", ""}) {
    EXPECT_FALSE(hasVietnameseLetter(text)) << text;
  }
}

TEST_F(LanguageTest, EveryScreenOfTheGameInEnglishDrawsNoVietnameseLetter) {
  struct Walk {
    const char* name;
    std::string scene = kHomeSceneName;
    std::string demo;
    double seconds = 3;
    bool autoplay = false;
    std::map<std::string, std::string> stored = {};
  };
  // Matches played before, so the statistics have figures to show and to reset.
  const std::map<std::string, std::string> played = {
      {UserStats::KEY_STATS,
       toJson(StatsModel{.matchesPlayed = 7, .firstPlaces = 3, .totalPoints = -20, .bestRun = 2})}};
  const Walk walks[] = {
      {"daily reward claimed", kHomeSceneName, "claim", 3},
      {"settings", kHomeSceneName, "settings", 2},
      {"the settings' table page", kHomeSceneName, "table-settings", 2},
      {"a hint, and another", kTableSceneName, "hint", 6},
      {"the hand grouped", kTableSceneName, "grouped", 5},
      {"the four-colour deck", kTableSceneName, "four-colour", 5},
      {"the strong bots", kTableSceneName, "strong", 6},
      {"every help page", kHomeSceneName, "help", 9.5},
      {"not enough coin", kHomeSceneName, "lack-of-coin", 5},
      {"statistics and their reset", kHomeSceneName, "statistics-reset", 3, false, played},
      {"video reward and its box", kHomeSceneName, "free-video", 22},
      {"matches at the table, adverts between them", kTableSceneName, "", 90, true},
      {"message boxes", kShellSceneName, "confirmed", 3},
      {"a long text", kShellSceneName, "longtext", 2},
      {"notifications", kShellSceneName, "notification", 5},
      {"a dialog and its question", kShellSceneName, "dialog-question", 2},
      {"a rewarded video", kShellSceneName, "video", 20},
      {"the adverts' own scene", kAdsSceneName, "", 3},
      {"the deck", kCardsSceneName, "", 1},
  };
  for (const Walk& walk : walks) {
    SCOPED_TRACE(walk.name);
    Options options;
    options.language = Language::English;
    options.scene = walk.autoplay ? std::string(kHomeSceneName) : walk.scene;
    options.demo = walk.demo;
    options.autoplay = walk.autoplay;
    options.speed = walk.autoplay ? 4 : 1;
    options.seed = 2;  // the user holds the 3♠ and leads
    options.adBanner = true;
    GameRun run(options, walk.stored);
    run.watch(walk.seconds);
    for (const auto& [text, when] : run.vietnamese) {
      ADD_FAILURE() << "\"" << text << "\" drawn at " << when << " s";
    }
    for (const logging::Line& line : log.lines()) {
      EXPECT_NE(line.level, logging::Level::Error) << line.text;
    }
    log.clear();
  }

  // A match saved by an earlier run, resumed from the start screen's "Resume".
  std::string saved;
  {
    Options options;
    options.scene = kTableSceneName;
    options.demo = "hint";
    options.seed = 2;
    GameRun earlier(options);
    earlier.backend.advance(8);
    saved = earlier.engine.prefs().getString(MatchStore::KEY_MATCH, "");
  }
  ASSERT_FALSE(saved.empty());
  Options options;
  options.language = Language::English;
  options.scene = kTableSceneName;
  options.demo = "resume";
  GameRun resumed(options, {{MatchStore::KEY_MATCH, saved}});
  resumed.watch(3);
  for (const auto& [text, when] : resumed.vietnamese) {
    ADD_FAILURE() << "resumed: \"" << text << "\" drawn at " << when << " s";
  }
}

// Every label under `root` that is on show: one line as wide as its box at most.
void expectTextsFit(Engine& engine, const Node& root) {
  std::vector<const Node*> stack{&root};
  while (!stack.empty()) {
    const Node* node = stack.back();
    stack.pop_back();
    if (!node->activeInHierarchy()) continue;
    if (const Label* label = node->get<Label>(); label && !label->wrap && !label->text.empty()) {
      const float width = engine.backend().measureText(label->text, label->size, label->bold);
      EXPECT_LE(width, node->rectSize().x + 1) << node->name << ": \"" << label->text << "\"";
    }
    for (const auto& child : node->children()) stack.push_back(child.get());
  }
}

TEST_F(LanguageTest, EveryAdvertsTextFitsItsBoxInEveryLanguage) {
  struct Kind {
    std::string_view path;
    std::size_t creatives;
  };
  const Kind kinds[] = {{kInterstitialScreenPath, tipCreatives().size()},
                        {kVideoScreenPath, dealCreatives().size()},
                        {kSecondVideoScreenPath, featureCreatives().size()},
                        {kBannerStripPath, bannerLines().size()}};
  for (Language language : kLanguages) {
    SCOPED_TRACE(std::string(languageName(language)));
    texts::setLanguage(language);
    GameRun run(Options{});
    for (const Kind& kind : kinds) {
      // Each advert built takes the next creative of its kind: one round shows them all.
      for (std::size_t i = 0; i < kind.creatives; ++i) {
        SCOPED_TRACE(std::string(kind.path) + " " + std::to_string(i));
        Node* advert = run.engine.prefabs().build(kind.path, &run.engine.canvas());
        ASSERT_NE(advert, nullptr);
        run.backend.frames(1);  // wrapped texts are fitted before the frame is drawn
        expectTextsFit(run.engine, *advert);
        advert->destroy();
        run.backend.frames(1);
      }
    }
    EXPECT_EQ(log.count("cut"), 0) << "no wrapped text had to be cut";
  }
}

TEST_F(LanguageTest, TheSettingsSwitchEveryScreenAtOnceAndBack) {
  GameRun run(Options{});
  ASSERT_EQ(texts::current(), Language::Vietnamese);
  run.press("Dialogs/DailyReward/Panel/Later");
  Label& fee = *run.at("Dialogs/Start/MainRow/NewGameSlot/Caption").get<Label>();
  Label& newGame = *run.at("Dialogs/Start/MainRow/NewGameSlot/NewGame/Label").get<Label>();
  EXPECT_EQ(fee.text, "Phí vào bàn: 1M");

  run.press("Dialogs/Start/MoreRow/Setting");
  run.press("Dialogs/Setting/Panel/General/Language1");
  EXPECT_EQ(texts::current(), Language::English);
  // The screens on show and the ones behind them, the texts with placeholders too.
  EXPECT_EQ(run.at("Dialogs/Setting/Panel/Title").get<Label>()->text, "Settings");
  EXPECT_EQ(run.at("Dialogs/Setting/Panel/General/SoundLabel").get<Label>()->text, "Sound");
  EXPECT_EQ(newGame.text, "New game");
  EXPECT_EQ(fee.text, "Entry fee: 1M");
  EXPECT_EQ(run.at("Table/Title").get<Label>()->text, "Tien Len");
  run.watch(0.5);
  EXPECT_TRUE(run.vietnamese.empty()) << run.vietnamese.begin()->first;

  // A screen opened afterwards is built or shown in English.
  run.press("Dialogs/Setting/Panel/Close");
  run.press("Dialogs/Start/Help");
  HelpDialog* help = run.at("Dialogs/Help").get<HelpDialog>();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->txtPageTitle->text, "Cards and their order");
  run.press("Dialogs/Help/Panel/Close");
  UserProfile::Instance()->setMoney(0);
  run.press("Dialogs/Start/MainRow/NewGameSlot/NewGame");
  GameManager& manager = *GameManager::Instance();
  ASSERT_TRUE(manager.messageBox->node().activeSelf());
  EXPECT_EQ(manager.messageBox->txtTitle->text, "Not enough coins");
  run.watch(0.5);
  EXPECT_TRUE(run.vietnamese.empty()) << run.vietnamese.begin()->first;
  run.press("Dialogs/MessageBox/Panel/Left");
  run.watch(0.5);

  // Back to Vietnamese the same way.
  run.press("Dialogs/Start/MoreRow/Setting");
  run.press("Dialogs/Setting/Panel/General/Language0");
  EXPECT_EQ(texts::current(), Language::Vietnamese);
  EXPECT_EQ(newGame.text, "Ván mới");
  EXPECT_EQ(fee.text, "Phí vào bàn: 1M");
}

TEST_F(LanguageTest, TheLanguageChosenIsKeptAndTheNextStartOpensInIt) {
  std::string kept;
  {
    GameRun run(Options{});
    run.press("Dialogs/DailyReward/Panel/Later");
    run.press("Dialogs/Start/MoreRow/Setting");
    run.press("Dialogs/Setting/Panel/General/Language1");
    kept = run.engine.prefs().getString(UserSettings::KEY_SETTINGS, "");
    EXPECT_NE(kept.find(R"("language":"en")"), std::string::npos) << kept;
  }
  texts::setLanguage(Language::Vietnamese);  // as a new process starts
  GameRun next(Options{}, {{UserSettings::KEY_SETTINGS, kept}});
  EXPECT_EQ(texts::current(), Language::English);
  EXPECT_EQ(next.at("Dialogs/DailyReward/Panel/Title").get<Label>()->text, "Daily reward");
  next.watch(0.5);
  EXPECT_TRUE(next.vietnamese.empty()) << next.vietnamese.begin()->first;

  // --language speaks for one run and leaves the record as it is.
  Options vietnamese;
  vietnamese.language = Language::Vietnamese;
  GameRun once(vietnamese, {{UserSettings::KEY_SETTINGS, kept}});
  EXPECT_EQ(texts::current(), Language::Vietnamese);
  EXPECT_EQ(once.engine.prefs().getString(UserSettings::KEY_SETTINGS, ""), kept);
}

TEST_F(LanguageTest, ANotificationOnScreenKeepsItsTextAndWhatIsShownNextSpeaksTheNewLanguage) {
  GameRun run(Options{});
  run.press("Dialogs/DailyReward/Panel/Claim");  // its notification slides in
  Notification& notification = *GameManager::Instance()->notification;
  const std::string claimed = notification.txtContent->text;
  EXPECT_EQ(claimed, "Đã nhận 1M coin. Hẹn gặp lại ngày mai!");
  run.press("Dialogs/Start/MoreRow/Setting");
  run.press("Dialogs/Setting/Panel/General/Language1");
  EXPECT_EQ(notification.txtContent->text, claimed) << "a finished string, shown as it was made";
  run.press("Dialogs/Setting/Panel/Close");
  run.watch(2);
  EXPECT_TRUE(notification.isGetComplete());
  run.vietnamese.clear();
  // The daily reward's next showing, as the next launch would open it.
  GameManager::Instance()->OnShowDialog("GUI/DailyReward", 2);
  run.watch(0.5);
  EXPECT_TRUE(run.vietnamese.empty()) << run.vietnamese.begin()->first;
}

TEST_F(LanguageTest, TheSeatsMarksFollowTheLanguageShownOrNot) {
  Options options;
  options.autoplay = true;
  options.seed = 7;
  GameRun run(options);
  run.watch(1);
  std::vector<BaseHub*> hubs;
  for (const char* seat : {"SeatOne", "SeatTwo", "SeatThree", "SeatFour"}) {
    Node* node = run.engine.canvas().find(std::string("Table/") + seat);
    ASSERT_NE(node, nullptr) << seat;
    hubs.push_back(node->get<BaseHub>());
    ASSERT_NE(hubs.back(), nullptr) << seat;
  }
  const Sprites& sprites = run.engine.sprites();
  auto painted = [&](std::string_view path, Language language) {
    return sprites.get(texts::localizedPath(path, language));
  };
  for (Language language : {Language::English, Language::Vietnamese}) {
    SCOPED_TRACE(std::string(languageName(language)));
    texts::setLanguage(language);
    for (BaseHub* hub : hubs) {
      SCOPED_TRACE(hub->node().name);
      // The hub keeps the places' keys; the picture shown is painted in the language.
      ASSERT_EQ(hub->sprRanks.size(), 4u);
      for (int place = 0; place < 4; ++place) {
        EXPECT_EQ(hub->sprRanks[static_cast<std::size_t>(place)], gui::rankBadgePath(place));
      }
      EXPECT_EQ(hub->imgRank->sprite, painted(gui::rankBadgePath(0), language));
      EXPECT_EQ(hub->info->panelDead->get<Image>()->sprite,
                painted(gui::kCaughtMarkPath, language));
      EXPECT_EQ(hub->info->panelPassTurn->get<Image>()->sprite,
                painted(gui::kPassedMarkPath, language));
    }
  }
  EXPECT_NE(painted(gui::kPassedMarkPath, Language::English),
            painted(gui::kPassedMarkPath, Language::Vietnamese));
}

}  // namespace
