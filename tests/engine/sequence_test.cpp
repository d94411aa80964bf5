/*
 * Checks when coroutine sequences start, resume and end, by driving a headless engine frame by
 * frame. Behaviours defined here have member coroutines that append "what@frame" to a list; a test
 * starts them, moves time on with backend.frames or backend.advance at 60 frames a second, and
 * compares the list. The count is 0 before the first frame, so "@0" means the step ran inside the
 * call to start. Later tests end sequences through their starter, their object or the engine,
 * using a counting destructor to see that the coroutine's locals were destroyed. The last ones
 * await other sequences and tweens and read the bool that co_await gives back.
 */
#include <gmock/gmock.h>

#include "base/log.h"
#include "engine_fixture.h"

using ::testing::ElementsAre;

// Runs the sequences a test asks for and records the frame each step resumed in.
class Timeline : public Behaviour {
 public:
  std::vector<std::string> steps;

  void note(const std::string& what) {
    steps.push_back(what + "@" + std::to_string(engine().frameCount()));
  }

  // The text is taken by value so that the coroutine keeps its own copy; a reference to the
  // caller's temporary would dangle once the wait suspends. note() can take a reference because it
  // finishes before it returns.
  Sequence waitThenNote(float seconds, std::string what) {
    co_await wait(seconds);
    note(what);
  }
  Sequence endOfFrameThenNote(std::string what) {
    co_await endOfFrame();
    note(what);
  }
  Sequence nextFrameTwice() {
    co_await nextFrame();
    note("one");
    co_await nextFrame();
    note("two");
  }
  Sequence startsAnother() {
    note("outer");
    // The inner sequence runs up to its own wait before start returns, so it begins waiting ahead
    // of this one.
    start(waitThenNote(0, "inner"));
    co_await wait(0);
    note("outer-done");
  }
  Sequence stopsItself() {
    co_await wait(0);
    // Called from inside the running sequence, so this only marks the end: the next line still
    // runs, and the wait after it is never resumed.
    stopAllSequences();
    note("runs-to-its-next-wait");
    co_await wait(0);
    note("never");
  }

 protected:
  void onFrame(float) override {
    if (onFrameStart) {
      // Cleared before starting, so one setting of the flag gives one sequence, begun in the
      // middle of a frame.
      onFrameStart = false;
      start(endOfFrameThenNote("started-in-frame"));
    }
  }

 public:
  bool onFrameStart = false;
};

class SequenceTest : public EngineTest {
 protected:
  Timeline& timeline = scene().createRoot("timeline").add<Timeline>();
};

// "inner" began its wait first, yet "outer-done" comes first in frame 1: the expected order is
// that in which the sequences were started.
TEST_F(SequenceTest, ASequenceRunsAtOnceUpToItsFirstWait) {
  timeline.start(timeline.startsAnother());
  EXPECT_THAT(timeline.steps, ElementsAre("outer@0"));
  backend.frames(1);
  EXPECT_THAT(timeline.steps, ElementsAre("outer@0", "outer-done@1", "inner@1"));
}

// One frame has run, so both sequences start at count 1 and first resume in frame 2; the second
// nextFrame then takes until frame 3.
TEST_F(SequenceTest, WaitZeroAndNextFrameResumeInTheNextFrameNeverTheSameOne) {
  backend.frames(1);
  timeline.onFrameStart = false;
  timeline.start(timeline.waitThenNote(0, "zero"));
  timeline.start(timeline.nextFrameTwice());
  backend.frames(3);
  EXPECT_THAT(timeline.steps, ElementsAre("zero@2", "one@2", "two@3"));
}

TEST_F(SequenceTest, ATimedWaitResumesOnTheFirstFrameAtOrAfterItsTime) {
  timeline.start(timeline.waitThenNote(1.5f, "bot"));
  backend.advance(1.49);
  EXPECT_TRUE(timeline.steps.empty());
  backend.advance(0.02);
  // 1.5 s at 60 frames a second is frame 90 exactly.
  EXPECT_THAT(timeline.steps, ElementsAre("bot@90"));
  EXPECT_EQ(engine.sequences().runningFor(timeline), 0u);
}

// Frame 1 comes at about 0.017 s, too early for 0.03 s, and frame 2 at about 0.033 s is the first
// one late enough.
TEST_F(SequenceTest, WaitsThatDoNotFallOnAFrameResumeOnTheFollowingFrame) {
  timeline.start(timeline.waitThenNote(0.03f, "deal"));  // 1.8 frames
  backend.frames(3);
  EXPECT_THAT(timeline.steps, ElementsAre("deal@2"));
}

