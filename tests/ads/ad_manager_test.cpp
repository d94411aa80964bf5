// The ad manager over scripted services: start-up, loading and its retry limits, the
// interstitial's and the rewarded video's paths, deliveries at the end of the frame.
#include <gtest/gtest.h>

#include "ad_fixture.h"
#include "ads/ad_manager.h"
#include "base/log.h"

namespace {

using Lines = std::vector<std::string>;

// Start-up

TEST_F(AdManagerTest, StartUpLoadsEachWantedKindAndTheFirstFrameLoadsTheVideoASecondTime) {
  // No frame has run yet, so the counts down to the next frame() show what creation alone asks
  // for.
  make();
  EXPECT_EQ(AdManager::Instance(), ads);
  EXPECT_EQ(main->loadsStarted(AdKind::Banner), 0);  // hasBanner is off by default
  EXPECT_EQ(main->loadsStarted(AdKind::Interstitial), 1);
  EXPECT_EQ(main->loadsStarted(AdKind::RewardedVideo), 1);
  EXPECT_EQ(ads->InterstitialAdState(), AdState::Loading);
  // The video's state still reads None although its load has started. The interstitial already
  // reads Loading, so the first frame's automatic loading asks again for the video only: 1 + 1 = 2
  // video loads, against 1 for the interstitial.
  EXPECT_EQ(ads->RewardedVideoState(), AdState::None);
  EXPECT_FALSE(ads->AutoLoadInterstial());
  EXPECT_EQ(ads->getCountAutoReward(), 0);
  EXPECT_EQ(second->initializations(), 0);

  frame();
  EXPECT_TRUE(ads->AutoLoadInterstial());
  EXPECT_TRUE(ads->AutoLoadRewardedVideo());
  EXPECT_EQ(main->loadsStarted(AdKind::Interstitial), 1);  // it is Loading, not None
  EXPECT_EQ(main->loadsStarted(AdKind::RewardedVideo), 2);
  EXPECT_EQ(ads->getCountAutoReward(), 1);
  EXPECT_EQ(ads->debugLines()[4], "1");
  EXPECT_EQ(second->initializations(), 1);
  EXPECT_EQ(second->gameId(), ads->gameServiceId);
}

TEST_F(AdManagerTest, SettingsChooseTheKindsTheUnitIdsAndTheSecondServicesStart) {
  struct Case {
    bool testMode, banner, interstitial, video, secondSupported;
    AdID ids;
    int bannerLoads, interstitialLoads, videoLoads, secondInits;
  };
  // Nothing below gives the manager these ids, so the test relies on it holding them itself when
  // testMode is off.
  const AdID local{"local-banner", "local-interstitial", "local-rewarded-video"};
  // The values follow the field order of Case: five flags, the ids, then four expected counts. The
  // first two rows differ only in testMode, which must change the ids and none of the counts. A
  // wanted video expects 2 loads, one from creation and one from the single frame run below.
  const Case cases[] = {
      {false, true, true, true, true, local, 1, 1, 2, 1},
      {true, true, true, true, true, AdTest::Android, 1, 1, 2, 1},
      {false, false, false, true, true, local, 0, 0, 2, 1},
      {false, false, true, false, false, local, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "testMode " << c.testMode << " banner " << c.banner
                                    << " interstitial " << c.interstitial << " video " << c.video);
    // A backend and engine for each case start the counts from zero and leave room for a new
    // manager. The fixture's own engine has none here, because make() is not called.
    HeadlessBackend caseBackend;
    Engine caseEngine(caseBackend);
    Node& node = caseEngine.scene().createRoot("Ads");
    ScriptedAdService* service = nullptr;
    ScriptedVideoService* video = nullptr;
    AdManager* manager = nullptr;
    // The flags have to be set inside the batch: the manager initialises when the batch ends, and
    // a flag set later would miss the start-up loads.
    caseEngine.scene().batch([&] {
      node.add<TimeScale>().runsWhilePaused = true;
      service = &node.add<ScriptedAdService>();
      video = &node.add<ScriptedVideoService>();
      video->supported = c.secondSupported;
      manager = &node.add<AdManager>(AdServices{service, video});
      manager->testMode = c.testMode;
      manager->hasBanner = c.banner;
      manager->hasInterstitial = c.interstitial;
      manager->hasRewardedVideo = c.video;
    });
    caseBackend.frames(1);
    EXPECT_EQ(manager->getActiveID(), c.ids);
    EXPECT_EQ(service->loadsStarted(AdKind::Banner), c.bannerLoads);
    EXPECT_EQ(service->loadsStarted(AdKind::Interstitial), c.interstitialLoads);
    EXPECT_EQ(service->loadsStarted(AdKind::RewardedVideo), c.videoLoads);
    EXPECT_EQ(video->initializations(), c.secondInits);
    // front() needs at least one entry, so the unit id is compared only in the cases that expect a
    // load.
    if (c.interstitialLoads > 0) {
      EXPECT_EQ(service->unitIds(AdKind::Interstitial).front(), c.ids.interstitial);
    }
    if (c.videoLoads > 0) {
      EXPECT_EQ(service->unitIds(AdKind::RewardedVideo).front(), c.ids.rewardedVideoID);
    }
  }
}

// Every count checked here must stay as start() left it: one interstitial load, two video loads
// and one initialisation of the second service. A duplicate that got as far as loading or
// subscribing would raise one of them.
TEST_F(AdManagerTest, ASecondManagerIsDestroyedBeforeItLoadsOrSubscribesAnything) {
  start();
  Node& other = engine.scene().createRoot("Second ads");
  AdManager* duplicate = nullptr;
  {
    logging::Capture log;
    // The capture surrounds just this batch, so the message has to come from the creation itself
    // and not from a later frame.
    engine.scene().batch([&] { duplicate = &other.add<AdManager>(AdServices{main, second}); });
    EXPECT_TRUE(log.contains("An AdManager is registered already"));
  }
  // The destruction is only requested at this point. The node itself is gone after the next
  // frames, which the reference taken below shows by turning false.
  EXPECT_TRUE(other.destroyRequested());
  NodeRef gone = other.ref();
  frame(2);
  EXPECT_FALSE(gone);
  EXPECT_EQ(AdManager::Instance(), ads);
  EXPECT_EQ(main->loadsStarted(AdKind::Interstitial), 1);
  EXPECT_EQ(main->loadsStarted(AdKind::RewardedVideo), 2);
  EXPECT_EQ(second->initializations(), 1);
  EXPECT_EQ(main->destroyed(AdKind::Interstitial), 0);  // its end left the first one's ads alone

  // The first manager still hears its own ads' events.
  main->answerLoad(AdKind::Interstitial, LoadAnswer::Fill);
  frame();
  EXPECT_EQ(ads->InterstitialAdState(), AdState::Loaded);
}

TEST_F(AdManagerTest, TheManagerDestroysItsBannerAndInterstitialWhenItEnds) {
  start([](AdManager& m) { m.hasBanner = true; });
  // The services sit on a node of their own (see make), so `main` outlives the manager and its
  // destroyed counts can still be read after the frame.
  ads->node().destroy();
  frame();
  EXPECT_EQ(AdManager::Instance(), nullptr);
  EXPECT_EQ(main->destroyed(AdKind::Banner), 1);
  EXPECT_EQ(main->destroyed(AdKind::Interstitial), 1);
}

// Interstitial

TEST_F(AdManagerTest, AnInterstitialIsShownWhenLoadedAndItsCloseRequestsTheNextOne) {
  start();
  ads->ShowInterstitial();  // Loading: nothing
  EXPECT_EQ(main->shows(AdKind::Interstitial), 0);
  EXPECT_EQ(main->loadsStarted(AdKind::Interstitial), 1);

  main->answerLoad(AdKind::Interstitial, LoadAnswer::Fill);
  EXPECT_EQ(ads->InterstitialAdState(), AdState::Loading);  // raised at the service's step
  frame();
  EXPECT_EQ(ads->InterstitialAdState(), AdState::Loaded);
  EXPECT_EQ(ads->debugLines()[1], "OnInterstitialLoaded callback");

  ads->ShowInterstitial();
  EXPECT_EQ(main->shows(AdKind::Interstitial), 1);
  EXPECT_EQ(ads->InterstitialAdState(), AdState::Loaded);  // until its close

  main->endShow(AdKind::Interstitial, false);
  // This one frame delivers the close, and the manager answers it by destroying the shown
  // interstitial and starting another load. The state therefore goes from Loaded to Loading, and
  // the loads from 1 to 2.
  frame();
  EXPECT_EQ(main->destroyed(AdKind::Interstitial), 1);
  EXPECT_EQ(main->loadsStarted(AdKind::Interstitial), 2);
  EXPECT_EQ(ads->InterstitialAdState(), AdState::Loading);
  EXPECT_EQ(ads->debugLines()[1], "Loading interstitial");
}

TEST_F(AdManagerTest, TwoFailedInterstitialLoadsInARowStopTheReloadingAndEveryLaterRequest) {
  start();
  // The start-up load fails and the automatic reload puts a second one in its place, which fails
  // on the loop's next turn. With the count at 2 no third load is started, so failAll finds
  // nothing waiting and returns 2.
  EXPECT_EQ(failAll(AdKind::Interstitial), 2);
  EXPECT_EQ(ads->getTryLoadInterstitialCount(), 2);
  EXPECT_EQ(ads->InterstitialAdState(), AdState::None);
  EXPECT_EQ(ads->debugLines()[1], "Network error");

  ads->ShowInterstitial();  // None: only a request, which the limit stops
  // Switching automatic loading on again, with the state at None, must not get round the limit
  // either: the loads stay at 2 after the frame.
  ads->AutoLoadInterstial(true);
  frame();
  EXPECT_EQ(main->loadsStarted(AdKind::Interstitial), 2);
  EXPECT_EQ(main->shows(AdKind::Interstitial), 0);
}

// Only failures in a row count towards the limit of two. Here the count goes 0, 1, then back to 0
// with the fill, so a later failure would again be the first.
TEST_F(AdManagerTest, AFilledInterstitialLoadResetsItsFailureCount) {
  start();
  main->answerLoad(AdKind::Interstitial, LoadAnswer::Fail);
  frame();
  EXPECT_EQ(ads->getTryLoadInterstitialCount(), 1);
  main->answerLoad(AdKind::Interstitial, LoadAnswer::Fill);  // the automatic reload
  frame();
  EXPECT_EQ(ads->getTryLoadInterstitialCount(), 0);
  EXPECT_EQ(ads->InterstitialAdState(), AdState::Loaded);
}

TEST_F(AdManagerTest, AnInterstitialDestroyedInsideItsOwnFailureRaisesNothingMore) {
  start();
  // Two events of the first object queued together: the first one's handler replaces it.
  main->answerLoad(AdKind::Interstitial, LoadAnswer::Fail);
  // Both events are queued before the frame runs. Handling the failure destroys the object that
  // the close belongs to, so the close has to be dropped: the destroyed count stays at 1 and the
  // debug line keeps the text of the reload.
  main->raiseStrayClose(AdKind::Interstitial);
  frame();
  EXPECT_EQ(main->destroyed(AdKind::Interstitial), 1);
  EXPECT_EQ(main->loadsStarted(AdKind::Interstitial), 2);  // the close would have made a third
  EXPECT_EQ(ads->debugLines()[1], "Loading interstitial");
}

TEST_F(AdManagerTest, NoInterstitialIsShownOrRequestedWhenTheyAreNotWanted) {
  start([](AdManager& m) { m.hasInterstitial = false; });
  ads->ShowInterstitial();
  frame();
  // The zero covers three occasions to load: the creation, the automatic loading of the first
  // frame and the explicit ShowInterstitial.
  EXPECT_EQ(main->loadsStarted(AdKind::Interstitial), 0);
}

// Banner

TEST_F(AdManagerTest, TheBannerIsRequestedOnceAndItsEventsOnlyChangeItsLine) {
  start([](AdManager& m) { m.hasBanner = true; });
  main->answerLoad(AdKind::Banner, LoadAnswer::Fail, "Banner error");
  frame();
  EXPECT_EQ(ads->getTryLoadBannerCount(), 1);
  EXPECT_EQ(ads->debugLines()[2], "Banner error");
  EXPECT_EQ(main->loadsStarted(AdKind::Banner), 1);  // no new request follows

  // Showing and hiding reach the service at once, with no frame in between, and do so even though
  // the banner's load has failed.
  ads->ShowBanner();
  EXPECT_TRUE(main->bannerShown());
  ads->HideBanner();
  EXPECT_FALSE(main->bannerShown());
  main->raiseStrayClose(AdKind::Banner);
  // The close, like the service's other events, is delivered by a frame, so the line is read only
  // after it.
  frame();
  EXPECT_EQ(ads->debugLines()[2], "OnBannerClosed callback");
}

TEST_F(AdManagerTest, ABannerLoadedIsHiddenAtOnceOnlyWhenAskedTo) {
  for (const bool hide : {false, true}) {
    SCOPED_TRACE(hide ? "hideBannerWhenLoaded" : "shown");
    HeadlessBackend caseBackend;
    Engine caseEngine(caseBackend);
    Node& node = caseEngine.scene().createRoot("Ads");
    ScriptedAdService* service = nullptr;
    AdManager* manager = nullptr;
    caseEngine.scene().batch([&] {
      node.add<TimeScale>().runsWhilePaused = true;
      service = &node.add<ScriptedAdService>();
      // No second service is passed, so the manager also has to start and run its frame with a
      // null one.
      manager = &node.add<AdManager>(AdServices{service, nullptr});
      manager->hasBanner = true;
      manager->hideBannerWhenLoaded = hide;
    });
    // The load was started when the batch ended, so it can be answered before any frame has run;
    // the frame below then delivers the answer.
    service->answerLoad(AdKind::Banner, LoadAnswer::Fill);
    caseBackend.frames(1);
    EXPECT_EQ(manager->debugLines()[2], "OnBannerLoaded callback");
    EXPECT_EQ(manager->getTryLoadBannerCount(), 0);
    // The service counts the hide calls, so this tells a banner hidden exactly once from one that
    // was never hidden.
    EXPECT_EQ(service->bannerHides(), hide ? 1 : 0);
  }
}

// Listener lists

TEST_F(AdManagerTest, ListenerListsSkipDuplicatesAndAreCalledOnlyByTheInvokeOperations) {
  start();
  Requester& first = requester("First");
  Requester& other = requester("Other");
  {
    logging::Capture log;
    ads->AddSuccessCallback(first.success());
    ads->AddSuccessCallback(first.success());
    ads->AddSuccessCallback(other.success());
    // Callbacks with the same object and method count as equal: the second add leaves the count at
    // 1, and only the other requester raises it to 2.
    EXPECT_EQ(log.texts(), (Lines{"AddSuccessCallback: 1 success callbacks",
                                  "AddSuccessCallback: 1 success callbacks",
                                  "AddSuccessCallback: 2 success callbacks"}));
  }
  ads->AddFailCallback(first.failure());
  ads->RemoveSuccessCallback(other.success());
  // Only `first` is left in the list, so any call it records from here on comes from the list and
  // not from a video request.
  EXPECT_EQ(ads->SuccessCallbacks().size(), 1u);

  // A video that pays calls only its own request's callback.
  fillVideo();
  Requester& asker = requester("Asker");
  ads->ShowRewardedVideo(asker.success(), asker.failure());
  main->endShow(AdKind::RewardedVideo, true);
  frame();
  EXPECT_EQ(asker.whats(), Lines{"paid"});
  // `first` is still in the success list, yet the paid video did not call it.
  EXPECT_TRUE(first.calls.empty());

  // Invoking calls the list, then the last request's callback.
  ads->InvokeSuccessCallback();
  ads->InvokeFailCallback();
  EXPECT_EQ(first.whats(), (Lines{"paid", "failed"}));
  // The request's callbacks are kept after the video has paid, so each invoke calls them once
  // more: "paid" from the video, then "paid" and "failed" from the two invokes.
  EXPECT_EQ(asker.whats(), (Lines{"paid", "paid", "failed"}));
  ads->ClearSuccessCallback();
  ads->ClearFailCallback();
  EXPECT_TRUE(ads->SuccessCallbacks().empty());
  EXPECT_TRUE(ads->FailCallbacks().empty());
}

}  // namespace

