// The local house-ad services under the manager, with plain fixture screens: load latency and
// fill, the interstitial's close button after 3 s, the video that pays only when watched to its
// end, the second service, the banner strip, and the game held still under a full-screen advert.
#include <gtest/gtest.h>

#include <cmath>

#include "ad_fixture.h"
#include "ads/ad_manager.h"
#include "ads/ad_screens.h"
#include "ads/local_ad_services.h"
#include "base/log.h"
#include "engine/builders.h"

namespace {

using Lines = std::vector<std::string>;

// The game under the adverts: counts its frames and the seconds its sequence has waited, and
// has a button.
class Table : public Behaviour {
 public:
  // Read before an advert opens and compared while it is up: equal counts mean the game stood
  // still. Counting frames catches even a single stray one.
  int frames = 0;
  int secondsWaited = 0;
  int clicks = 0;
  void OnClick() { ++clicks; }

 protected:
  void onFirstFrame() override { start(tick()); }
  void onFrame(float) override { ++frames; }

 private:
  Sequence tick() {
    for (;;) {
      co_await wait(1);
      ++secondsWaited;
    }
  }
};

// Takes the screen by its base type, so the interstitial and the video share this body. The caller
// adds the screen component first, because the button's callback is bound to it.
void buildFullScreen(Node& root, AdScreen& screen) {
  root.rect.fillParent();
  root.add<Image>();  // the backdrop, which blocks the pointer
  screen.closeButton =
      &addButton(root, "Close", {.at = {-20, -20}, .size = {60, 60}, .anchor = Anchor::TopRight},
                 {.text = "X", .onClick = Callback<>(screen, &AdScreen::close)});
}

void buildVideo(Node& root) {
  auto& video = root.add<VideoScreen>();
  buildFullScreen(root, video);
  video.skipButton = &addButton(root, "Skip", {.at = {0, -300}, .size = {200, 60}},
                                {.onClick = Callback<>(video, &VideoScreen::skip)});
  video.countdown = &addLabel(root, "Countdown", "", {.size = {100, 40}});
  video.progress = &addImage(root, "Progress", {.at = {0, -340}, .size = {1000, 10}});
  video.endCard = addNode(root, "End card").ref();
}

class LocalAdsTest : public ::testing::Test {
 protected:
  // Declared before the engine, which is built on it: members are destroyed in reverse order, so
  // the backend outlasts the engine.
  HeadlessBackend backend;
  Engine engine{backend};
  // Null until make() runs, and plain pointers after that: they do not notice their objects being
  // destroyed, so a test that destroys the adverts' node must not use them again.
  LocalAdService* main = nullptr;
  LocalVideoService* second = nullptr;
  AdManager* ads = nullptr;
  Table* table = nullptr;
  Button* tableButton = nullptr;

  LocalAdsTest() {
    engine.prefabs().add(std::string(kInterstitialScreenPath),
                         [](Node& root) { buildFullScreen(root, root.add<InterstitialScreen>()); });
    engine.prefabs().add(std::string(kVideoScreenPath), buildVideo);
    engine.prefabs().add(std::string(kSecondVideoScreenPath), buildVideo);
    engine.prefabs().add(std::string(kBannerStripPath), [](Node& root) {
      root.rect.size = {1280, 60};
      root.add<Image>();
      auto& strip = root.add<BannerStrip>();
      strip.closeButton =
          &addButton(root, "Close", {.size = {40, 40}, .anchor = Anchor::Right},
                     {.text = "x", .onClick = Callback<>(strip, &BannerStrip::close)});
    });
  }

  // Builds the game first, then the adverts' node. configure runs inside the batch, after the
  // manager is added, so that a switch such as hasBanner is set before the manager starts its
  // loads; these are in flight when make() returns.
  void make(LocalAdConfig config, const std::function<void(AdManager&)>& configure = {}) {
    Node& tableNode = engine.canvas().addChild("Table");
    engine.scene().batch([&] {
      table = &tableNode.add<Table>();
      tableButton = &addButton(tableNode, "Deal", {.size = {300, 200}},
                               {.onClick = Callback<>(*table, &Table::OnClick)});
    });
    Node& node = engine.scene().createRoot("Ads");
    engine.scene().batch([&] {
      // A full-screen advert pauses the engine, yet the services beside this component must keep
      // stepping to raise its events, so their node runs on through the pause.
      node.add<TimeScale>().runsWhilePaused = true;
      main = &node.add<LocalAdService>(config);
      second = &node.add<LocalVideoService>(config);
      ads = &node.add<AdManager>(AdServices{main, second});
      if (configure) configure(*ads);
    });
  }
  void advance(double seconds) { backend.advance(seconds); }