TEST_F(SequenceTest, EveryEndOfFrameWaitOfAFrameResumesAfterItIsDrawnInThatFrame) {
  struct Checker : Behaviour {
    // Starts at -1, a value no present count can have, so a check that never ran cannot pass for
    // one that did.
    int presentsAtCheck = -1;
    int checks = 0;
    Sequence check() {
      co_await endOfFrame();
      ++checks;
      presentsAtCheck = dynamic_cast<HeadlessBackend&>(engine().backend()).presentCount();
    }
    void onFrame(float) override {
      // The count already includes the current frame here, so this is the third frame. Two
      // sequences are started to show that the second wait is not put off to another frame.
      if (engine().frameCount() == 3) {
        start(check());
        start(check());
      }
    }
  };
  Checker& checker = scene().createRoot("hand").add<Checker>();
  backend.frames(3);
  EXPECT_EQ(checker.checks, 2);
  EXPECT_EQ(checker.presentsAtCheck, 3) << "after the third frame's drawing";
}

TEST_F(SequenceTest, AnEndOfFrameWaitBegunBetweenFramesResumesAtTheEndOfTheNextFrame) {
  backend.frames(1);
  timeline.start(timeline.endOfFrameThenNote("between"));
  timeline.onFrameStart = true;
  backend.frames(2);
  EXPECT_THAT(timeline.steps, ElementsAre("between@2", "started-in-frame@2"));
}

// Three seconds go past the longest wait, so "a" and "b" would both have been noted had they
// survived.
TEST_F(SequenceTest, StopAllEndsEverySequenceOfItsOwnerOnly) {
  Timeline& other = scene().createRoot("other").add<Timeline>();
  timeline.start(timeline.waitThenNote(1, "a"));
  timeline.start(timeline.waitThenNote(2, "b"));
  other.start(other.waitThenNote(1, "c"));
  EXPECT_EQ(engine.sequences().runningFor(timeline), 2u);
  timeline.stopAllSequences();
  backend.advance(3);
  EXPECT_TRUE(timeline.steps.empty());
  EXPECT_THAT(other.steps, ElementsAre("c@60"));
  EXPECT_EQ(engine.sequences().running(), 0u);
}

TEST_F(SequenceTest, ASequenceThatStopsItsOwnerRunsToItsNextWaitAndEnds) {
  timeline.start(timeline.stopsItself());
  backend.frames(3);
  EXPECT_THAT(timeline.steps, ElementsAre("runs-to-its-next-wait@1"));
}

// The sequence holds a local whose destruction shows the frame was freed.
struct Witness {
  // Points at the test's counter, which has to outlive the coroutine. A copied Witness would count
  // twice, so the sequences build theirs in place.
  int* destroyed;
  ~Witness() { ++*destroyed; }
};
class Holder : public Behaviour {
 public:
  explicit Holder(int& destroyed) : destroyed_(destroyed) {}
  bool resumed = false;
  // The witness lives across the wait and so is kept in the coroutine's frame; it is destroyed
  // either when the sequence finishes or when the suspended frame is freed.
  Sequence hold() {
    Witness witness{&destroyed_};
    co_await wait(5);
    resumed = true;
  }

 private:
  int& destroyed_;
};

// Destruction takes effect during the next frame, not inside destroy(), hence 0 and then 1. Only
// two frames of the five-second wait pass, so the count cannot come from a normal finish.
TEST_F(SequenceTest, DestroyingTheOwnerMidWaitEndsTheSequenceAndFreesItsFrame) {
  int framesFreed = 0;
  Node& node = scene().createRoot("holder");
  Holder& holder = node.add<Holder>(framesFreed);
  holder.start(holder.hold());
  backend.frames(1);
  node.destroy();
  EXPECT_EQ(framesFreed, 0);
  backend.frames(1);
  EXPECT_EQ(framesFreed, 1);
  EXPECT_EQ(engine.sequences().running(), 0u);
}

TEST_F(SequenceTest, DeactivatingTheOwnerEndsItsSequences) {
  int framesFreed = 0;
  Node& node = scene().createRoot("holder");
  Holder& holder = node.add<Holder>(framesFreed);
  holder.start(holder.hold());
  node.setActive(false);
  backend.frames(1);
  EXPECT_EQ(framesFreed, 1) << "the frame is freed at the end of the frame";
  // Waking the owner does not revive the sequence: six seconds would be enough for the old wait to
  // run out.
  node.setActive(true);
  backend.advance(6);
  EXPECT_FALSE(holder.resumed);
}

TEST_F(SequenceTest, AnInactiveOwnerRefusesANewSequence) {
  logging::Capture log;
  int framesFreed = 0;
  Node& node = scene().createRoot("holder");
  Holder& holder = node.add<Holder>(framesFreed);
  node.setActive(false);
  holder.start(holder.hold());
  EXPECT_EQ(engine.sequences().running(), 0u);
  EXPECT_TRUE(log.contains("\"holder\" is not active"));
}

