// The rewarded video through the manager: its loads and their limit, the main service's show,
// the second service's fallback and results, and who gets paid when.
#include <gtest/gtest.h>

#include "ad_fixture.h"
#include "ads/ad_manager.h"
#include "base/log.h"

namespace {

using Lines = std::vector<std::string>;

// Loading

TEST_F(AdManagerTest, AfterTheFourthFailedVideoLoadNoneStartsByItselfButAShowStillLoadsOnce) {
  start();
  // The two start-up loads and the reloads of the first three failures.
  EXPECT_EQ(failAll(AdKind::RewardedVideo), 5);
  EXPECT_EQ(main->loadsStarted(AdKind::RewardedVideo), 5);
  EXPECT_EQ(ads->getTryLoadVideoCount(), 5);
  frame(10);
  EXPECT_EQ(main->loadsStarted(AdKind::RewardedVideo), 5);

  Requester& asker = requester();
  ads->ShowRewardedVideo(asker.success(), asker.failure());
  // The second service takes the request, since the main one has nothing ready; the sixth load
  // started beside it can only serve a later request.
  EXPECT_EQ(second->shows(), 1);
  EXPECT_EQ(main->loadsStarted(AdKind::RewardedVideo), 6);
  EXPECT_EQ(ads->debugLines()[0], "Loading rewarded video");
}

TEST_F(AdManagerTest, AFilledVideoLoadResetsItsCountAndTurningReloadingOnLoadsAndCounts) {
  start();
  main->answerLoad(AdKind::RewardedVideo, LoadAnswer::Fail);
  frame();
  EXPECT_EQ(ads->getTryLoadVideoCount(), 1);
  fillVideo();
  EXPECT_EQ(ads->getTryLoadVideoCount(), 0);
  EXPECT_EQ(ads->RewardedVideoState(), AdState::Loaded);
  EXPECT_EQ(ads->debugLines()[0], "OnRewardedVideoLoaded callback");

  // In state None, writing the switch starts one more load, counted for the debug line.
  ads->ShowRewardedVideo({}, {});  // Loaded: the main service shows it
  main->endShow(AdKind::RewardedVideo, false);
  frame();
  ASSERT_EQ(ads->RewardedVideoState(), AdState::None);
  // Read after the close has started its own reload, so the one extra load below can only come
  // from writing the switch. It starts during the call, with no frame in between.
  const int before = main->loadsStarted(AdKind::RewardedVideo);
  ads->AutoLoadRewardedVideo(true);
  EXPECT_EQ(main->loadsStarted(AdKind::RewardedVideo), before + 1);
  EXPECT_EQ(ads->getCountAutoReward(), 2);
  EXPECT_EQ(ads->debugLines()[4], "2");
}

// Showing: which service, and what is delivered when

TEST_F(AdManagerTest, AVideoAskedForWhileTheFirstLoadIsInFlightComesFromTheSecondService) {
  start();
  Requester& asker = requester();
  ads->ShowRewardedVideo(asker.success(), asker.failure());
  EXPECT_EQ(ads->debugLines()[0], "Loading rewarded video");  // the main service reloads
  EXPECT_EQ(second->placements(), Lines{"rewardedVideo"});
  EXPECT_EQ(main->shows(AdKind::RewardedVideo), 0);
  // Two loads from the start and one more that the request itself starts; a load in flight does
  // not hold that one back.
  EXPECT_EQ(main->loadsStarted(AdKind::RewardedVideo), 3);
}

TEST_F(AdManagerTest, TheSecondServicesThreeResultsAreDeliveredAtTheEndOfTheirFrame) {
  struct Case {
    ShowResult result;
    const char* line;
    const char* delivered;
  };
  const Case cases[] = {
      {ShowResult::Failed, "Video failed to show", "failed"},
      {ShowResult::Skipped, "Video was skipped - Do NOT reward the player", "failed"},
      {ShowResult::Finished, "Video completed - Offer a reward to the player", "paid"},
  };
  // One manager serves the three results in turn. Skipped and Failed both go to the failure
  // callback and differ only in the debug line; Finished alone pays.
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Requester& asker = requester();
    ads->ShowRewardedVideo(asker.success(), asker.failure());
    frame();
    EXPECT_TRUE(asker.calls.empty());  // nothing before the service answers

    second->answerShow(c.result);
    // The answer is given between frames and worked through in the next one, hence the frame count
    // plus one. The delivery must fall in that same frame, after its drawing.
    const std::uint64_t answeredIn = engine.frameCount() + 1;
    frame();
    EXPECT_EQ(ads->debugLines()[0], c.line);
    ASSERT_EQ(asker.whats(), Lines{c.delivered});
    EXPECT_EQ(asker.calls[0].frame, answeredIn);
    EXPECT_TRUE(asker.calls[0].afterDrawing);
    asker.node().destroy();
  }
}

