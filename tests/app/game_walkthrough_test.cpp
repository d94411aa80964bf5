// The whole game as a player meets it, through the program's own scenes and buttons on a data
// folder of its own: the launch on the start screen over the table, the daily reward, a paid new
// game, matches against the three bots played with the mouse and with the keyboard, the
// opponents' card counts, the points and the totals, back and resume, the sound and the felt
// changed in the settings, quitting, and the balance found again by the next run.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_screens.h"
#include "app/game_setup.h"
#include "app/gui/kit.h"
#include "app/options.h"
#include "base/log.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/sqlite_prefs.h"
#include "home/setting_dialog.h"
#include "home/start_dialog.h"
#include "profile/daily_dialog.h"
#include "profile/user_profile.h"
#include "shell/game_manager.h"
#include "shell/message_box.h"
#include "shell/sound_manager.h"
#include "support/child_process.h"
#include "table/base_hub.h"
#include "table/card.h"
#include "table/card_in_hand.h"
#include "table/table_autoplay.h"
#include "table/table_keys.h"
#include "table/tl_controller.h"
#include "table/tl_scene.h"

namespace {

enum class Hands { Mouse, Keyboard };

// One run of the game as the program sets it up, on the store of `dataDir`.
class GameRun {
 public:
  explicit GameRun(const std::filesystem::path& dataDir) {
    engine.setPrefs(openPrefs(dataDir));
    Options options;
    options.headless = true;
    options.seed = 11;
    options.ads.latency = 0.3;
    EXPECT_TRUE(setUpGame(engine, options));
    backend.frames(1);
  }
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  template <class T>
  T* shown() {
    for (BaseDialog* open : GameManager::Instance()->openDialogs()) {
      if (auto* found = dynamic_cast<T*>(open); found && open->node().activeInHierarchy()) {
        return found;
      }
    }
    return nullptr;
  }
  Node& at(const std::string& path) {
    Node* node = engine.canvas().find(path);
    EXPECT_NE(node, nullptr) << path;
    return node ? *node : engine.canvas();
  }
  bool showing(const std::string& path) {
    Node* node = engine.canvas().find(path);
    return node != nullptr && node->activeInHierarchy();
  }
  // A click where a player would click, once that very button can be reached there (a box
  // or a dialog takes a moment to come up).
  void press(const std::string& path) {
    Node& node = at(path);
    Button* button = node.get<Button>();
    ASSERT_NE(button, nullptr) << path;
    auto reachable = [&] {
      const Vec2 centre = node.worldTransform().apply({0, 0});
      return node.activeInHierarchy() && button->interactable() &&
             engine.buttonAt(centre) == button;
    };
    for (int frame = 0; frame < 60 && !reachable(); ++frame) backend.frames(1);
    ASSERT_TRUE(reachable()) << path << " cannot be pressed";
    backend.click(node);
  }
  void key(Key key) { backend.pressKey(key); }
  void seconds(double s) { backend.advance(s); }
  MessageBox* box() {
    MessageBox* shown = GameManager::Instance()->messageBox.get();
    return shown && shown->node().activeInHierarchy() ? shown : nullptr;
  }
  // An interstitial on screen is closed by its own button as soon as it offers one.
  void closeAdvertIfAny() {
    for (int frame = 0; frame < 60 * 10; ++frame) {
      AdScreen* advert = engine.scene().findActive<AdScreen>();
      if (advert == nullptr) return;
      if (advert->canClose()) {
        advert->close();
        backend.frames(2);
        return;
      }
      backend.frames(1);
    }
    ADD_FAILURE() << "an advert never offered its close button";
  }

  TLController& table() { return *TLController::Find(); }
  TLGame& match() { return *table().getGame(); }
  TLPlayer& seat(const std::string& name) { return *match().getTLPlayer(name); }
  Button& playButton() { return *at("Table/SeatOne/Controls/Play").get<Button>(); }
  bool usersTurnShown() { return playButton().node().activeInHierarchy(); }

  // The opponents' badges count what their seats hold.
  void expectOpponentCounts() {
    for (const char* name : {"Two", "Three", "Four"}) {
      BaseHub* hub = table().hubOf(&seat(name));
      ASSERT_NE(hub, nullptr);
      EXPECT_EQ(hub->txtCard->text, std::to_string(seat(name).hand.size())) << name;
    }
  }