TEST_F(SequenceTest, SequencesStillWaitingWhenTheEngineEndsAreFreed) {
  int framesFreed = 0;
  {
    // Declared before the engine and so destroyed after it; the engine still has its backend while
    // it shuts down.
    HeadlessBackend otherBackend;
    Engine other(otherBackend);
    Holder& holder = other.scene().createRoot("holder").add<Holder>(framesFreed);
    holder.start(holder.hold());
  }
  EXPECT_EQ(framesFreed, 1);
}

// The exception is thrown on resuming in frame 1. It must end in the log and not escape through
// backend.frames, and a second frame still runs.
TEST_F(SequenceTest, AFailingSequenceIsLoggedAndEnds) {
  struct Failing : Behaviour {
    Sequence fail() {
      co_await wait(0);
      throw std::runtime_error("no card");
    }
  };
  logging::Capture log;
  Failing& failing = scene().createRoot("bot").add<Failing>();
  failing.start(failing.fail());
  backend.frames(2);
  EXPECT_TRUE(log.contains("A sequence of \"bot\" stopped: no card"));
  EXPECT_EQ(engine.sequences().running(), 0u);
}

// A hub whose member sequences other behaviours start, as the controller starts a hub's flight.
class Flyer : public Behaviour {
 public:
  // Set by the test before a flight can land, since Flight dereferences it after its wait.
  std::vector<std::string>* steps = nullptr;
  int landed = 0;

  Sequence Flight(float seconds) {
    co_await wait(seconds);
    ++landed;  // touches this object: freed memory if the hub were gone
    steps->push_back(node().name + " landed@" + std::to_string(engine().frameCount()));
  }
};

class MemberSequenceTest : public SequenceTest {
 protected:
  Node& hubNode = scene().createRoot("hub");
  Flyer& hub = hubNode.add<Flyer>();
  void SetUp() override { hub.steps = &timeline.steps; }
};

// The sequence counts as the starter's, but its code uses the hub, so it has to end with the hub
// even though the starter lives on.
TEST_F(MemberSequenceTest, AMemberSequenceStartedByAnotherBehaviourEndsWhenItsObjectIsDestroyed) {
  timeline.start(hub.Flight(0.5f));
  EXPECT_EQ(engine.sequences().runningFor(timeline), 1u);
  hubNode.destroy();
  backend.advance(1);
  EXPECT_TRUE(timeline.steps.empty());
  EXPECT_EQ(engine.sequences().running(), 0u);
}

// The first second takes 60 frames, and the flight started then needs 30 more, hence 90. The
// single landing shows that neither the ended flight nor the refused one came back.
TEST_F(MemberSequenceTest, ItAlsoEndsWhenItsObjectIsDeactivatedAndIsRefusedWhileItIsInactive) {
  logging::Capture log;
  timeline.start(hub.Flight(0.5f));
  hubNode.setActive(false);
  backend.advance(1);
  EXPECT_TRUE(timeline.steps.empty());
  timeline.start(hub.Flight(0.5f));
  EXPECT_EQ(engine.sequences().running(), 0u);
  EXPECT_TRUE(
      log.contains("\"hub\" is not active, so a sequence of it cannot start on \"timeline\""));
  hubNode.setActive(true);
  timeline.start(hub.Flight(0.5f));
  backend.advance(0.5);
  EXPECT_THAT(timeline.steps, ElementsAre("hub landed@90"));
}

TEST_F(MemberSequenceTest, StoppingTheStartersSequencesEndsItToo) {
  timeline.start(hub.Flight(0.5f));
  timeline.stopAllSequences();
  backend.advance(1);
  EXPECT_EQ(hub.landed, 0);
}

// Sequences awaiting sequences and tweens, step by step.
class Reveal : public Behaviour {
 public:
  std::vector<std::string> steps;
  Node* group = nullptr;
  Flyer* hub = nullptr;
  // co_await gives true when the awaited work ran to its end and false when it was cut short.
  // childResult starts false so that a finished child must change it, tweenResult true so that a
  // stopped tween must.
  bool childResult = false, tweenResult = true;

  void note(const std::string& what) {
    steps.push_back(what + "@" + std::to_string(engine().frameCount()));
  }
  Sequence Child(float seconds) {
    note("child starts");
    co_await wait(seconds);
    note("child ends");
  }
  Sequence Quick() {
    note("quick");
    // Without a co_ keyword in its body this would be an ordinary function that returns nothing,
    // not a sequence.
    co_return;
  }
  Sequence FlightThenReveal() {
    childResult = co_await Child(0.5f);
    note("parent goes on");
    tweenResult = co_await tweens().moveLocal(*group, {100, 0, 0}, 0.5f);
    // Cast to int because std::to_string prints a float with six decimals.
    note("revealed at x=" + std::to_string(static_cast<int>(group->localPosition.x)));
  }
  Sequence QuickChild() {
    childResult = co_await Quick();
    note("after quick");
  }
  Sequence AwaitsHub() {
    childResult = co_await hub->Flight(1.0f);
    note("after hub");
  }
  Sequence AwaitsStoppedTween() {
    TweenHandle move = tweens().moveLocal(*group, {100, 0, 0}, 1.0f);
    move.stop();
    tweenResult = co_await move;  // ended already: goes on at once
    note("stopped at once");
    TweenHandle again = tweens().moveLocal(*group, {100, 0, 0}, 1.0f);
    tweens().scale(*group, 2.0f, 1.0f);  // another property: no effect on the move
    tweenResult = co_await again;
    note("replaced");
  }
};

