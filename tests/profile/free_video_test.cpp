// The video reward button: its countdown text, the cooldowns by reward, what a watched video
// pays and offers, and the match hiding it.
#include "profile/free_video.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "ads/scripted_ad_services.h"
#include "base/log.h"
#include "engine/builders.h"
#include "engine/time_scale.h"
#include "profile/game_define.h"
#include "profile_fixture.h"
#include "shell/game_manager.h"
#include "shell/message_box.h"

namespace {

// Passed to the button by the fixture, so a test can match the opened page exactly.
constexpr const char* kStorePage = "https://tienlen.example/danh-gia";

TEST(FreeVideoCountdown, ShowsTheRoundedSecondsLeftAsMinutesAndSeconds) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Seconds are rounded before they are split into minutes: 59.6 becomes 60 and reads 01:00, not
  // 00:60. A half goes up, so 0.5 shows 00:01 while 0.4 shows 00:00, and a negative rest shows
  // 00:00.
  const Case cases[] = {{90, "01:30"},     {65.2f, "01:05"},  {0.4f, "00:00"},   {59.6f, "01:00"},
                        {299.7f, "05:00"}, {300, "05:00"},    {0.5f, "00:01"},   {0, "00:00"},
                        {-3, "00:00"},     {119.5f, "02:00"}, {3599.4f, "59:59"}};
  for (const Case& c : cases) EXPECT_EQ(FreeVideo::countdownText(c.seconds), c.text) << c.seconds;
}

// A small message box, for the congratulations.
void buildBox(Node& root) {
  root.rect.fillParent();
  MessageBox& box = root.add<MessageBox>();
  box.txtTitle = &addLabel(root, "Title", "", {});
  box.txtContent = &addLabel(root, "Content", "", {});
  box.btnOk = &addButton(root, "Ok", {.at = {0, -100}, .size = {100, 50}}, {});
  box.btnLeft = &addButton(root, "Left", {.at = {-100, -100}, .size = {100, 50}}, {});
  box.btnRight = &addButton(root, "Right", {.at = {100, -100}, .size = {100, 50}}, {});
}

// The application on the device, with the ad manager over the scripted services, the dialog
// layer and the button: its behaviour on a slot, its panel and countdown below it.
class FreeVideoTest : public ::testing::Test {
 protected:
  FreeVideoTest() {
    Engine& engine = device.start();
    engine.prefabs().add("GUI/MessageBox", buildBox);
    Node& ads = engine.scene().createRoot("Ads");
    engine.scene().batch([&] {
      ads.add<TimeScale>().runsWhilePaused = true;
      second = &ads.add<ScriptedVideoService>();
      main = &ads.add<ScriptedAdService>();
      // Both services must exist by now, since the manager is handed their pointers.
      ads.add<AdManager>(AdServices{main, second});
    });
    profile = &engine.scene().createRoot("UserProfile").add<UserProfile>();
    Node& dialogs = addNode(engine.canvas(), "Dialogs", {.stretch = Stretch::Both});
    manager = &dialogs.add<GameManager>();
    manager->transfDialog = dialogs;

    Node& slot = addNode(engine.canvas(), "VideoSlot", {.at = {300, 320}});
    engine.scene().batch([&] {
      // The behaviour sits on the slot and not on the panel, so hiding the panel leaves it
      // running. Deactivating the slot itself holds the countdown; the last two tests rely on this
      // difference.
      video = &slot.add<FreeVideo>();
      video->storePage = kStorePage;
      Node& panel = addButton(slot, "Panel", {.size = {200, 50}},
                              {.onClick = Callback<>(*video, &FreeVideo::ClickWatchVideo)})
                        .node();
      video->panel = panel;
      video->txtTime = &addLabel(panel, "Time", "", {});
      video->readyCaption = addNode(panel, "Ready");
    });
  }

  HeadlessBackend& backend() { return device.backend(); }
  // A press of the button and the video watched to its end (or not).
  void watch(ShowResult result = ShowResult::Finished) {
    backend().click(*video->panel);
    ASSERT_GT(second->unanswered(), 0) << "no video was asked for";
    second->answerShow(result);
    backend().frames(2);
  }
  // Looks at the parents too, so a label under a hidden panel counts as not shown.
  bool countdownShown() const { return video->txtTime->node().activeInHierarchy(); }
  MessageBox* box() const { return manager->messageBox.get(); }

  Device device;
  ScriptedAdService* main = nullptr;
  ScriptedVideoService* second = nullptr;
  UserProfile* profile = nullptr;
  GameManager* manager = nullptr;
  FreeVideo* video = nullptr;
};

TEST_F(FreeVideoTest, AWatchedVideoPaysThreeMillionAndItsBoxSaysSoAndOffersTheStorePage) {
  ASSERT_EQ(FreeVideo::Find(), video);
  // Stands for the whole path: the press asks the second service for a video, the scripted answer
  // says it finished, and the frames that follow let the result reach the profile and the box.
  watch();
  EXPECT_EQ(profile->getMoney(), GameDefine::MONEY_DEFAULT + GameDefine::MONEY_WATCH_VIDEO);
  EXPECT_EQ(device.stored().money, profile->getMoney());
  ASSERT_NE(box(), nullptr);
  EXPECT_EQ(box()->title, "Chúc mừng");
  EXPECT_EQ(box()->content, "Bạn đã được cộng 3M coin. Bạn muốn nhận xét ứng dụng không?");
  // The box gets its opening time before the press. Its right button is the one that opens the
  // store page; the left one declines.
  backend().advance(MessageBox::kPopSeconds);
  backend().click(box()->btnRight->node());
  EXPECT_EQ(backend().openedUrls(), (std::vector<std::string>{kStorePage}));
}

