// The house adverts as the program builds them: the real interstitial's close button after
// 3 s over a game held still, and the real videos of both services, which pay only when watched
// to their end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "ads/ad_screens.h"
#include "ads/local_ad_services.h"
#include "app/ads/ad_pieces.h"
#include "app/ads/ad_setup.h"
#include "app/gui/kit.h"
#include "base/log.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "shell/texts.h"
#include "table/card_pictures.h"

namespace {

// The game under the adverts: a sequence that counts the seconds it waited.
class Clockwork : public Behaviour {
 public:
  int seconds = 0;

 protected:
  void onFirstFrame() override { start(tick()); }

 private:
  Sequence tick() {
    for (;;) {
      co_await wait(1);
      ++seconds;
    }
  }
};

class Payee : public Behaviour {
 public:
  // One list for both outcomes, so a comparison with a single entry also rules out a second
  // payment or a failure after it.
  std::vector<std::string> calls;
  void paid() { calls.push_back("paid"); }
  void failed() { calls.push_back("failed"); }
};

class AdScreensTest : public ::testing::Test {
 protected:
  HeadlessBackend backend;
  Engine engine{backend};
  AdManager* ads = nullptr;
  Clockwork* game = nullptr;

  // Sets the adverts up from Options, with the pictures and the GUI kit added first for the
  // screens to draw from. The closing 0.5 s gives loads with a 0.1 s latency time to answer, so a
  // test can show an advert straight away.
  void make(LocalAdConfig config, bool banner = false) {
    addCardPictures(engine.sprites());
    gui::addGuiKit(engine.sprites());
    game = &engine.canvas().addChild("Game").add<Clockwork>();
    Options options;
    options.ads = config;
    options.adBanner = banner;
    ads = &addAdvertising(engine, options);
    backend.advance(0.5);
  }
  template <class Screen>
  Ref<Screen> shown() {
    return Ref<Screen>(engine.scene().findActive<Screen>());
  }
  Payee& payee() { return engine.scene().createRoot("Payee").add<Payee>(); }
};

TEST_F(AdScreensTest, TheInterstitialOffersItsCloseButtonAfterThreeSecondsOverAStillGame) {
  logging::Capture log;
  // An interval of 0 also leaves out the first-match hold: the interstitial is ready here though
  // firstMatchOver() was not called, while the 30 s interval in the last test starts out held.
  make({.latency = 0.1, .interstitialInterval = 0});
  ASSERT_EQ(ads->InterstitialAdState(), AdState::Loaded);
  ads->ShowInterstitial();
  Ref<InterstitialScreen> screen = shown<InterstitialScreen>();
  ASSERT_TRUE(screen);
  const int seconds = game->seconds;
  Node& close = screen->closeButton->node();

  // With 2.9 s gone, 0.1 s of the 3 s is left, and the countdown shows it rounded up, as 1. At 3.1
  // s the close button has taken the countdown's place.
  backend.advance(2.9);
  EXPECT_FALSE(close.activeInHierarchy());
  EXPECT_TRUE(screen->closeCountdown->node().activeInHierarchy());
  EXPECT_EQ(screen->closeCountdown->text, "1");
  backend.advance(0.2);
  EXPECT_TRUE(close.activeInHierarchy());
  EXPECT_FALSE(screen->closeCountdown->node().activeInHierarchy());
  EXPECT_EQ(game->seconds, seconds);

  backend.click(close);  // the closed event is raised in that frame's service step
  EXPECT_FALSE(engine.paused());
  EXPECT_EQ(ads->debugLines()[1], "Loading interstitial");
  // Two seconds, because the game's clock moves in whole seconds and a shorter run might end
  // before its next tick. The close reference must not be used after this, its node having gone
  // with the screen.
  backend.advance(2);
  EXPECT_FALSE(screen);
  EXPECT_GT(game->seconds, seconds);
}

// The adverts' pictures are large: painted only while an advert shows them, in the language it
// speaks, and freed once the last advert showing them is gone.
TEST_F(AdScreensTest, AnAdvertsPicturesArePaintedWhileItShowsAndInItsLanguageOnly) {
  const std::string tip(adart::kTipPanelPath), badge(adart::kBadgePath);
  const std::string tipEnglish = texts::localizedPath(tip, Language::English);
  const std::string badgeEnglish = texts::localizedPath(badge, Language::English);
  // The plain paths are what the Vietnamese screens draw, and the English pictures have paths of
  // their own, so the checks below depend on this language being current.
  ASSERT_EQ(texts::current(), Language::Vietnamese);
  make({.latency = 0.1, .interstitialInterval = 0}, true);
  Sprites& sprites = engine.sprites();
  EXPECT_TRUE(sprites.has(tip));
  EXPECT_FALSE(sprites.painted(tip));
  ASSERT_TRUE(shown<BannerStrip>()) << "the banner holds the badge from here on";
  EXPECT_TRUE(sprites.painted(badge));

  ads->ShowInterstitial();
  Ref<InterstitialScreen> screen = shown<InterstitialScreen>();
  ASSERT_TRUE(screen);
  backend.advance(0.05);  // painted as it is first drawn
  EXPECT_TRUE(sprites.painted(tip));
  EXPECT_TRUE(sprites.painted(std::string(adart::kDiscPath)));
  EXPECT_FALSE(sprites.painted(tipEnglish));
  EXPECT_FALSE(sprites.painted(badgeEnglish));

  backend.advance(3.1);
  backend.click(screen->closeButton->node());
  // The pictures are freed only with the last screen showing them, so frames have to run for the
  // closed advert to go first.
  backend.advance(0.5);
  ASSERT_FALSE(screen);
  EXPECT_FALSE(sprites.painted(tip));
  EXPECT_FALSE(sprites.painted(std::string(adart::kDiscPath)));
  EXPECT_TRUE(sprites.painted(badge)) << "the banner still shows it";

  backend.advance(1);
  ASSERT_EQ(ads->InterstitialAdState(), AdState::Loaded);
  ads->ShowInterstitial();  // the next one paints its pictures again
  ASSERT_TRUE(shown<InterstitialScreen>());
  backend.advance(0.05);
  EXPECT_TRUE(sprites.painted(tip));
}

TEST_F(AdScreensTest, BothServicesVideosPayOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* what;
    LocalAdConfig config;
    bool watch;
    const char* delivered;
  };
  // Nine failing video loads are more than the manager starts by itself, so those cases reach the
  // second service; the other two find the main video loaded by 0.5 s.
  const Case cases[] = {
      {"main, skipped", {.latency = 0.1}, false, "failed"},
      {"main, watched", {.latency = 0.1}, true, "paid"},
      {"second, skipped", {.latency = 0.1, .failFirst = {0, 0, 9}}, false, "failed"},
      {"second, watched", {.latency = 0.1, .failFirst = {0, 0, 9}}, true, "paid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    logging::Capture log;
    HeadlessBackend caseBackend;
    Engine caseEngine(caseBackend);
    addCardPictures(caseEngine.sprites());
    gui::addGuiKit(caseEngine.sprites());
    Options options;
    options.ads = c.config;
    AdManager& manager = addAdvertising(caseEngine, options);
    caseBackend.advance(0.5);
    Payee& asker = caseEngine.scene().createRoot("Payee").add<Payee>();
    manager.ShowRewardedVideo(Callback<>(asker, &Payee::paid), Callback<>(asker, &Payee::failed));
    Ref<VideoScreen> video(caseEngine.scene().findActive<VideoScreen>());
    ASSERT_TRUE(video);

    // 15.1 s is just past the video's end at 15 s, and 4 s is well before it. The outcome waits
    // for the button either way, so the list is still empty on the next line.
    caseBackend.advance(c.watch ? 15.1 : 4);
    EXPECT_TRUE(asker.calls.empty());
    caseBackend.click((c.watch ? video->closeButton : video->skipButton)->node());
    caseBackend.advance(0.1);
    EXPECT_FALSE(video);
    EXPECT_EQ(asker.calls, std::vector<std::string>{c.delivered});
  }
}

// With --ad-debug the manager's free line follows the frequency cap.
TEST_F(AdScreensTest, TheDebugLinesSayWhenTheNextInterstitialMayFill) {
  logging::Capture log;
  addCardPictures(engine.sprites());
  gui::addGuiKit(engine.sprites());
  Options options;
  options.adDebug = true;
  options.ads = {.latency = 0.1, .interstitialInterval = 30};
  ads = &addAdvertising(engine, options);
  backend.advance(0.5);
  EXPECT_EQ(ads->debugLines()[3], "Next interstitial: after the first match");
  // addAdvertising hands back only the manager, so the service is looked up in the scene. Ending
  // the first match lets the held load fill at once, as no interstitial has been shown for the 30
  // s to count from.
  engine.scene().findActive<LocalAdService>()->firstMatchOver();
  backend.advance(0.1);
  EXPECT_EQ(ads->debugLines()[3], "Next interstitial: may fill now (one per 30 s)");
  ads->ShowInterstitial();
  ASSERT_TRUE(shown<InterstitialScreen>());
  backend.advance(0.05);
  // The interstitial went up after about 0.5 + 0.1 = 0.6 s of play, so the next may fill at 0.6 +
  // 30 = 30.6 s, written in whole seconds as 0:31.
  EXPECT_EQ(ads->debugLines()[3], "Next interstitial: from 0:31 of play (one per 30 s)");
}

}  // namespace
