// Pausing and time scales: frame hooks, sequence waits and tweens of a part of the tree follow
// its pace; input and drawing never stop.
#include <gmock/gmock.h>

#include "engine/time_scale.h"
#include "engine_fixture.h"

namespace {

// Counts its frame time and runs a timed sequence, as a seat's timer bar and a bot do.
class Seat : public Behaviour {
 public:
  // Sum of the frame times passed to onFrame, already scaled by the pace of this part of the tree.
  float timeSeen = 0;
  int frames = 0;
  int firstFrames = 0;
  // The engine's frame number at each resumption. That count goes on during a pause, so it shows
  // exactly when a held wait came back.
  std::vector<std::uint64_t> resumedAt;

  Sequence Think(float seconds) {
    co_await wait(seconds);
    resumedAt.push_back(engine().frameCount());
  }
  Sequence NextFrames(int count) {
    for (int i = 0; i < count; ++i) {
      co_await nextFrame();
      resumedAt.push_back(engine().frameCount());
    }
  }

 protected:
  void onFirstFrame() override { ++firstFrames; }
  void onFrame(float dt) override {
    timeSeen += dt;
    ++frames;
  }
};

class PaceTest : public EngineTest {
 protected:
  // Two separate branches under the canvas: the table, which a pause holds, and the advert, which
  // runs through it. Each has a Seat to count frames and a node to tween.
  Node& table = scene().canvas().addChild("Table");
  Seat& seat = table.addChild("Seat").add<Seat>();
  Node& card = table.addChild("Card");
  Node& advert = scene().canvas().addChild("Advert");
  Seat& advertClock = advert.add<Seat>();
  Node& advertPicture = advert.addChild("Picture");

  void SetUp() override { advert.add<TimeScale>().runsWhilePaused = true; }
};

}  // namespace

TEST_F(PaceTest, AFullScreenAdvertPausesTheTableButKeepsRunningItself) {
  // Gives both seats one frame before the pause, so the counts below start from 1.
  backend.frames(1);
  seat.start(seat.Think(0.5f));
  engine.tweens().moveLocal(card, {100, 0, 0}, 1.0f);
  engine.tweens().moveLocal(advertPicture, {100, 0, 0}, 1.0f);
  engine.setPaused(true);
  EXPECT_EQ(engine.timeScaleOf(card), 0);
  EXPECT_EQ(engine.timeScaleOf(advertPicture), 1);

  // One second is 60 frames, bringing the advert's count and the presented frames to 61, while the
  // table's seat stays at 1.
  backend.advance(1.0);
  EXPECT_EQ(seat.frames, 1) << "no frame hooks while paused";
  EXPECT_TRUE(seat.resumedAt.empty());
  EXPECT_EQ(card.localPosition.x, 0);
  EXPECT_EQ(advertPicture.localPosition.x, 100);
  EXPECT_EQ(advertClock.frames, 61);
  EXPECT_EQ(backend.presentCount(), 61) << "drawing goes on";

  // Everything goes on from where it was.
  engine.setPaused(false);
  backend.advance(0.5);
  // The paused second does not count towards the wait: after frame 61, half a second is 30 more
  // frames, so it resumes in frame 91. The tween has likewise covered half its way.
  EXPECT_THAT(seat.resumedAt, ::testing::ElementsAre(91u));
  EXPECT_NEAR(card.localPosition.x, 50, 1e-3);
}

TEST_F(PaceTest, ATimeScaleSpeedsUpFrameTimeWaitsAndTweensOfItsSubtreeOnly) {
  table.add<TimeScale>().scale = 2;
  seat.start(seat.Think(1.0f));
  advertClock.start(advertClock.Think(1.0f));
  engine.tweens().moveLocal(card, {100, 0, 0}, 1.0f);
  backend.advance(0.5);
  // Half a second of real time counts double for the table, so 30 frames complete both its 1 s
  // wait and its 1 s tween. The advert, outside that branch, needs all 60.
  EXPECT_NEAR(seat.timeSeen, 1.0f, 1e-4);
  EXPECT_NEAR(advertClock.timeSeen, 0.5f, 1e-4);
  EXPECT_THAT(seat.resumedAt, ::testing::ElementsAre(30u)) << "a 1 s wait at twice the speed";
  EXPECT_EQ(card.localPosition.x, 100);
  EXPECT_TRUE(advertClock.resumedAt.empty());
  backend.advance(0.5);
  EXPECT_THAT(advertClock.resumedAt, ::testing::ElementsAre(60u));
}

TEST_F(PaceTest, ScalesMultiplyDownTheTreeAndZeroHoldsStillLikeAPause) {
  table.add<TimeScale>().scale = 0.5f;
  Node& inner = table.addChild("Inner");
  inner.add<TimeScale>().scale = 4;
  // Scales along the path are multiplied: 0.5 * 4 = 2. The card is beside Inner, so it sees only
  // the table's 0.5.
  EXPECT_EQ(engine.timeScaleOf(inner), 2);
  EXPECT_EQ(engine.timeScaleOf(card), 0.5f);

  table.get<TimeScale>()->scale = 0;
  seat.start(seat.NextFrames(1));
  backend.frames(3);
  EXPECT_TRUE(seat.resumedAt.empty()) << "not even a next-frame wait resumes";
  // The first-frame hook is not lost while time stands still; it waits for the first frame that
  // moves, here the fourth.
  EXPECT_EQ(seat.firstFrames, 0);
  table.get<TimeScale>()->scale = 1;
  backend.frames(1);
  EXPECT_THAT(seat.resumedAt, ::testing::ElementsAre(4u));
  EXPECT_EQ(seat.firstFrames, 1);
}

TEST_F(PaceTest, ABrokenScaleHoldsThePartStill) {
  table.add<TimeScale>().scale = std::nanf("");
  // NaN and negative scales both read as 0, so time in this part can neither become NaN nor run
  // backwards.
  EXPECT_EQ(engine.timeScaleOf(card), 0);
  table.get<TimeScale>()->scale = -3;
  EXPECT_EQ(engine.timeScaleOf(card), 0);
}

TEST_F(PaceTest, InputStillReachesAPausedTable) {
  Node& buttonNode = table.addChild("Back");
  buttonNode.add<Image>();
  int clicks = 0;
  buttonNode.add<Button>().addOnClick(Callback<>::unowned([&clicks] { ++clicks; }));
  // Paused before the click, so the callback has to run while the table's scale is 0.
  engine.setPaused(true);
  backend.click(buttonNode);
  EXPECT_EQ(clicks, 1);
}