class AwaitTest : public EngineTest {
 protected:
  Reveal& reveal = scene().createRoot("reveal").add<Reveal>();
  Node& group = scene().createRoot("group");
  void SetUp() override { reveal.group = &group; }
};

TEST_F(AwaitTest, AFlightThenARevealReadInOrderToTheFrame) {
  reveal.start(reveal.FlightThenReveal());
  EXPECT_THAT(reveal.steps, ElementsAre("child starts@0")) << "the child runs at once";
  backend.advance(1.0);
  // The child's wait ends in frame 30's sequence phase and the parent goes on in that phase;
  // the tween started there completes in frame 60's tween phase and the parent resumes after it.
  EXPECT_THAT(reveal.steps, ElementsAre("child starts@0", "child ends@30", "parent goes on@30",
                                        "revealed at x=100@60"));
  EXPECT_TRUE(reveal.childResult);
  EXPECT_TRUE(reveal.tweenResult);
  EXPECT_EQ(engine.sequences().running(), 0u);
}

TEST_F(AwaitTest, AChildThatEndsAtOnceLetsTheParentGoOnAtOnce) {
  reveal.start(reveal.QuickChild());
  EXPECT_THAT(reveal.steps, ElementsAre("quick@0", "after quick@0"));
  EXPECT_TRUE(reveal.childResult);
}

// The first await ends inside start, at frame 0. The second is cut short between frames 1 and 2 by
// a tween of y alone, which still replaces the whole move, and the sequence resumes in frame 2,
// not inside that call.
TEST_F(AwaitTest, AStoppedOrReplacedTweenResumesTheSequenceWithFalse) {
  reveal.start(reveal.AwaitsStoppedTween());
  EXPECT_THAT(reveal.steps, ElementsAre("stopped at once@0"));
  EXPECT_FALSE(reveal.tweenResult);
  backend.frames(1);
  engine.tweens().moveLocalY(group, 50, 1.0f);  // between frames: replaces the awaited move
  backend.frames(1);
  EXPECT_THAT(reveal.steps, ElementsAre("stopped at once@0", "replaced@2"));
  EXPECT_FALSE(reveal.tweenResult);
}

TEST_F(AwaitTest, AChildStoppedWithItsObjectResumesTheParentNextFrameWithFalse) {
  Node& hubNode = scene().createRoot("hub");
  Flyer& hub = hubNode.add<Flyer>();
  std::vector<std::string> hubSteps;
  hub.steps = &hubSteps;
  reveal.hub = &hub;
  // Set to true first, so the false expected below has to come from the await.
  reveal.childResult = true;
  reveal.start(reveal.AwaitsHub());
  backend.frames(10);
  hubNode.destroy();  // the hub's flight ends with it at the end of frame 11
  backend.frames(1);
  EXPECT_TRUE(reveal.steps.empty());
  backend.frames(1);
  EXPECT_THAT(reveal.steps, ElementsAre("after hub@12"));
  EXPECT_FALSE(reveal.childResult);
  EXPECT_TRUE(hubSteps.empty()) << "the flight never landed";
}

// An awaited child counts as a running sequence of the same owner, hence 2. Stopping frees the
// child's frame exactly once, and two seconds outlast its one-second wait.
TEST_F(AwaitTest, StoppingTheParentStopsTheChild) {
  int framesFreed = 0;
  struct Nested : Behaviour {
    int* freed = nullptr;
    bool childDone = false, parentDone = false;
    Sequence Inner() {
      Witness witness{freed};
      co_await wait(1);
      childDone = true;
    }
    Sequence Outer() {
      co_await Inner();
      parentDone = true;
    }
  };
  Nested& nested = scene().createRoot("nested").add<Nested>();
  nested.freed = &framesFreed;
  nested.start(nested.Outer());
  EXPECT_EQ(engine.sequences().runningFor(nested), 2u);
  nested.stopAllSequences();
  backend.advance(2);
  EXPECT_FALSE(nested.childDone);
  EXPECT_FALSE(nested.parentDone);
  EXPECT_EQ(framesFreed, 1);
  EXPECT_EQ(engine.sequences().running(), 0u);
}
