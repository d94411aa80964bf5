// How often the game's interstitials reach a player: a seeded run of the real game, a paid new
// game, ten short matches played at the user's seat by the autoplayer, and the back button
// confirmed twice between matches. Every ask the game makes (the new game, each match's end,
// each confirmed back) is recorded with the play time and whether an advert came up.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "ads/ad_screens.h"
#include "ads/local_ad_services.h"
#include "app/game_setup.h"
#include "app/options.h"
#include "base/log.h"
#include "base/prefs.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/time_scale.h"
#include "shell/game_manager.h"
#include "shell/message_box.h"
#include "table/table_autoplay.h"
#include "table/table_keys.h"
#include "table/tl_controller.h"
#include "table/tl_scene.h"

namespace {

constexpr int kMatches = 10;
constexpr int kBackAfterMatch[] = {3, 7};
constexpr double kReadingTime = 2;  // a player reads the question before confirming it

struct Ask {
  std::string where;
  double at = 0;  // seconds of play
  bool shown = false;
};

class PacedRun {
 public:
  explicit PacedRun(double interval) {
    engine.setPrefs(std::make_unique<MemoryPrefs>());
    Options options;
    options.headless = true;
    options.seed = 5;
    options.speed = 4;  // short matches
    options.ads.interstitialInterval = interval;
    EXPECT_TRUE(setUpGame(engine, options));
    backend.frames(1);
    service = engine.scene().findActive<LocalAdService>();
  }

  // Plays the run and returns its asks in order.
  std::vector<Ask> play() {
    press("Dialogs/DailyReward/Panel/Later");
    // A player looks at the start screen a moment, long enough for the first load to answer.
    until([&] { return service->playTime() >= 2; });
    press("Dialogs/Start/MainRow/NewGameSlot/NewGame");
    asked("new game");
    addAutoplayer();

    while (matches_ < kMatches && service->playTime() < 1500) {
      if (backAsked_) confirmBackAndResume();
      backend.frames(1);
    }
    EXPECT_EQ(matches_, kMatches) << "at " << service->playTime() << " s of play";
    return asks_;
  }

  LocalAdService* service = nullptr;

 private:
  // The user's seat is played as --autoplay plays it; this run's own listener goes first, so
  // the back button is pressed before the autoplayer deals the next match.
  void addAutoplayer() {
    TLController& controller = *TLController::Find();
    controller.afterMatch.add(Callback<>::tied(controller, [this] { matchOver(); }));
    const TableKeys& keys = *engine.scene().findActive<TableKeys>();
    Node& player = engine.canvas().find("Table")->addChild("Autoplay");
    engine.scene().batch([&] {
      player.add<TimeScale>().runsWhilePaused = true;
      TableAutoplay& autoplay = player.add<TableAutoplay>();
      autoplay.btPlay = keys.btPlay.get();
      autoplay.btPass = keys.btPass.get();
      autoplay.btDeal = keys.btDeal.get();
    });
  }

  void matchOver() {
    ++matches_;
    asked("end of match " + std::to_string(matches_));
    for (int after : kBackAfterMatch) {
      if (matches_ == after) {
        TLController::Find()->tlScene->OnClickBack();  // what the top bar's back button does
        backAsked_ = true;
      }
    }
  }

  // The question is read, confirmed once no advert covers it, and the table resumed.
  void confirmBackAndResume() {
    backAsked_ = false;
    until([&] { return engine.scene().findActive<AdScreen>() == nullptr; });
    const double from = service->playTime();
    until([&] { return service->playTime() >= from + kReadingTime; });
    press("Dialogs/MessageBox/Panel/Right");
    asked("back");
    until([&] { return engine.scene().findActive<AdScreen>() == nullptr; });
    EXPECT_FALSE(TLController::Find()->matchInPlay()) << "nothing was dealt behind the question";
    press("Dialogs/Start/MainRow/Resume");
  }

  // The advert, if the ask brought one, is on screen in the ask's own frame.
  void asked(std::string where) {
    const AdScreen* advert = engine.scene().findActive<InterstitialScreen>();
    asks_.push_back({std::move(where), service->playTime(), advert != nullptr && !advert->ended()});
  }

  template <class Done>
  void until(Done done) {
    for (int frame = 0; frame < 60 * 60 && !done(); ++frame) {
      // The autoplayer closes the adverts only while it waits to deal.
      if (AdScreen* advert = engine.scene().findActive<AdScreen>(); advert && advert->canClose())
        advert->close();
      backend.frames(1);
    }
    EXPECT_TRUE(done()) << "waited a minute";
  }

  void press(const std::string& path) {
    Node* node = engine.canvas().find(path);
    ASSERT_NE(node, nullptr) << path;
    Button* button = node->get<Button>();
    ASSERT_NE(button, nullptr) << path;
    until([&] {
      return node->activeInHierarchy() && button->interactable() &&
             engine.buttonAt(node->worldTransform().apply({0, 0})) == button;
    });
    backend.click(*node);
  }

  HeadlessBackend backend;
  Engine engine{backend};
  int matches_ = 0;
  bool backAsked_ = false;
  std::vector<Ask> asks_;
};

std::string describe(const std::vector<Ask>& asks) {
  std::string text;
  for (const Ask& ask : asks) {
    text += ask.where + " at " + std::to_string(ask.at) + (ask.shown ? ": shown\n" : ": none\n");
  }
  return text;
}

TEST(AdvertPacing, InterstitialsShowOnlyOnceTheIntervalSinceTheLastOneIsOverAndNotInTheFirstMatch) {
  constexpr double kInterval = 60;
  logging::Capture log;
  PacedRun run(kInterval);
  const std::vector<Ask> asks = run.play();
  SCOPED_TRACE(describe(asks));
  ASSERT_EQ(asks.size(), 1u + kMatches + std::size(kBackAfterMatch));

  // The new game starts the first match, which no advert interrupts; its end may have one.
  EXPECT_FALSE(asks[0].shown);
  EXPECT_TRUE(asks[1].shown);
  std::optional<double> last;
  int shown = 0;
  int capped = 0;
  for (std::size_t i = 1; i < asks.size(); ++i) {
    const Ask& ask = asks[i];
    SCOPED_TRACE(ask.where);
    const bool due = !last || ask.at >= *last + kInterval;
    // An ask whose frame is the one in which the interval ends may go either way.
    if (!last || std::abs(ask.at - (*last + kInterval)) > 0.1) {
      EXPECT_EQ(ask.shown, due);
    }
    if (ask.shown) {
      last = ask.at;
      ++shown;
    } else {
      ++capped;
    }
  }
  EXPECT_GE(shown, 3) << "the run is long enough for several intervals";
  EXPECT_GE(capped, 3) << "and has asks inside them";
  // Each load was shown, or is the reload after the last one: every capped ask waited on a load
  // that had filled, none failed and none was retried.
  EXPECT_LE(run.service->loadsStarted(AdKind::Interstitial), shown + 1);
  EXPECT_EQ(AdManager::Instance()->getTryLoadInterstitialCount(), 0);
  for (const logging::Line& line : log.lines()) {
    EXPECT_NE(line.level, logging::Level::Error) << line.text;
  }
}

TEST(AdvertPacing, WithNoIntervalEveryAskShowsAnInterstitial) {
  logging::Capture log;
  PacedRun run(0);
  const std::vector<Ask> asks = run.play();
  SCOPED_TRACE(describe(asks));
  ASSERT_EQ(asks.size(), 1u + kMatches + std::size(kBackAfterMatch));
  for (const Ask& ask : asks) EXPECT_TRUE(ask.shown) << ask.where;
}

}  // namespace
