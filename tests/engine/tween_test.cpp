#include <gmock/gmock.h>

#include <cmath>

#include "engine_fixture.h"

class TweenTest : public EngineTest {
 protected:
  Node& node = scene().create("card");
  Tweens& tweens = engine.tweens();
};

TEST_F(TweenTest, ALinearMoveIsHalfWayAtHalfTimeAndExactlyThereAtTheEnd) {
  node.localPosition = {0, 0, 0};
  int completions = 0;
  tweens.moveLocal(node, {100, 200, 0}, 1.0f,
                   {.ease = Ease::Linear, .onComplete = [&] { ++completions; }});
  backend.advance(0.5);
  EXPECT_NEAR(node.localPosition.x, 50, 1e-3);
  EXPECT_NEAR(node.localPosition.y, 100, 1e-3);
  EXPECT_EQ(completions, 0);
  backend.advance(0.5);
  EXPECT_EQ(node.localPosition, (Vec3{100, 200, 0}));
  EXPECT_EQ(completions, 1);
  backend.advance(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.running(), 0u);
}

TEST_F(TweenTest, ATweenThatNamesNoEasingEasesOut) {
  tweens.scale(node, 0.0f, 1.0f);
  backend.advance(0.5);
  EXPECT_NEAR(node.localScale.x, 0.25f, 1e-3);  // 1 - (1 - (1 - 0.5)^2)
}

TEST_F(TweenTest, ADelayedTweenStartsFromWhereTheNodeIsWhenTheDelayEnds) {
  Node& strip = scene().create("strip");
  strip.localPosition.y = 150;
  // The notification's slide in, then its slide out after a second.
  tweens.moveLocalY(strip, 0, 0.2f, {.ease = Ease::Linear, .onComplete = [&] {
                                       tweens.moveLocalY(strip, 150, 0.2f,
                                                         {.ease = Ease::Linear, .delay = 1.0f});
                                     }});
  backend.advance(0.2);
  EXPECT_NEAR(strip.localPosition.y, 0, 1e-3);
  backend.advance(1.0);
  EXPECT_NEAR(strip.localPosition.y, 0, 1e-3);
  backend.advance(0.1);
  EXPECT_NEAR(strip.localPosition.y, 75, 1e-3);
  backend.advance(0.1);
  EXPECT_NEAR(strip.localPosition.y, 150, 1e-3);
}

TEST_F(TweenTest, AZeroDurationCompletesOnTheNextStepWithoutNaN) {
  int completions = 0;
  tweens.move(node, {10, 20, 0}, 0, {.onComplete = [&] { ++completions; }});
  backend.frames(1);
  EXPECT_EQ(node.worldPosition(), (Vec3{10, 20, 0}));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(std::isnan(node.localPosition.x));
}

TEST_F(TweenTest, AWorldMoveEndsAtTheWorldTargetUnderAMovedParent) {
  Node& parent = scene().create("pile");
  parent.localPosition = {600, 300, 0};
  parent.localScale = {2, 2, 1};
  Node& flying = parent.addChild("flying");
  tweens.move(flying, {100, 100, 0}, 0.2f, {.ease = Ease::Linear});
  backend.advance(0.2);
  EXPECT_NEAR(flying.worldPosition().x, 100, 1e-3);
  EXPECT_NEAR(flying.worldPosition().y, 100, 1e-3);
}

struct TurnCase {
  float from, to, halfway;
};

class ShortestTurnTest : public TweenTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(ShortestTurnTest, ARotationTurnsTheShortestWayAndEndsOnTheTarget) {
  const TurnCase& turn = GetParam();
  node.localEuler = {0, 0, turn.from};
  tweens.rotate(node, {0, 0, turn.to}, 1.0f, {.ease = Ease::Linear});
  backend.advance(0.5);
  EXPECT_NEAR(node.localEuler.z, turn.halfway, 1e-2);
  backend.advance(0.5);
  EXPECT_EQ(node.localEuler.z, turn.to);
}

INSTANTIATE_TEST_SUITE_P(Angles, ShortestTurnTest,
                         ::testing::Values(TurnCase{180, 0, 90}, TurnCase{350, 10, 360},
                                           TurnCase{10, 350, 0}, TurnCase{0, 180, 90},
                                           TurnCase{-170, 170, -180}, TurnCase{720, 90, 765}));

TEST_F(TweenTest, ATweenOfADestroyedNodeEndsQuietly) {
  int completions = 0;
  tweens.moveLocal(node, {100, 0, 0}, 1.0f, {.onComplete = [&] { ++completions; }});
  backend.advance(0.5);
  node.destroy();
  backend.advance(1);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.running(), 0u);
}

TEST_F(TweenTest, KillEndsOnlyThatNodesTweensWithoutCompletingThem) {
  Node& other = scene().create("other");
  int completions = 0;
  tweens.moveLocal(node, {100, 0, 0}, 1.0f, {.onComplete = [&] { ++completions; }});
  tweens.scale(node, 2.0f, 1.0f);
  tweens.moveLocal(other, {100, 0, 0}, 1.0f, {.onComplete = [&] { ++completions; }});
  EXPECT_EQ(tweens.runningFor(node), 2u);
  tweens.kill(node);
  backend.advance(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(node.localPosition, (Vec3{}));
  EXPECT_EQ(other.localPosition, (Vec3{100, 0, 0}));
}

TEST_F(TweenTest, ACompletionMayDestroyItsNodeAndStartAnotherTween) {
  // The floating point text: rise, then destroy itself.
  NodeRef text = node.ref();
  Node& next = scene().create("next");
  tweens.moveLocalY(node, 100, 1.5f, {.ease = Ease::Linear, .onComplete = [&, text] {
                                        if (text) text->destroy();
                                        tweens.moveLocal(next, {5, 0, 0}, 0);
                                      }});
  backend.advance(1.5);
  EXPECT_FALSE(text);
  backend.frames(1);
  EXPECT_EQ(next.localPosition, (Vec3{5, 0, 0}));
}