TEST_F(AdManagerTest, TheMainVideoPaysOnlyWhenRewardedBeforeItsCloseAtTheEndOfThatFrame) {
  start();
  // Both passes use the same manager, so the show count reads 1 and then 2. Each has to fill a
  // video anew, as a close leaves the state at None with a reload in flight.
  for (const bool rewarded : {false, true}) {
    SCOPED_TRACE(rewarded ? "rewarded, then closed" : "closed alone");
    fillVideo();
    Requester& asker = requester();
    ads->ShowRewardedVideo(asker.success(), asker.failure());
    EXPECT_EQ(main->shows(AdKind::RewardedVideo), rewarded ? 2 : 1);
    EXPECT_EQ(second->shows(), 0);

    main->endShow(AdKind::RewardedVideo, rewarded);
    const std::uint64_t closedIn = engine.frameCount() + 1;
    frame();
    ASSERT_EQ(asker.whats(), Lines{rewarded ? "paid" : "failed"});
    EXPECT_EQ(asker.calls[0].frame, closedIn);
    EXPECT_TRUE(asker.calls[0].afterDrawing);
    EXPECT_FALSE(ads->getIsRewarded());
    EXPECT_EQ(ads->RewardedVideoState(), AdState::None);  // and reloading
    EXPECT_EQ(ads->debugLines()[0], "Loading rewarded video");
    asker.node().destroy();
  }
}

TEST_F(AdManagerTest, NoVideoAndNoCallbackWhenRewardedVideosAreNotWanted) {
  // With the switch off neither callback is called, so a requester that waits for an answer would
  // wait for ever. Five frames are run to show that none comes late.
  start([](AdManager& m) { m.hasRewardedVideo = false; });
  Requester& asker = requester();
  ads->ShowRewardedVideo(asker.success(), asker.failure());
  frame(5);
  EXPECT_EQ(ads->debugLines()[0], "ShowRewardedVideo");
  EXPECT_EQ(second->shows(), 0);
  EXPECT_TRUE(asker.calls.empty());
}

TEST_F(AdManagerTest, WithoutASecondServiceAVideoThatIsNotReadyFails) {
  Node& node = engine.scene().createRoot("Ads");
  engine.scene().batch([&] {
    main = &node.add<ScriptedAdService>();
    // The null second service leaves the manager nowhere to turn when the main video is not
    // loaded, so it calls the failure callback instead of keeping silent.
    ads = &node.add<AdManager>(AdServices{main, nullptr});
  });
  frame();
  Requester& asker = requester();
  {
    logging::Capture log;
    ads->ShowRewardedVideo(asker.success(), asker.failure());
  }
  frame();
  EXPECT_EQ(asker.whats(), Lines{"failed"});
}

// Mended: each show answers its own request once

TEST_F(AdManagerTest, ARewardThatCameWithoutAShowDoesNotPayTheNextVideo) {
  start();
  fillVideo();
  main->raiseStrayReward();  // a reward whose close was lost
  frame();
  ASSERT_TRUE(ads->getIsRewarded());

  Requester& asker = requester();
  ads->ShowRewardedVideo(asker.success(), asker.failure());
  // The show clears the flag at once, before the video can end. A flag left standing would turn
  // the skipped close below into a payment.
  EXPECT_FALSE(ads->getIsRewarded());
  main->endShow(AdKind::RewardedVideo, false);  // skipped
  frame();
  EXPECT_EQ(asker.whats(), Lines{"failed"});
}

TEST_F(AdManagerTest, TwoRequestsOfTheSecondServiceEachGetTheirOwnResult) {
  start();
  Requester& first = requester("First");
  Requester& later = requester("Later");
  ads->ShowRewardedVideo(first.success(), first.failure());
  ads->ShowRewardedVideo(later.success(), later.failure());
  // The answers go to the requests in the order they were made: Finished to the first, Skipped to
  // the later one. Both shows are open together, so each has to keep its own pair of callbacks.
  second->answerShow(ShowResult::Finished);
  second->answerShow(ShowResult::Skipped);
  frame();
  EXPECT_EQ(first.whats(), Lines{"paid"});
  EXPECT_EQ(later.whats(), Lines{"failed"});
}