  // Plays the user's seat until the match ends: on each turn the play the autoplayer would
  // choose, made with the mouse (taps on the cards, then "Đánh" or "Bỏ lượt") or with the keys
  // (the cursor, Up, Enter or P). Returns how many plays and passes were made.
  int playMatch(Hands hands) {
    int moves = 0;
    for (int frame = 0; frame < 60 * 600 && table().matchInPlay(); ++frame) {
      if (!usersTurnShown() || box() != nullptr) {
        backend.frames(1);
        continue;
      }
      expectOpponentCounts();
      const std::vector<int> choice = TableAutoplay::choosePlay(match(), seat("One"));
      if (choice.empty()) {
        if (hands == Hands::Mouse) press("Table/SeatOne/Controls/Pass");
        if (hands == Hands::Keyboard) key(Key::P);
      } else {
        for (int id : choice) select(id, hands);
        backend.frames(1);  // Play is judged at the end of the frame
        EXPECT_TRUE(playButton().interactable()) << "an accepted play is offered";
        if (hands == Hands::Mouse) press("Table/SeatOne/Controls/Play");
        if (hands == Hands::Keyboard) key(Key::Enter);
      }
      ++moves;
      backend.frames(2);
      EXPECT_FALSE(usersTurnShown() && match().waitForPlayer == &seat("One") &&
                   TLController::Find()->hand->choses.size() == choice.size() && !choice.empty())
          << "the move was not taken";
    }
    EXPECT_FALSE(table().matchInPlay()) << "the match never ended";
    return moves;
  }

  HeadlessBackend backend;
  Engine engine{backend};