  // Gives null when no active screen of that type exists. The pointer is a plain one, so tests
  // that go on past the screen's end wrap it in a Ref, which turns false then.
  template <class Screen>
  Screen* onScreen() {
    return engine.scene().findActive<Screen>();
  }
  Requester& requester() {
    Requester& made = engine.scene().createRoot("Requester").add<Requester>();
    made.backend = &backend;
    return made;
  }
};

TEST_F(LocalAdsTest, LoadsAnswerAfterTheirLatencyAndNeverInsideTheLoad) {
  make({.latency = 0.5});
  EXPECT_EQ(main->loadsInFlight(), 2u);  // the interstitial and the video, at creation
  advance(0.45);
  EXPECT_EQ(ads->InterstitialAdState(), AdState::Loading);
  EXPECT_EQ(ads->RewardedVideoState(), AdState::None);
  // Reaches 0.55 s. The loads from creation answer at 0.5 s and the video load from the first
  // frame about a sixtieth of a second later, near 0.52, so both video loads are in by now.
  advance(0.1);
  EXPECT_EQ(ads->InterstitialAdState(), AdState::Loaded);
  EXPECT_EQ(ads->RewardedVideoState(), AdState::Loaded);
  EXPECT_EQ(main->loadsStarted(AdKind::RewardedVideo), 2);  // the first frame's second load
}

TEST_F(LocalAdsTest, FillAndTheFirstFailingLoadsDecideEachLoad) {
  struct Case {
    LocalAdConfig config;
    int interstitialFailures;
    int videoFailures;
    const char* interstitialLine;
  };
  // The second number of failFirst applies to the interstitial and the third to the video. With no
  // fill the interstitial gives up after 2 failures and the video after 5. In the last case the
  // interstitial's second load and the video's fifth succeed, and a success puts the count back to
  // 0.
  const Case cases[] = {
      {{.latency = 0.1, .fill = 0}, 2, 5, "No fill"},
      {{.latency = 0.1, .failFirst = {0, 2, 0}},
       2,
       0,
       "Network error: interstitial load 2 of "
       "the first 2 set to fail"},
      {{.latency = 0.1, .failFirst = {0, 1, 4}}, 0, 0, "OnInterstitialLoaded callback"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interstitialLine);
    HeadlessBackend caseBackend;
    Engine caseEngine(caseBackend);
    Node& node = caseEngine.scene().createRoot("Ads");
    AdManager* manager = nullptr;
    caseEngine.scene().batch([&] {
      node.add<TimeScale>().runsWhilePaused = true;
      auto& service = node.add<LocalAdService>(c.config);
      auto& video = node.add<LocalVideoService>(c.config);
      manager = &node.add<AdManager>(AdServices{&service, &video});
    });
    caseBackend.advance(3);
    EXPECT_EQ(manager->getTryLoadInterstitialCount(), c.interstitialFailures);
    EXPECT_EQ(manager->getTryLoadVideoCount(), c.videoFailures);
    EXPECT_EQ(manager->debugLines()[1], c.interstitialLine);
  }
}

TEST_F(LocalAdsTest, AnInterstitialHoldsTheGameStillAndCanBeClosedOnlyAfterThreeSeconds) {
  make({.latency = 0.1});
  advance(0.5);
  ASSERT_EQ(ads->InterstitialAdState(), AdState::Loaded);
  const int tableFrames = table->frames;
  const int tableSeconds = table->secondsWaited;

  ads->ShowInterstitial();
  auto* shown = onScreen<InterstitialScreen>();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(engine.paused());
  Ref<InterstitialScreen> screen(shown);

  advance(1);
  backend.pressKey(Key::Escape);       // before the close button: nothing
  backend.click(tableButton->node());  // the advert is over it
  // The advert has now been up for 1 + 1.8 = 2.8 s plus the few frames that the key press and the
  // click run, about 0.05 s: hence 2.85, still under 3. The next 0.2 s takes it to about 3.05.
  advance(1.8);
  EXPECT_TRUE(screen);
  EXPECT_FALSE(screen->canClose());
  EXPECT_NEAR(screen->elapsed(), 2.85, 0.02);
  advance(0.2);
  EXPECT_TRUE(screen->canClose());
  EXPECT_EQ(table->frames, tableFrames);
  EXPECT_EQ(table->secondsWaited, tableSeconds);
  EXPECT_EQ(table->clicks, 0);

  // Closed between frames: the manager hears of it at the service's next step.
  screen->close();
  // The close itself lifts the pause, with no frame in between, while the manager's line still
  // tells of the old load. One frame later the service has raised the close and the manager has
  // answered with a second load.
  EXPECT_FALSE(engine.paused());
  EXPECT_EQ(ads->debugLines()[1], "OnInterstitialLoaded callback");
  advance(1.0 / 60);
  EXPECT_EQ(ads->debugLines()[1], "Loading interstitial");
  EXPECT_EQ(main->loadsStarted(AdKind::Interstitial), 2);
  EXPECT_FALSE(screen);
  EXPECT_GT(table->frames, tableFrames);
}

TEST_F(LocalAdsTest, EscapeClosesAnInterstitialOnceItsCloseButtonShows) {
  make({.latency = 0.1});
  advance(0.5);
  ads->ShowInterstitial();
  Ref<InterstitialScreen> screen(onScreen<InterstitialScreen>());
  advance(3.1);
  backend.pressKey(Key::Escape);
  EXPECT_FALSE(engine.paused());
  advance(0.1);
  EXPECT_FALSE(screen);
  EXPECT_EQ(main->loadsStarted(AdKind::Interstitial), 2);
}

TEST_F(LocalAdsTest, TheRewardedVideoPaysOnlyWhenWatchedToItsEnd) {
  for (const bool watch : {false, true}) {
    SCOPED_TRACE(watch ? "watched" : "skipped");
    HeadlessBackend caseBackend;
    Engine caseEngine(caseBackend);
    caseEngine.prefabs().add(std::string(kVideoScreenPath), buildVideo);
    Node& node = caseEngine.scene().createRoot("Ads");
    AdManager* manager = nullptr;
    caseEngine.scene().batch([&] {
      node.add<TimeScale>().runsWhilePaused = true;
      auto& service = node.add<LocalAdService>(LocalAdConfig{.latency = 0.1});
      manager = &node.add<AdManager>(AdServices{&service, nullptr});
    });
    caseBackend.advance(0.5);
    ASSERT_EQ(manager->RewardedVideoState(), AdState::Loaded);
    Requester& asker = caseEngine.scene().createRoot("Asker").add<Requester>();
    manager->ShowRewardedVideo(asker.success(), asker.failure());
    Ref<VideoScreen> video(caseEngine.scene().findActive<VideoScreen>());
    ASSERT_TRUE(video);

    caseBackend.advance(5);
    // The video lasts 15 s: after 5 s the countdown shows 15 - 5 = 10 and the bar is filled to 5 /
    // 15, a third.
    EXPECT_EQ(video->countdown->text, "10");
    EXPECT_NEAR(video->progress->fill, 1.0 / 3, 0.01);
    EXPECT_TRUE(video->skipButton->node().activeSelf());
    EXPECT_FALSE(video->canClose());
    caseBackend.pressKey(Key::Escape);
    EXPECT_TRUE(video);
    if (watch) {
      // Takes the total to 15.1 s, just past the end. From there the skip button gives way to the
      // end card, and the close button is the way out.
      caseBackend.advance(10.1);
      EXPECT_TRUE(video->watched());
      EXPECT_FALSE(video->skipButton->node().activeSelf());
      EXPECT_TRUE(video->endCard->activeSelf());
      EXPECT_TRUE(asker.calls.empty());  // paid at the close, not before
      caseBackend.click(video->closeButton->node());
    } else {
      caseBackend.click(video->skipButton->node());
    }
    caseBackend.advance(0.1);
    EXPECT_FALSE(video);
    EXPECT_EQ(asker.whats(), Lines{watch ? "paid" : "failed"});
  }
}

TEST_F(LocalAdsTest, TheSecondServiceShowsItsOwnVideoWhenTheMainOneIsNotReady) {
  // Keeps the main service's loads unanswered throughout: the two passes take about 0.1 + 15.2 +
  // 2.1 = 17.4 s, well under 30, so both requests go to the second service.
  make({.latency = 30});
  advance(0.1);
  ASSERT_TRUE(second->initialized());
  for (const bool watch : {true, false}) {
    Requester& asker = requester();
    ads->ShowRewardedVideo(asker.success(), asker.failure());
    Ref<VideoScreen> video(onScreen<VideoScreen>());
    ASSERT_TRUE(video);
    EXPECT_EQ(video->node().name, "SecondVideo");
    advance(watch ? 15.1 : 2);
    if (watch) video->close();
    if (!watch) video->skip();
    advance(0.1);
    EXPECT_EQ(ads->debugLines()[0], watch ? "Video completed - Offer a reward to the player"
                                          : "Video was skipped - Do NOT reward the player");
    EXPECT_EQ(asker.whats(), Lines{watch ? "paid" : "failed"});
    asker.node().destroy();
  }
}

TEST_F(LocalAdsTest, TheSecondServiceFailsWhenOffUnfilledOrOverAnotherAdvert) {
  struct Case {
    LocalAdConfig config;
    bool interstitialUp;
    const char* why;
  };
  // The first two cases keep the main service waiting for 30 s. In the third its video loads fail,
  // since 9 is more than the five the manager starts by itself, while the interstitial fills after
  // 0.1 s and can be put up first. So the request reaches the second service in all three.
  const Case cases[] = {
      {{.latency = 30, .secondServiceSupported = false}, false, "not supported"},
      {{.latency = 30, .fill = 0}, false, "no fill"},
      {{.latency = 0.1, .failFirst = {0, 0, 9}}, true, "over an interstitial"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    HeadlessBackend caseBackend;
    Engine caseEngine(caseBackend);
    caseEngine.prefabs().add(std::string(kInterstitialScreenPath), [](Node& root) {
      buildFullScreen(root, root.add<InterstitialScreen>());
    });
    caseEngine.prefabs().add(std::string(kSecondVideoScreenPath), buildVideo);
    Node& node = caseEngine.scene().createRoot("Ads");
    AdManager* manager = nullptr;
    LocalVideoService* video = nullptr;
    caseEngine.scene().batch([&] {
      node.add<TimeScale>().runsWhilePaused = true;
      auto& service = node.add<LocalAdService>(c.config);
      video = &node.add<LocalVideoService>(c.config);
      manager = &node.add<AdManager>(AdServices{&service, video});
    });
    caseBackend.advance(0.5);
    if (c.interstitialUp) manager->ShowInterstitial();
    Requester& asker = caseEngine.scene().createRoot("Asker").add<Requester>();
    manager->ShowRewardedVideo(asker.success(), asker.failure());
    caseBackend.advance(0.05);  // before the main service's reload answers
    // A refused request still counts as a show, which proves that the second service was asked and
    // gave the failure itself.
    EXPECT_EQ(video->shows(), 1);
    EXPECT_EQ(manager->debugLines()[0], "Video failed to show");
    EXPECT_EQ(asker.whats(), Lines{"failed"});
  }
}

TEST_F(LocalAdsTest, TheBannerStripShowsWhenLoadedHidesAndReportsItsClose) {
  make({.latency = 0.2}, [](AdManager& m) { m.hasBanner = true; });
  advance(0.1);
  EXPECT_EQ(onScreen<BannerStrip>(), nullptr);
  advance(0.2);
  BannerStrip* strip = onScreen<BannerStrip>();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->node().rect.anchor, Anchor::Top);
  EXPECT_EQ(ads->debugLines()[2], "OnBannerLoaded callback");
  EXPECT_FALSE(engine.paused());  // a banner holds nothing still

  // Hiding and closing both leave the strip's node in place, merely inactive, so the plain pointer
  // stays good to the end of the test.
  ads->HideBanner();
  EXPECT_FALSE(strip->node().activeSelf());
  ads->ShowBanner();
  EXPECT_TRUE(strip->node().activeSelf());
  backend.click(strip->closeButton->node());
  advance(0.05);
  EXPECT_FALSE(strip->node().activeSelf());
  EXPECT_EQ(ads->debugLines()[2], "OnBannerClosed callback");
}

// The frequency cap: an interstitial shown, closed, and asked for again inside the interval.
TEST_F(LocalAdsTest, ACappedAskIsAnsweredByALaterFillThatLeavesTheRetryCountersAlone) {
  // The interval runs from the show, not from the close: the reload made about 3 s in is held back
  // until 20 s after the show. To the manager a held load is one that has not answered yet, so its
  // state stays Loading and no failure is counted.
  make({.latency = 0.1, .interstitialInterval = 20});
  advance(0.5);
  ads->ShowInterstitial();
  Ref<InterstitialScreen> first(onScreen<InterstitialScreen>());
  ASSERT_TRUE(first);
  const double shownAt = main->playTime();
  advance(3.1);
  first->close();
  advance(0.5);  // the reload after the close has answered, and waits
  EXPECT_EQ(main->loadsStarted(AdKind::Interstitial), 2);
  EXPECT_EQ(main->interstitialsHeld(), 1u);
  ASSERT_TRUE(main->nextInterstitialFill());
  EXPECT_NEAR(*main->nextInterstitialFill(), shownAt + 20, 1e-6);

  for (int ask = 0; ask < 3; ++ask) {  // a manager would give up after two failures
    ads->ShowInterstitial();
    EXPECT_EQ(onScreen<InterstitialScreen>(), nullptr);
    EXPECT_EQ(ads->InterstitialAdState(), AdState::Loading);
    EXPECT_EQ(ads->getTryLoadInterstitialCount(), 0);
    advance(2);
  }
  // Reads the service's own clock to find what is left of the 20 s and stops 0.05 s short; the 0.1
  // s that follows crosses the limit by the same 0.05 s.
  advance(shownAt + 20 - main->playTime() - 0.05);
  EXPECT_EQ(ads->InterstitialAdState(), AdState::Loading);
  advance(0.1);
  EXPECT_EQ(ads->InterstitialAdState(), AdState::Loaded);
  EXPECT_EQ(ads->debugLines()[1], "OnInterstitialLoaded callback");
  EXPECT_EQ(ads->getTryLoadInterstitialCount(), 0);
  EXPECT_EQ(main->loadsStarted(AdKind::Interstitial), 2) << "the same load, answered later";
  ads->ShowInterstitial();
  EXPECT_NE(onScreen<InterstitialScreen>(), nullptr);
}

TEST_F(LocalAdsTest, WithNoIntervalTheAskAfterTheReloadShowsAgain) {
  make({.latency = 0.1, .interstitialInterval = 0});
  for (int shown = 0; shown < 3; ++shown) {
    // From the second pass on, this also covers the service step that hears the previous close and
    // the 0.1 s reload after it, so an interstitial is ready again.
    advance(0.5);
    ads->ShowInterstitial();
    Ref<InterstitialScreen> screen(onScreen<InterstitialScreen>());
    ASSERT_TRUE(screen) << "ask " << shown + 1;
    advance(3.1);
    screen->close();
  }
  EXPECT_EQ(main->interstitialsHeld(), 0u);
  EXPECT_EQ(main->capLine(), "Interstitials: no frequency cap");
}

TEST_F(LocalAdsTest, TheFirstMatchHoldsInterstitialsButNeverTheRewardedVideo) {
  make({.latency = 0.1, .interstitialInterval = 20, .holdForFirstMatch = true});
  // Longer than both the 0.1 s latency and the 20 s interval, so only the first-match hold can be
  // keeping the interstitial back. When that match will end is not known, so no fill time is
  // given.
  advance(30);
  EXPECT_EQ(ads->InterstitialAdState(), AdState::Loading);
  EXPECT_FALSE(main->nextInterstitialFill());
  EXPECT_EQ(main->capLine(), "Next interstitial: after the first match");
  ads->ShowInterstitial();
  EXPECT_EQ(onScreen<InterstitialScreen>(), nullptr);

  Requester& asker = requester();
  ads->ShowRewardedVideo(asker.success(), asker.failure());
  Ref<VideoScreen> video(onScreen<VideoScreen>());
  ASSERT_TRUE(video) << "the player asked for it";
  EXPECT_EQ(video->node().name, "RewardedVideo") << "the main service's, loaded in time";
  video->skip();
  advance(0.1);

  main->firstMatchOver();
  // Shorter than the 0.1 s latency: what fills here is the load held since the start, not a new
  // one. No interstitial has been shown yet, so the 20 s interval does not delay it.
  advance(0.05);
  EXPECT_EQ(ads->InterstitialAdState(), AdState::Loaded);
  EXPECT_EQ(main->capLine(), "Next interstitial: may fill now (one per 20 s)");
  ads->ShowInterstitial();
  EXPECT_NE(onScreen<InterstitialScreen>(), nullptr);
  EXPECT_EQ(ads->getTryLoadInterstitialCount(), 0);
}

TEST_F(LocalAdsTest, AnAdvertWhoseAdIsDestroyedLeavesTheScreenAndReportsNothing) {
  make({.latency = 0.1});
  advance(0.5);
  ads->ShowInterstitial();
  Ref<InterstitialScreen> screen(onScreen<InterstitialScreen>());
  ASSERT_TRUE(screen);
  // This node carries the services too, so main, second and ads must not be used from here on; the
  // checks go through the Ref and the engine.
  ads->node().destroy();  // the manager destroys its interstitial as it ends
  advance(0.1);
  // The services went with the manager's node; the screen went with its ad, and the game runs.
  EXPECT_FALSE(screen);
  EXPECT_FALSE(engine.paused());
  EXPECT_EQ(engine.scene().findActive<AdScreen>(), nullptr);
}

}  // namespace
