/*
 * Starts tweens on scene nodes, moves the headless backend's clock and compares node values at
 * chosen moments with values worked out by hand. The first tests cover the ready-made position,
 * scale and rotation tweens: timing, delay, replacement, stopping, and nodes or callback owners
 * that go away. The later ones cover value tweens and motions composed of steps. The fixtures
 * build on TweenTest, whose shared counter shows whether a completion ran, and how often. Frames
 * last 1/60 s unless a test changes that, so checks made in mid-flight allow a small tolerance.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "engine_fixture.h"

class TweenTest : public EngineTest {
 protected:
  Node& node = scene().createRoot("card");
  Tweens& tweens = engine.tweens();
  int completions = 0;
  // A completion with no screen object behind it: it only counts.
  Callback<> counted() {
    // The callback points at the fixture itself, which lives until the test is over, so it needs
    // no owner to watch.
    return Callback<>::unowned([this] { ++completions; });
  }
};

// Takes a completion from a screen object that may be destroyed first.
struct Hub : Behaviour {
  int completed = 0;
  void OnCompleteDealtCard() { ++completed; }
};

TEST_F(TweenTest, ALinearMoveIsHalfWayAtHalfTimeAndExactlyThereAtTheEnd) {
  node.localPosition = {0, 0, 0};
  const TweenHandle move = tweens.moveLocal(node, {100, 200, 0}, 1.0f, {.onComplete = counted()});
  backend.advance(0.5);
  EXPECT_NEAR(node.localPosition.x, 50, 1e-3);
  EXPECT_NEAR(node.localPosition.y, 100, 1e-3);
  EXPECT_EQ(completions, 0);
  backend.advance(0.5);
  // Compared exactly, unlike the half-way check: the last step has to put the target itself on the
  // node, not a sum of rounded steps.
  EXPECT_EQ(node.localPosition, (Vec3{100, 200, 0}));
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(move.completed());
  EXPECT_FALSE(move.running());
  backend.advance(1);
  // A further second shows that a finished tween does not complete again.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.running(), 0u);
}

TEST_F(TweenTest, ATweenThatNamesNoEasingIsLinearAndEaseOutIsThereForTheAsking) {
  tweens.scale(node, 0.0f, 1.0f);
  Node& other = scene().createRoot("other");
  tweens.scale(other, 0.0f, 1.0f, {.ease = Ease::OutQuad});
  backend.advance(0.5);
  EXPECT_NEAR(node.localScale.x, 0.5f, 1e-3);
  EXPECT_NEAR(other.localScale.x, 0.25f, 1e-3);  // 1 - (1 - (1 - 0.5)^2)
}

TEST_F(TweenTest, ADelayedTweenStartsFromWhereTheNodeIsWhenTheDelayEnds) {
  Node& strip = scene().createRoot("strip");
  strip.localPosition.y = 150;
  // The notification's slide in, then its slide out after a second.
  tweens.moveLocalY(strip, 0, 0.2f, {.onComplete = Callback<>::tied(strip, [&] {
                                       // Counted from the start, the slide in ends at 0.2 s and
                                       // the delay holds y at 0 until 1.2 s. At 1.3 s half of the
                                       // 150 is covered, and at 1.4 s all of it.
                                       tweens.moveLocalY(strip, 150, 0.2f, {.delay = 1.0f});
                                     })});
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
  // Progress taken as elapsed time over duration would divide by zero here, and a NaN written to
  // the position would spread to whatever is computed from it.
  tweens.move(node, {10, 20, 0}, 0, {.onComplete = counted()});
  backend.frames(1);
  EXPECT_EQ(node.worldPosition(), (Vec3{10, 20, 0}));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(std::isnan(node.localPosition.x));
}

TEST_F(TweenTest, AWorldMoveEndsAtTheWorldTargetUnderAMovedParent) {
  Node& parent = scene().createRoot("pile");
  parent.localPosition = {600, 300, 0};
  parent.localScale = {2, 2, 1};
  Node& flying = parent.addChild("flying");
  // The target is in world space, so the local position has to end at ((100 - 600) / 2, (100 -
  // 300) / 2) = (-250, -100) to undo the parent's offset and scale.
  tweens.move(flying, {100, 100, 0}, 0.2f);
  backend.advance(0.2);
  EXPECT_NEAR(flying.worldPosition().x, 100, 1e-3);
  EXPECT_NEAR(flying.worldPosition().y, 100, 1e-3);
}

struct TurnCase {
  // Degrees about z. halfway is the raw angle expected at half time, and it may lie outside 0 to
  // 360.
  float from, to, halfway;
};

class ShortestTurnTest : public TweenTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(ShortestTurnTest, ARotationTurnsTheShortestWayAndEndsOnTheTarget) {
  const TurnCase& turn = GetParam();
  node.localEuler = {0, 0, turn.from};
  tweens.rotate(node, {0, 0, turn.to}, 1.0f);
  backend.advance(0.5);
  EXPECT_NEAR(node.localEuler.z, turn.halfway, 1e-2);
  backend.advance(0.5);
  // The path may run towards another number for the same direction: from 350 to 10 it climbs
  // through 360 towards 370. The end must still read exactly 10.
  EXPECT_EQ(node.localEuler.z, turn.to);
}

// The difference is brought to within half a turn. From 10 to 350 it is 340, taken as -20, so half
// way is 0. From 720 to 90 it is -630, which is 90 after adding two turns, so half way is 765. An
// exact half turn keeps its sign: 180 to 0 goes down, 0 to 180 goes up.
INSTANTIATE_TEST_SUITE_P(Angles, ShortestTurnTest,
                         ::testing::Values(TurnCase{180, 0, 90}, TurnCase{350, 10, 360},
                                           TurnCase{10, 350, 0}, TurnCase{0, 180, 90},
                                           TurnCase{-170, 170, -180}, TurnCase{720, 90, 765}));

TEST_F(TweenTest, ATweenOfADestroyedNodeEndsQuietly) {
  tweens.moveLocal(node, {100, 0, 0}, 1.0f, {.onComplete = counted()});
  backend.advance(0.5);
  node.destroy();
  backend.advance(1);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.running(), 0u);
}

TEST_F(TweenTest, KillEndsOnlyThatNodesTweensWithoutCompletingThem) {
  Node& other = scene().createRoot("other");
  tweens.moveLocal(node, {100, 0, 0}, 1.0f, {.onComplete = counted()});
  tweens.scale(node, 2.0f, 1.0f);
  tweens.moveLocal(other, {100, 0, 0}, 1.0f, {.onComplete = counted()});
  EXPECT_EQ(tweens.runningFor(node), 2u);
  // Killed before any frame has run, so the node must still be at the origin. The single
  // completion counted below is the one of the other node.
  tweens.kill(node);
  backend.advance(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(node.localPosition, (Vec3{}));
  EXPECT_EQ(other.localPosition, (Vec3{100, 0, 0}));
}

TEST_F(TweenTest, ACompletionMayDestroyItsNodeAndStartAnotherTween) {
  // The floating point text: rise, then destroy itself.
  NodeRef text = node.ref();
  Node& next = scene().createRoot("next");
  // The callback destroys the very node it is tied to and then goes on to start a tween, so
  // neither the running callback nor the stepping of tweens may depend on that node afterwards.
  // The reference is captured by copy and turns false once the node is gone.
  tweens.moveLocalY(node, 100, 1.5f, {.onComplete = Callback<>::tied(node, [&, text] {
                                        if (text) text->destroy();
                                        tweens.moveLocal(next, {5, 0, 0}, 0);
                                      })});
  backend.advance(1.5);
  EXPECT_FALSE(text);
  // The tween started inside the completion has zero duration, so one more frame is enough to
  // finish it.
  backend.frames(1);
  EXPECT_EQ(next.localPosition, (Vec3{5, 0, 0}));
}

// Which tween replaces which: the three position tweens are one property.
struct ReplaceCase {
  const char* name;
  // Just the first tween gets the counting callback; the second has none, so the count tells about
  // the first alone.
  TweenHandle (*first)(Tweens&, Node&, Callback<>);
  TweenHandle (*second)(Tweens&, Node&);
  // True when both tweens drive the same property; false means that they run side by side.
  bool replaces;
};

TweenHandle moveWorld(Tweens& t, Node& n, Callback<> done) {
  return t.move(n, {100, 0, 0}, 1, {.onComplete = done});
}
TweenHandle moveLocal(Tweens& t, Node& n, Callback<> done) {
  return t.moveLocal(n, {100, 0, 0}, 1, {.onComplete = done});
}
TweenHandle scaleUp(Tweens& t, Node& n, Callback<> done) {
  return t.scale(n, 2.0f, 1, {.onComplete = done});
}
TweenHandle turn(Tweens& t, Node& n, Callback<> done) {
  return t.rotate(n, {0, 0, 90}, 1, {.onComplete = done});
}
TweenHandle thenMoveLocal(Tweens& t, Node& n) { return t.moveLocal(n, {-50, 0, 0}, 1); }
TweenHandle thenMoveLocalY(Tweens& t, Node& n) { return t.moveLocalY(n, 50, 1); }
TweenHandle thenMoveWorld(Tweens& t, Node& n) { return t.move(n, {-50, 0, 0}, 1); }
TweenHandle thenScale(Tweens& t, Node& n) { return t.scale(n, 0.5f, 1); }
TweenHandle thenTurn(Tweens& t, Node& n) { return t.rotate(n, {0, 0, -90}, 1); }

class TweenReplaceTest : public TweenTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(TweenReplaceTest, ASecondTweenOfTheSamePropertyReplacesTheFirstWhichNeverCompletes) {
  const ReplaceCase& c = GetParam();
  const TweenHandle first = c.first(tweens, node, counted());
  backend.advance(0.5);
  const TweenHandle second = c.second(tweens, node);
  EXPECT_EQ(first.running(), !c.replaces);
  // Now 2 s in: the first tween would have ended at 1 s, and the second, started at 0.5 s, ends at
  // 1.5 s. Both had time to finish, so a missing completion means the first was replaced.
  backend.advance(1.5);
  EXPECT_EQ(completions, c.replaces ? 0 : 1);
  EXPECT_EQ(first.completed(), !c.replaces);
  EXPECT_TRUE(second.completed());
}

// moveLocalY also replaces a whole moveLocal, though it names a single axis. Tweens of different
// properties leave each other alone, and then the first one completes as well.
INSTANTIATE_TEST_SUITE_P(
    Properties, TweenReplaceTest,
    ::testing::Values(ReplaceCase{"LocalByLocal", moveLocal, thenMoveLocal, true},
                      ReplaceCase{"LocalByLocalY", moveLocal, thenMoveLocalY, true},
                      ReplaceCase{"WorldByLocal", moveWorld, thenMoveLocal, true},
                      ReplaceCase{"LocalByWorld", moveLocal, thenMoveWorld, true},
                      ReplaceCase{"ScaleByScale", scaleUp, thenScale, true},
                      ReplaceCase{"TurnByTurn", turn, thenTurn, true},
                      ReplaceCase{"MoveThenScale", moveLocal, thenScale, false},
                      ReplaceCase{"ScaleThenTurn", scaleUp, thenTurn, false},
                      ReplaceCase{"TurnThenMove", turn, thenMoveLocalY, false}),
    [](const ::testing::TestParamInfo<ReplaceCase>& info) { return info.param.name; });

TEST_F(TweenTest, AReplacedTweenLeavesTheNodeWhereItWasAndTheNewOneStartsThere) {
  // The message box asked for again while it shrinks: the pop-in wins from where it is.
  node.localScale = {1, 1, 1};
  tweens.scale(node, 0.0f, 0.3f, {.onComplete = counted()});
  backend.frames(9);  // 0.15 s: half way
  EXPECT_NEAR(node.localScale.x, 0.5f, 1e-3);
  // Set by hand after the shrink began. The new tween must read its start from the node at this
  // point, and the old one must stop writing, or it would pull the scale back to its own course.
  node.localScale = {0, 0, 0};
  tweens.scale(node, 1.0f, 0.3f);
  backend.advance(0.3);
  EXPECT_EQ(node.localScale, (Vec3{1, 1, 1}));
  EXPECT_EQ(completions, 0) << "the shrink's completion (hiding the box) never runs";
}

TEST_F(TweenTest, AHandleStopsItsOwnTweenOnlyWithoutItsCompletion) {
  const TweenHandle move = tweens.moveLocal(node, {100, 0, 0}, 1.0f, {.onComplete = counted()});
  const TweenHandle grow = tweens.scale(node, 2.0f, 1.0f, {.onComplete = counted()});
  backend.advance(0.5);
  move.stop();
  move.stop();  // twice is harmless
  EXPECT_FALSE(move.running());
  backend.advance(1);
  // Stopping neither jumps to the target nor returns to the start: x stays at the 50 reached after
  // half a second.
  EXPECT_NEAR(node.localPosition.x, 50, 1e-3) << "stopped where it was";
  EXPECT_EQ(node.localScale, (Vec3{2, 2, 2}));
  // The one completion belongs to the scale tween, which shares the node but not the handle.
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(move.completed());
  EXPECT_TRUE(grow.completed());
  // A handle that was not given a tween accepts the same calls and reports that nothing is
  // running.
  TweenHandle none;
  none.stop();
  EXPECT_FALSE(none.running());
}

TEST_F(TweenTest, ACompletionBoundToADestroyedObjectCallsNothing) {
  // A deal flight whose hub went away before the card landed.
  Node& hubNode = scene().createRoot("hub");
  Hub& hub = hubNode.add<Hub>();
  // Two ways to bind a completion: to a member function, and as a lambda tied to the hub. The
  // lambda holds the hub by reference, so running it after hubNode.destroy() would write to a dead
  // object; the tie has to prevent that.
  tweens.move(node, {100, 0, 0}, 0.2f, {.onComplete = Callback<>(hub, &Hub::OnCompleteDealtCard)});
  tweens.scale(node, 2.0f, 0.2f,
               {.onComplete = Callback<>::tied(hub, [&hub] { ++hub.completed; })});
  hubNode.destroy();
  backend.advance(0.5);
  EXPECT_EQ(node.worldPosition(), (Vec3{100, 0, 0})) << "the flight itself goes on";
  EXPECT_EQ(tweens.running(), 0u);
}

TEST_F(TweenTest, TweensRunOnInactiveNodes) {
  // A panel hidden mid-slide is where its slide ends when it is shown again.
  tweens.moveLocalY(node, 150, 0.2f, {.onComplete = counted()});
  // Hiding a node does not pause its tweens by default; the onlyWhileActive option, tested at the
  // end, changes that.
  node.setActive(false);
  backend.advance(0.2);
  EXPECT_EQ(node.localPosition.y, 150);
  EXPECT_EQ(completions, 1);
}

// Tweens over any setter, and motions put together from steps.
class MotionTest : public TweenTest {
 protected:
  std::vector<std::string> calls;
  Motion::Apply recordTo(float& value) {
    // The setter keeps a reference, so the float passed in must outlive the last frame that can
    // still step the tween.
    return [&value](float v) { value = v; };
  }
  Motion called(std::string name) {
    // Appends its name when the step is reached, which lets a test read the order of the steps
    // from `calls`.
    return Motion::call([this, name = std::move(name)] { calls.push_back(name); });
  }
};

TEST_F(MotionTest, AValueTweenDrivesAnySetterAndLandsExactlyOnItsTarget) {
  float alpha = -1;
  const TweenHandle fade =
      tweens.value(node, 1, 0.3f, 0.5f, recordTo(alpha), {.onComplete = counted()});
  backend.advance(0.25);
  // Half way from 1 to 0.3 is 1 - 0.7 * 0.5 = 0.65. The initial -1 lies outside that range, so it
  // cannot pass for a written value.
  EXPECT_NEAR(alpha, 0.65f, 0.02f);
  backend.advance(0.25);
  EXPECT_EQ(alpha, 0.3f);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(fade.completed());
}

TEST_F(MotionTest, ASequenceRunsItsStepsInTurnAndAParallelOneTogether) {
  float a = 0;
  float b = 0;
  float c = 0;
  // The delay ends at 0.5 s. The parallel step then runs until 1.5 s, though b is done at 1.0 s.
  // "middle" and the start of c follow at 1.5 s, and "end" comes at 2.5 s. The checks below fall
  // at 0.25, 1.0, 1.5 and 2.6 s.
  tweens.play(
      node,
      Motion::sequence({called("start"), Motion::delay(0.5f),
                        Motion::parallel({Motion::value(0, 10, 1, recordTo(a)),
                                          Motion::value(0, 20, 0.5f, recordTo(b))}),
                        called("middle"), Motion::value(0, 30, 1, recordTo(c)), called("end")}),
      {.onComplete = counted()});
  backend.advance(0.25);
  EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
  EXPECT_EQ(a, 0);  // not reached yet: never applied
  backend.advance(0.75);
  EXPECT_NEAR(a, 5, 0.2f);
  EXPECT_EQ(b, 20) << "the shorter branch lands on its end and waits";
  backend.advance(0.5);
  EXPECT_EQ(a, 10);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "middle"}));
  // c climbs by 30 a second, or 0.5 a frame, so the tolerance allows for about two frames.
  EXPECT_NEAR(c, 0, 1) << "the step after the parallel one starts when its longest branch ends";
  backend.advance(1.1);
  EXPECT_EQ(c, 30);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "middle", "end"}));
  EXPECT_EQ(completions, 1);
}

TEST_F(MotionTest, ARepeatStartsEachPassAfreshAndAPassSkippedInOneFrameStillLandsOnItsEnd) {
  float x = 0;
  int ends = 0;
  tweens.play(
      node,
      Motion::sequence({Motion::value(0, 100, 1, recordTo(x)), Motion::call([&ends] { ++ends; })})
          .repeat(3),
      {.onComplete = counted()});
  backend.advance(1.5);
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(x, 50, 2);
  backend.frameDuration = 1.2f;  // one frame over the rest of this pass and into the next
  // The single frame goes from 1.5 s to 2.7 s. It must finish the second pass, including its call,
  // and carry the remaining 0.7 s into the third, which puts x at 70. Dropping the remainder would
  // leave x near 0.
  backend.advance(1.2);
  EXPECT_EQ(ends, 2);
  EXPECT_NEAR(x, 70, 2);
  backend.frameDuration = 1.0f / 60.0f;
  backend.advance(1);
  EXPECT_EQ(ends, 3);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(completions, 1);
}

TEST_F(MotionTest, AForeverRepeatRunsUntilItsNodeGoesAndNeverTouchesItAfterwards) {
  Node& light = scene().createRoot("light");
  int passes = 0;
  float scale = 0;
  tweens.play(light, Motion::sequence({Motion::call([&passes] { ++passes; }),
                                       Motion::value(1, 2, 0.5f, recordTo(scale))})
                         .repeat());
  backend.advance(2.6);
  // Passes begin at 0, 0.5, 1, 1.5, 2 and 2.5 s, which makes six within 2.6 s.
  EXPECT_EQ(passes, 6);
  light.destroy();
  backend.advance(0.1);
  // Read shortly after the destruction rather than at once, so what is checked is that nothing is
  // written from here on.
  const float left = scale;
  backend.advance(1);
  EXPECT_EQ(scale, left);
  EXPECT_EQ(passes, 6);
  EXPECT_EQ(tweens.running(), 0u);
}

TEST_F(MotionTest, KillStopsAnyTweenOfTheNodeAndAMotionThatTakesNoTimeIsPlayedOnce) {
  float x = 0;
  tweens.play(node, Motion::value(0, 100, 1, recordTo(x)).repeat(), {.onComplete = counted()});
  int once = 0;
  // Repeating a motion of zero length without end would spin forever inside one frame, as no time
  // is ever used up; it has to be played once instead.
  tweens.play(node, Motion::call([&once] { ++once; }).repeat());
  backend.advance(0.5);
  tweens.kill(node);
  const float killedAt = x;
  backend.advance(1);
  EXPECT_EQ(x, killedAt);
  EXPECT_EQ(once, 1);
  // The endless value tween was killed, and a killed tween does not run its completion.
  EXPECT_EQ(completions, 0);
}

TEST_F(MotionTest, AnOnlyWhileActiveTweenHoldsWhileItsNodeIsHidden) {
  float left = 10;
  tweens.value(node, 10, 0, 10, recordTo(left), {.onlyWhileActive = true});
  backend.advance(2);
  node.setActive(false);
  backend.advance(3);
  // The value falls by 1 a second, so it is 8 when the node is hidden and must still be 8 three
  // seconds later; a tween that ran on would show 5.
  EXPECT_NEAR(left, 8, 0.05f);
  node.setActive(true);
  backend.advance(1);
  // It resumes from where it was held, without catching up on the hidden time: one more second
  // takes 8 to 7.
  EXPECT_NEAR(left, 7, 0.05f);
}