 private:
  void select(int id, Hands hands) {
    Card* view = TLController::Find()->hand->viewOf(id);
    ASSERT_NE(view, nullptr) << "card " << id << " is not in the hand";
    if (hands == Hands::Mouse) {
      // The left strip of a card, which the next card of the hand leaves uncovered.
      const Node& face = view->imgCard->node();
      const Vec2 point = face.worldTransform().apply({-face.rectSize().x / 2 + 12, 0});
      backend.clickAt(point.x, point.y);
    } else {
      TableKeys& keys = *engine.scene().findActive<TableKeys>();
      const std::vector<Card*> views = TLController::Find()->hand->handViews();
      const int wanted =
          static_cast<int>(std::find(views.begin(), views.end(), view) - views.begin());
      if (keys.cursorCard() == nullptr) key(Key::Right);  // the first press shows the cursor
      for (int step = 0; step < 20 && keys.cursorCard() != view; ++step) {
        key(keys.cursorIndex() < wanted ? Key::Right : Key::Left);
      }
      ASSERT_EQ(keys.cursorCard(), view);
      key(Key::Up);
    }
    ASSERT_FALSE(TLController::Find()->hand->choses.empty());
  }
};

std::string boardText(GameRun& run, const std::string& cell) {
  return run.at("Table/ScoreBoard/" + cell).get<Label>()->text;
}

// The most recent sound effect of `file` (click.ogg...) and whether it can be heard.
bool lastHeard(const HeadlessBackend& backend, const std::string& file) {
  for (auto it = backend.voices().rbegin(); it != backend.voices().rend(); ++it) {
    if (backend.clipFile(it->clip).ends_with(file)) return it->volume > 0;
  }
  ADD_FAILURE() << "no " << file << " was played";
  return false;
}

TEST(GameWalkthrough, FromLaunchToQuitWithTheBalanceKeptForTheNextRun) {
  logging::Capture log;
  const TempDir data;
  {
    GameRun run(data.path());
    // The launch: the start screen over the table, which is set up with no match running.
    StartDialog* start = run.shown<StartDialog>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->txtMoney->text, "5M");
    EXPECT_FALSE(start->btResume->activeSelf());
    ASSERT_NE(run.table().getGame(), nullptr) << "the table is set up behind the start screen";
    EXPECT_FALSE(run.table().matchInPlay());
    ASSERT_NE(run.shown<DailyDialog>(), nullptr);

    run.press("Dialogs/DailyReward/Panel/Claim");
    EXPECT_EQ(start->txtMoney->text, "6M");

    // A paid new game reveals the table, its score board at 0 and its deal pile offered.
    run.press("Dialogs/Start/MainRow/NewGameSlot/NewGame");
    EXPECT_EQ(UserProfile::Instance()->getMoney(), 5'000'000);
    EXPECT_EQ(run.shown<StartDialog>(), nullptr);
    run.seconds(0.5);
    run.closeAdvertIfAny();
    EXPECT_EQ(boardText(run, "Point0"), "+0");
    EXPECT_FALSE(run.showing("Table/VideoReward/FreeVideo/Panel") && run.table().matchInPlay());

    // The first match, with the mouse, from the deal pile's button.
    run.press("Table/DealPile/Deal");
    EXPECT_TRUE(run.table().matchInPlay());
    EXPECT_FALSE(run.showing("Table/VideoReward/FreeVideo/Panel")) << "hidden during a match";
    run.seconds(2.5);  // the deal's flights have landed
    run.expectOpponentCounts();
    EXPECT_EQ(TLController::Find()->hand->handViews().size(), 13u);
    EXPECT_GT(run.playMatch(Hands::Mouse), 0);
    run.seconds(2.1);  // the end display: leftovers, points and totals
    int sum = 0;
    for (int row = 0; row < 4; ++row) {
      const VNPlayer& seat = *run.match().players[static_cast<std::size_t>(row)];
      const std::string r = std::to_string(row);
      EXPECT_EQ(boardText(run, "Total" + r), std::to_string(seat.total));
      EXPECT_EQ(boardText(run, "Point" + r),
                (seat.point >= 0 ? "+" : "") + std::to_string(seat.point));
      EXPECT_EQ(seat.total, seat.point) << "the first match's total is its points";
      sum += seat.point;
    }
    EXPECT_NE(sum, 0) << "a match moves points";
    EXPECT_TRUE(run.showing("Table/VideoReward/FreeVideo/Panel")) << "shown between matches";
    run.seconds(2.1);
    run.closeAdvertIfAny();
    std::vector<int> totalsAfterFirst;
    for (const auto& seat : run.match().players) totalsAfterFirst.push_back(seat->total);

    // The second match, with the keyboard; in the middle of it, back to the start screen and
    // back into the match.
    run.key(Key::D);
    ASSERT_TRUE(run.table().matchInPlay()) << "D deals between matches";
    for (int frame = 0; frame < 60 * 60 && !run.usersTurnShown(); ++frame) run.backend.frames(1);
    ASSERT_TRUE(run.usersTurnShown());
    run.press("Table/Back");
    ASSERT_NE(run.box(), nullptr);
    EXPECT_EQ(run.box()->title, "Thông báo");
    EXPECT_EQ(run.box()->content, "Bạn muốn trở về màn hình home không?");
    run.press("Dialogs/MessageBox/Panel/Right");
    run.closeAdvertIfAny();
    ASSERT_EQ(run.shown<StartDialog>(), start) << "the one start screen, opened again";
    EXPECT_TRUE(start->btResume->activeSelf()) << "\"Chơi tiếp\" is offered";
    EXPECT_EQ(start->txtMoney->text, "5M");
    EXPECT_TRUE(run.table().matchInPlay()) << "the match waits under the start screen";
    run.key(Key::Enter);
    EXPECT_TRUE(run.shown<StartDialog>() != nullptr) << "no key of the table acts through it";
    run.press("Dialogs/Start/MainRow/Resume");
    EXPECT_EQ(run.shown<StartDialog>(), nullptr);
    EXPECT_EQ(UserProfile::Instance()->getMoney(), 5'000'000) << "resuming is free";
    EXPECT_GT(run.playMatch(Hands::Keyboard), 0);
    run.seconds(2.1);
    for (int row = 0; row < 4; ++row) {
      const VNPlayer& seat = *run.match().players[static_cast<std::size_t>(row)];
      EXPECT_EQ(seat.total, totalsAfterFirst[static_cast<std::size_t>(row)] + seat.point);
      EXPECT_EQ(boardText(run, "Total" + std::to_string(row)), std::to_string(seat.total));
    }
    run.seconds(2.1);
    run.closeAdvertIfAny();

    // The settings from the table's top bar: the effects and the music off, another felt.
    run.press("Table/Settings");
    EXPECT_TRUE(lastHeard(run.backend, "click.ogg"));
    ASSERT_NE(run.shown<SettingDialog>(), nullptr);
    run.press("Dialogs/Setting/Panel/General/Sound");
    run.press("Dialogs/Setting/Panel/General/Music");
    EXPECT_TRUE(SoundManager::Instance()->isSound);
    EXPECT_TRUE(SoundManager::Instance()->isMusic);
    EXPECT_FALSE(lastHeard(run.backend, "bg.ogg")) << "the music is silent";
    run.press("Dialogs/Setting/Panel/General/Felt2");
    run.press("Dialogs/Setting/Panel/Done");
    const SpriteId felt = run.engine.sprites().get(gui::feltPath(gui::Felt::Blue));
    EXPECT_EQ(run.at("Table").get<Image>()->sprite, felt);
    run.press("Table/Help");
    EXPECT_FALSE(lastHeard(run.backend, "click.ogg")) << "the effects are silent";
    run.key(Key::Escape);  // closes the help

    // Quitting from the start screen.
    run.key(Key::Escape);
    ASSERT_NE(run.box(), nullptr) << "Escape asks to go back";
    run.press("Dialogs/MessageBox/Panel/Right");
    run.closeAdvertIfAny();
    ASSERT_EQ(run.shown<StartDialog>(), start);
    EXPECT_EQ(start->imgBG->sprite, felt) << "the start screen follows the felt";
    run.press("Dialogs/Start/LastRow/Quit");
    EXPECT_TRUE(run.engine.quitRequested());
    run.engine.notifyQuit();
  }
  for (const logging::Line& line : log.lines()) {
    EXPECT_NE(line.level, logging::Level::Error) << line.text;
  }

  // The next run on the same folder: the balance as it was left, today's reward already taken.
  GameRun next(data.path());
  StartDialog* start = next.shown<StartDialog>();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->txtMoney->text, "5M");
  next.seconds(0.2);
  EXPECT_EQ(next.shown<DailyDialog>(), nullptr);
}

}  // namespace