namespace {

// Debug lines

TEST_F(AdManagerTest, TheFiveDebugLinesStackUpFromTheBottomInWhiteAtTwoHundredthsOfTheHeight) {
  start([](AdManager& m) { m.hasGUIMessage = true; });
  ads->ShowMessage("free line");
  frame();
  // These pointers lead into the backend's last frame, so they have to be read before frame() runs
  // again.
  std::vector<const DrawText*> lines;
  for (const DrawItem& item : backend.lastFrame().items) {
    if (const auto* text = std::get_if<DrawText>(&item)) lines.push_back(text);
  }
  // Listed from the bottom up. Index 2 is the banner's line, empty because no banner is wanted,
  // but it is still drawn and keeps its place. Index 3 is the text given to ShowMessage, and index
  // 4 the count of automatic video loads, still 1 after the second frame.
  const Lines expected = {"Loading rewarded video", "Loading interstitial", "", "free line", "1"};
  // Stops the test on a mismatch, since the loop indexes `expected` by the number of lines drawn.
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(lines[k]->text, expected[k]);
    EXPECT_EQ(lines[k]->colour, Colour::white());
    EXPECT_EQ(lines[k]->fontSize, 14);  // 2 * 720 / 100, in whole pixels
    EXPECT_EQ(lines[k]->size, (Vec2{1280, 14}));
    EXPECT_EQ(lines[k]->hAlign, HAlign::Left);
    // The top edge at 720 - (k + 1.5) * 14.4 pixels; the canvas measures from its centre, y up.
    const float top = 720 - (static_cast<float>(k) + 1.5f) * 14.4f;
    // The box is 14 high, so its middle lies 7 below its top. For k = 0 the top is 720 - 21.6 =
    // 698.4 and ty is 360 - 705.4 = -345.4; for k = 4 the top is 640.8 and ty is -287.8, higher on
    // the screen. The spacing uses the unrounded 14.4, unlike the font size.
    EXPECT_NEAR(lines[k]->transform.ty, 360 - (top + 7), 1e-3);
    // A box as wide as the canvas is centred at 0, so left-aligned text begins at the left edge.
    EXPECT_NEAR(lines[k]->transform.tx, 0, 1e-3);
  }

  // The flag also works on a running manager: the next frame draws no lines. The check can refuse
  // every DrawText because nothing else in this scene draws text.
  ads->hasGUIMessage = false;
  frame();
  for (const DrawItem& item : backend.lastFrame().items) {
    EXPECT_FALSE(std::holds_alternative<DrawText>(item));
  }
}

}  // namespace