TEST_F(FreeVideoTest, DecliningToRateKeepsTheRewardAndOpensNothing) {
  watch();
  backend().advance(MessageBox::kPopSeconds);
  backend().click(box()->btnLeft->node());
  EXPECT_EQ(profile->getMoney(), GameDefine::MONEY_DEFAULT + GameDefine::MONEY_WATCH_VIDEO);
  EXPECT_TRUE(backend().openedUrls().empty());
}

TEST_F(FreeVideoTest, AVideoNotWatchedToItsEndPaysNothingAndLeavesTheButtonReady) {
  // Both results run in one application on purpose: the second press can ask for a video only if
  // the first result started no cooldown.
  for (ShowResult result : {ShowResult::Skipped, ShowResult::Failed}) watch(result);
  EXPECT_EQ(profile->getMoney(), GameDefine::MONEY_DEFAULT);
  EXPECT_TRUE(video->canWatch());
  EXPECT_FALSE(countdownShown());
  EXPECT_EQ(box(), nullptr);
}

TEST_F(FreeVideoTest, ACooldownCountsDownOnScreenThenTheButtonIsReadyAgain) {
  watch();
  EXPECT_FALSE(video->canWatch());
  EXPECT_TRUE(countdownShown());
  EXPECT_FALSE(video->readyCaption->activeSelf());
  EXPECT_EQ(video->txtTime->text, "01:30");

  logging::Capture log;
  backend().click(*video->panel);  // while it rests
  EXPECT_EQ(log.count("CHUWA COUNTDOWN XONG"), 1);
  // watch() has already answered its own request, so anything waiting here would come from the
  // press during the cooldown.
  EXPECT_EQ(second->unanswered(), 0) << "no video asked for";

  backend().advance(60);
  EXPECT_EQ(video->txtTime->text, "00:30");
  // 60 + 29.5 = 89.5 seconds of the 90 have been advanced, so the countdown must still be up; one
  // more second takes it past the end.
  backend().advance(29.5);
  EXPECT_TRUE(countdownShown());
  backend().advance(1);
  EXPECT_TRUE(video->canWatch());
  EXPECT_FALSE(countdownShown());
  EXPECT_TRUE(video->readyCaption->activeSelf());
  EXPECT_EQ(video->txtTime->text, "00:00");
}

TEST_F(FreeVideoTest, TheFirstFiveRewardsOfARunRestNinetySecondsAndLaterOnesFiveMinutes) {
  // Read a frame after each reward: what the player sees first of its cooldown.
  std::vector<std::string> shown;
  std::vector<float> left;
  for (int reward = 1; reward <= 7; ++reward) {
    watch();
    shown.push_back(video->txtTime->text);
    left.push_back(video->secondsLeft());
    // Longer than either cooldown, so the button is ready for the next round whichever one
    // applied. All seven rewards stay in one run, because the count of five is kept per run.
    backend().advance(FreeVideo::kLongCooldown + 1);
    ASSERT_TRUE(video->canWatch());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"01:30", "01:30", "01:30", "01:30", "01:30", "05:00",
                                             "05:00"}));
  for (std::size_t i = 0; i < left.size(); ++i) {
    // The index counts from 0: i = 4 is the fifth reward, the last with the short rest, and i = 5
    // is the sixth, the first with the long one.
    const float cooldown = i < 5 ? FreeVideo::kShortCooldown : FreeVideo::kLongCooldown;
    // The tolerance covers the frames that watch() runs after the video's answer, which already
    // use up a little of the cooldown.
    EXPECT_NEAR(left[i], cooldown, 0.05f) << "reward " << i + 1;
  }
}

TEST_F(FreeVideoTest, AMatchHidesTheButtonWithoutStoppingItsCountdown) {
  watch();
  video->JoinGame();
  EXPECT_FALSE(video->panel->activeSelf());
  // Half of the 90 seconds pass while the panel is hidden. The text after the match must therefore
  // read 00:45; a countdown stopped by the match would still read 01:30.
  backend().advance(45);
  video->LeaveGame();
  EXPECT_TRUE(video->panel->activeSelf());
  EXPECT_EQ(video->txtTime->text, "00:45");
}

TEST_F(FreeVideoTest, AButtonShownAgainShowsItsCountdownOnlyWhileItRests) {
  // Switched off and on before any video was watched: becoming active again must not bring up a
  // countdown when nothing is resting.
  video->node().setActive(false);
  video->node().setActive(true);
  EXPECT_FALSE(countdownShown());
  watch();
  video->node().setActive(false);
  backend().advance(30);  // an inactive button holds its countdown
  video->node().setActive(true);
  EXPECT_TRUE(countdownShown());
  // Had the 30 inactive seconds counted, this would read 01:00. JoinGame differs, as it hides only
  // the panel and lets the time run.
  EXPECT_EQ(video->txtTime->text, "01:30");
}

}  // namespace
