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
    start(waitThenNote(0, "inner"));
    co_await wait(0);
    note("outer-done");
  }
  Sequence stopsItself() {
    co_await wait(0);
    stopAllSequences();
    note("runs-to-its-next-wait");
    co_await wait(0);
    note("never");
  }

 protected:
  void onFrame(float) override {
    if (onFrameStart) {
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

TEST_F(SequenceTest, ASequenceRunsAtOnceUpToItsFirstWait) {
  timeline.start(timeline.startsAnother());
  EXPECT_THAT(timeline.steps, ElementsAre("outer@0"));
  backend.frames(1);
  EXPECT_THAT(timeline.steps, ElementsAre("outer@0", "outer-done@1", "inner@1"));
}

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

TEST_F(SequenceTest, WaitsThatDoNotFallOnAFrameResumeOnTheFollowingFrame) {
  timeline.start(timeline.waitThenNote(0.03f, "deal"));  // 1.8 frames
  backend.frames(3);
  EXPECT_THAT(timeline.steps, ElementsAre("deal@2"));
}

TEST_F(SequenceTest, EveryEndOfFrameWaitOfAFrameResumesAfterItIsDrawnInThatFrame) {
  struct Checker : Behaviour {
    int presentsAtCheck = -1;
    int checks = 0;
    Sequence check() {
      co_await endOfFrame();
      ++checks;
      presentsAtCheck = dynamic_cast<HeadlessBackend&>(engine().backend()).presentCount();
    }
    void onFrame(float) override {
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
  int* destroyed;
  ~Witness() { ++*destroyed; }
};
class Holder : public Behaviour {
 public:
  explicit Holder(int& destroyed) : destroyed_(destroyed) {}
  bool resumed = false;
  Sequence hold() {
    Witness witness{&destroyed_};
    co_await wait(5);
    resumed = true;
  }

 private:
  int& destroyed_;
};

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
    HeadlessBackend otherBackend;
    Engine other(otherBackend);
    Holder& holder = other.scene().createRoot("holder").add<Holder>(framesFreed);
    holder.start(holder.hold());
  }
  EXPECT_EQ(framesFreed, 1);
}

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