TEST_F(AdManagerTest, ARequestWhileTheMainVideoIsOnScreenFailsAndLeavesThatShowItsResult) {
  start();
  fillVideo();
  Requester& watching = requester("Watching");
  Requester& later = requester("Later");
  ads->ShowRewardedVideo(watching.success(), watching.failure());
  {
    logging::Capture log;
    ads->ShowRewardedVideo(later.success(), later.failure());
    EXPECT_TRUE(log.contains("A rewarded video is on screen already"));
  }
  EXPECT_EQ(main->shows(AdKind::RewardedVideo), 1);
  // The later request gets its failure while the first video is still up, and its callbacks do not
  // replace the watching requester's, so the close below pays only the one who watched.
  frame();
  EXPECT_EQ(later.whats(), Lines{"failed"});

  main->endShow(AdKind::RewardedVideo, true);
  frame();
  EXPECT_EQ(watching.whats(), Lines{"paid"});
  EXPECT_EQ(later.whats(), Lines{"failed"});
}

TEST_F(AdManagerTest, AStraySecondCloseOrResultNeverPaysTwice) {
  start();
  fillVideo();
  Requester& asker = requester();
  ads->ShowRewardedVideo(asker.success(), asker.failure());
  main->endShow(AdKind::RewardedVideo, true);
  frame();
  main->raiseStrayReward();
  main->raiseStrayClose(AdKind::RewardedVideo);
  // Two frames, so that a second payment put off to a following frame would show as well. The
  // first close settled the show, so the stray events find nobody to pay.
  frame(2);
  EXPECT_EQ(asker.whats(), Lines{"paid"});

  Requester& other = requester("Other");
  ads->ShowRewardedVideo(other.success(), other.failure());  // None: the second service
  second->answerShow(ShowResult::Finished);
  frame();
  {
    logging::Capture log;
    second->answerAgain(ShowResult::Finished);
    frame(2);
    EXPECT_TRUE(log.contains("A second result for one rewarded video is ignored"));
  }
  EXPECT_EQ(other.whats(), Lines{"paid"});
  EXPECT_EQ(asker.whats(), Lines{"paid"});
}

// Callbacks bound to what is gone

TEST_F(AdManagerTest, ARequesterDestroyedBeforeItsDeliveryGetsNothingCalled) {
  start();
  Requester& onSecond = requester("On second");
  // The order of these steps picks the services: the first request comes before the fill and goes
  // to the second service, the next one comes after it and goes to the main one. Both shows are
  // open when their requesters are destroyed.
  ads->ShowRewardedVideo(onSecond.success(), onSecond.failure());  // nothing ready: second
  fillVideo();
  Requester& onMain = requester("On main");
  ads->ShowRewardedVideo(onMain.success(), onMain.failure());
  ASSERT_EQ(second->shows(), 1);
  ASSERT_EQ(main->shows(AdKind::RewardedVideo), 1);
  onMain.node().destroy();
  onSecond.node().destroy();
  frame();

  main->endShow(AdKind::RewardedVideo, true);
  second->answerShow(ShowResult::Finished);
  frame(2);
  // Both outcomes were heard (the result last), and neither reached the freed requesters.
  EXPECT_EQ(ads->debugLines()[0], "Video completed - Offer a reward to the player");
  EXPECT_EQ(ads->RewardedVideoState(), AdState::None);
  EXPECT_EQ(engine.scene().find("On main"), nullptr);
}

TEST_F(AdManagerTest, AResultArrivingAfterTheManagerIsGoneCallsNothing) {
  start();
  Requester& asker = requester();
  ads->ShowRewardedVideo(asker.success(), asker.failure());
  // The result comes only after the manager has gone. The requester is still alive, so its empty
  // list shows that the result was dropped, not that there was nobody left to call.
  ads->node().destroy();
  frame();
  ASSERT_EQ(AdManager::Instance(), nullptr);
  second->answerShow(ShowResult::Finished);
  frame(2);
  EXPECT_TRUE(asker.calls.empty());
}

}  // namespace
