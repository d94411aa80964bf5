#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/ad_manager.h"
#include "ads/scripted_ad_services.h"
#include "base/clock.h"
#include "base/prefs.h"
#include "engine/builders.h"
#include "engine/time_scale.h"
#include "engine/toggle.h"
#include "home/help_dialog.h"
#include "home/setting_dialog.h"
#include "home/start_dialog.h"
#include "profile/daily_asset.h"
#include "profile/daily_dialog.h"
#include "profile/user_profile.h"
#include "shell/game_manager.h"
#include "shell/shell_fixture.h"
#include "shell/sound_manager.h"

// Counts what the start screen's paid new game starts on the table.
class TableStub : public Behaviour {
 public:
  int newGames = 0;
  void OnNewGame() { ++newGames; }
};

// The device's clock, made before the engine that reads it and gone after it.
struct HomeClock {
  FixedClock clock{DateTime{2026, 3, 10, 9, 0, 0}, 7 * 60};
};

// The shell's scene with what the start screen talks to: the profile on a store of the test's own
// and a fixed clock, the sound manager, the ad manager over the scripted services, and small
// assets of the home screens at their paths (the program's own are tested in tests/app).
class HomeTest : protected HomeClock, public ShellTest {
 protected:
  static constexpr const char* kStorePage = "https://tienlen.example/danh-gia";

  HomeTest() {
    auto owned = std::make_unique<MemoryPrefs>();
    store = owned.get();
    engine.setPrefs(std::move(owned));
    engine.setClock(clock);
    Node& ads = engine.scene().createRoot("Ads");
    engine.scene().batch([&] {
      ads.add<TimeScale>().runsWhilePaused = true;
      main = &ads.add<ScriptedAdService>();
      second = &ads.add<ScriptedVideoService>();
      adManager = &ads.add<AdManager>(AdServices{main, second});
    });
    sound = &engine.scene().createRoot("SoundManager").add<SoundManager>();
    tableStub = &table->add<TableStub>();
    engine.prefabs().add("GUI/Start", buildStart);
    engine.prefabs().add("GUI/DailyReward", buildDailyAsset);
    engine.prefabs().add("GUI/Setting", buildSettings);
    engine.prefabs().add("GUI/Help", buildHelp);
  }

  // The profile, as the program makes it before any screen.
  UserProfile& launchProfile() {
    profile = &engine.scene().createRoot("UserProfile").add<UserProfile>();
    return *profile;
  }
  // The start screen as a launch opens it.
  StartDialog& openStart(bool resume = false) {
    if (profile == nullptr) launchProfile();
    StartDialog* start = manager->OnShowDialog<StartDialog>("GUI/Start", resume);
    EXPECT_NE(start, nullptr);
    start->onNewGame = Callback<>(*tableStub, &TableStub::OnNewGame);
    return *start;
  }
  bool isOpen(const BaseDialog& dialog) const {
    for (BaseDialog* open : manager->openDialogs()) {
      if (open == &dialog) return true;
    }
    return false;
  }
  template <class T>
  T* openDialog() const {
    for (BaseDialog* open : manager->openDialogs()) {
      if (auto* found = dynamic_cast<T*>(open)) return found;
    }
    return nullptr;
  }
  // A rewarded video asked for now: the second service shows it (nothing loaded on the main
  // one) and reports `result`; the outcome is delivered at the end of the next frame.
  void finishVideo(ShowResult result) {
    ASSERT_GT(second->unanswered(), 0) << "no video was asked for";
    second->answerShow(result);
    backend.frames(2);
  }
  std::int64_t storedMoney() const {
    return readUserRecord(store->getString(UserProfile::KEY_USER)).user.money;
  }

  static void buildStart(Node& root) {
    root.rect.fillParent();
    StartDialog& start = root.add<StartDialog>();
    start.links = {kStorePage, {"https://tienlen.example/a", ""}, ""};
    start.imgBG = &addImage(root, "Background", {.stretch = Stretch::Both});
    start.txtMoney = &addLabel(root, "Money", "", {.at = {-500, 320}, .size = {200, 40}});
    start.btResume = addButton(root, "Resume", {.at = {-150, 0}, .size = {200, 60}},
                               {.onClick = Callback<>(start, &StartDialog::OnClickResume)})
                         .node();
    addButton(root, "NewGame", {.at = {150, 0}, .size = {200, 60}},
              {.onClick = Callback<>(start, &StartDialog::OnClickNewGame)});
    start.btRate = addNode(root, "Rate");
    start.btOtherApps = {addNode(root, "OtherApp1"), addNode(root, "OtherApp2")};
    start.btPublisher = addNode(root, "Publisher");
  }

  static constexpr SpriteId kFelts[] = {901, 902, 903, 904};
  static constexpr SpriteId kPlainChoice = 911, kLitChoice = 912;
  static void buildSettings(Node& root) {
    root.rect.fillParent();
    SettingDialog& settings = root.add<SettingDialog>();
    settings.soundToggle =
        &addToggle(root, "Sound", {.at = {0, 100}, .size = {80, 40}},
                   {.onChange = Callback<bool>(settings, &SettingDialog::OnSoundSwitched)});
    settings.musicToggle =
        &addToggle(root, "Music", {.at = {0, 40}, .size = {80, 40}},
                   {.onChange = Callback<bool>(settings, &SettingDialog::OnMusicSwitched)});
    for (SpriteId felt : kFelts) {
      settings.bgs.push_back(felt);
      settings.bgMarks.push_back(addNode(root, "Chosen" + std::to_string(felt)));
    }
    for (SettingDialog::ChoiceRow* row : {&settings.difficultyChoice, &settings.handOrderChoice,
                                          &settings.speedChoice, &settings.pageTabs}) {
      row->plain = kPlainChoice;
      row->lit = kLitChoice;
      for (int value = 0; value < 2; ++value)
        row->options.push_back(&addImage(root, "Choice", {}, {.blocksPointer = false}));
    }
    for (auto* shown : {&settings.deckPreviews, &settings.pages}) {
      for (int value = 0; value < 2; ++value) shown->push_back(addNode(root, "Shown"));
    }
    settings.fourColourToggle =
        &addToggle(root, "FourColour", {.at = {0, -20}, .size = {80, 40}},
                   {.onChange = Callback<bool>(settings, &SettingDialog::OnFourColourSwitched)});
  }

  static void buildHelp(Node& root) {
    root.rect.fillParent();
    HelpDialog& help = root.add<HelpDialog>();
    help.txtPageTitle = &addLabel(root, "Title", "", {});
    help.txtPageText = &addLabel(root, "Text", "", {});
    help.txtPageNumber = &addLabel(root, "Number", "", {});
    help.btPrevious = &addButton(root, "Previous", {.at = {-200, -200}, .size = {120, 50}},
                                 {.onClick = Callback<>(help, &HelpDialog::OnClickPrevious)});
    help.btNext = &addButton(root, "Next", {.at = {200, -200}, .size = {120, 50}},
                             {.onClick = Callback<>(help, &HelpDialog::OnClickNext)});
  }

  MemoryPrefs* store = nullptr;
  ScriptedAdService* main = nullptr;
  ScriptedVideoService* second = nullptr;
  AdManager* adManager = nullptr;
  SoundManager* sound = nullptr;
  TableStub* tableStub = nullptr;
  UserProfile* profile = nullptr;
};
