/*
 * Pins the order in which the engine calls a behaviour's hooks, from creation and activation
 * through frames to deactivation, destruction and quit. Tests built on Probe hand it the fixture's
 * journal, where it leaves entries of the form "node.hook"; the test then changes the scene, lets
 * the backend run frames and compares what take() returns. A bare take() drops the entries of the
 * setup, so the next expectation covers only the step under test. The other tests use small local
 * behaviours that record a value, throw, quit or call back into the engine.
 */
#include <gmock/gmock.h>

#include "base/log.h"
#include "engine_fixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifecycleTest : public EngineTest {
 protected:
  // Swapping empties the journal in place, so probes that were given this same vector go on
  // writing to it and the next call returns only newer entries.
  std::vector<std::string> take() {
    std::vector<std::string> taken;
    taken.swap(journal);
    return taken;
  }
};

TEST_F(LifecycleTest, ABehaviourAddedToAnActiveNodeIsCreatedThenActivatedAtOnce) {
  scene().createRoot("a").add<Probe>(journal);
  EXPECT_THAT(take(), ElementsAre("a.created", "a.activated"));
}

TEST_F(LifecycleTest, TheFirstFrameHookRunsOnceBeforeTheFirstFrameHook) {
  Probe& probe = scene().createRoot("a").add<Probe>(journal);
  take();
  backend.frames(2);
  EXPECT_THAT(take(), ElementsAre("a.firstFrame", "a.frame", "a.frame"));
  EXPECT_EQ(probe.frames, 2);
}

TEST_F(LifecycleTest, AllFirstFrameHooksOfAFrameRunBeforeItsFrameHooks) {
  scene().createRoot("a").add<Probe>(journal);
  scene().createRoot("b").add<Probe>(journal);
  take();
  // One frame is enough to tell the two orders apart: running each node to its end would give
  // a.firstFrame, a.frame, b.firstFrame, b.frame.
  backend.frames(1);
  EXPECT_THAT(take(), ElementsAre("a.firstFrame", "b.firstFrame", "a.frame", "b.frame"));
}

TEST_F(LifecycleTest, ABehaviourOnAnInactiveNodeWaitsForItsFirstActivation) {
  Node& node = scene().createRoot("a");
  node.setActive(false);
  node.add<Probe>(journal);
  // Even onCreated is held back while the node is inactive, so this frame leaves no entry at all.
  backend.frames(1);
  EXPECT_THAT(take(), IsEmpty());
  node.setActive(true);
  backend.frames(1);
  EXPECT_THAT(take(), ElementsAre("a.created", "a.activated", "a.firstFrame", "a.frame"));
}

TEST_F(LifecycleTest, DeactivatingAnAncestorDeactivatesTheSubtreeAndStopsItsFrames) {
  Node& parent = scene().createRoot("p");
  Node& child = parent.addChild("c");
  child.add<Probe>(journal);
  backend.frames(1);
  take();

  parent.setActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  // The one entry comes from setActive itself; these three frames add nothing, because the child
  // is inactive through its parent although its own flag is still set.
  backend.frames(3);
  EXPECT_THAT(take(), ElementsAre("c.deactivated"));

  parent.setActive(true);
  // The first-frame hook already ran before the parent was switched off, so coming back gives only
  // c.activated and c.frame.
  backend.frames(1);
  EXPECT_THAT(take(), ElementsAre("c.activated", "c.frame"));
}

TEST_F(LifecycleTest, DeactivatingAChildUnderAnInactiveParentSendsNothing) {
  Node& parent = scene().createRoot("p");
  Node& child = parent.addChild("c");
  child.add<Probe>(journal);
  parent.setActive(false);
  take();
  // The child is already inactive through its parent, so clearing its own flag changes nothing it
  // could be told about. That flag then keeps it inactive when the parent comes back.
  child.setActive(false);
  parent.setActive(true);
  EXPECT_THAT(take(), IsEmpty());
}

TEST_F(LifecycleTest, DestructionHappensAtTheEndOfTheFrameForTheWholeSubtree) {
  Node& parent = scene().createRoot("p");
  parent.add<Probe>(journal);
  parent.addChild("c").add<Probe>(journal);
  backend.frames(1);
  take();

  NodeRef ref = parent.ref();
  parent.destroy();
  EXPECT_TRUE(ref) << "still there until the frame ends";
  // A node marked for destruction still gets this frame's hook. At the end of the frame the whole
  // subtree is deactivated, parent first, and only then destroyed in the same order.
  backend.frames(1);
  EXPECT_THAT(take(), ElementsAre("p.frame", "c.frame", "p.deactivated", "c.deactivated",
                                  "p.destroyed", "c.destroyed"));
  EXPECT_FALSE(ref);
  EXPECT_EQ(scene().roots().size(), 1u) << "the canvas alone";
}

TEST_F(LifecycleTest, AnInactiveBehaviourIsDestroyedWithoutBeingDeactivatedAgain) {
  Node& node = scene().createRoot("a");
  node.add<Probe>(journal);
  node.setActive(false);
  // Drops the deactivation already sent by setActive(false); a second one during destruction would
  // show up below.
  take();
  node.destroy();
  backend.frames(1);
  EXPECT_THAT(take(), ElementsAre("a.destroyed"));
}

TEST_F(LifecycleTest, ABehaviourNeverCreatedIsNotDestroyedEither) {
  Node& node = scene().createRoot("a");
  node.setActive(false);
  // Added to an inactive node, the probe never gets onCreated, and a behaviour that was not
  // created gets no destruction hook to match.
  node.add<Probe>(journal);
  node.destroy();
  backend.frames(1);
  EXPECT_THAT(take(), IsEmpty());
}

TEST_F(LifecycleTest, QuitReachesEveryCreatedBehaviourOnce) {
  scene().createRoot("a").add<Probe>(journal);
  Node& b = scene().createRoot("b");
  b.add<Probe>(journal);
  b.setActive(false);
  take();
  engine.notifyQuit();
  // The second call must add nothing. The inactive b is still told, since what counts is having
  // been created, not being active.
  engine.notifyQuit();
  EXPECT_THAT(take(), ElementsAre("a.quit", "b.quit"));
}

TEST_F(LifecycleTest, RunSendsQuitWhenAQuitEventArrives) {
  scene().createRoot("a").add<Probe>(journal);
  take();
  InputEvent quit;
  quit.type = InputEvent::Type::Quit;
  backend.queue(quit);
  // The queued quit does not cut the frame short: its first-frame and frame hooks run before the
  // quit hook, and then run() returns.
  engine.run();
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_THAT(take(), ElementsAre("a.firstFrame", "a.frame", "a.quit"));
}

TEST_F(LifecycleTest, ABuildCreatesItsBehavioursOnlyOnceItIsDone) {
  struct Configured : Behaviour {
    int value = 0;
    // Starts at -1 so that a hook that never ran (-1), one that ran inside add (0) and one that
    // ran after the builder (7) can be told apart.
    int seenOnCreation = -1;
    void onCreated() override { seenOnCreation = value; }
  };
  engine.prefabs().add("GUI/Thing", [](Node& root) {
    auto& configured = root.add<Configured>();
    configured.value = 7;  // set after add, as builders do
  });
  auto* made = engine.prefabs().build<Configured>("GUI/Thing", nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->seenOnCreation, 7);
}

TEST_F(LifecycleTest, KeysReachActiveBehaviours) {
  scene().createRoot("a").add<Probe>(journal);
  Node& off = scene().createRoot("off");
  off.add<Probe>(journal);
  off.setActive(false);
  backend.frames(1);
  take();
  // pressKey runs a frame of its own, as the a.frame entry shows, and the key arrives before that
  // frame's hook. The inactive node gets neither.
  backend.pressKey(Key::Escape);
  EXPECT_THAT(take(),
              ElementsAre("a.key" + std::to_string(static_cast<int>(Key::Escape)), "a.frame"));
}

// What a frame does, in order, seen from one behaviour that touches every phase.
class PhaseProbe : public Behaviour {
 public:
  std::vector<std::string> seen;
  Node* tweened = nullptr;

 protected:
  void onFrame(float) override {
    // Only the first frame starts the work, so each phase is recorded once however many frames
    // follow.
    if (frame_++ != 0) return;
    seen.push_back("frame");
    start(timed());
    start(atEnd());
    // With a duration of 0 the tween completes in the frame that started it, after the frame hook
    // and before the gui phase.
    tweens().moveLocal(*tweened, {1, 0, 0}, 0,
                       {.onComplete = Callback<>(*this, &PhaseProbe::onTweenDone)});
  }
  void onGui(Gui&) override {
    if (guiSeen_++ == 0) seen.push_back("gui");
  }

 private:
  void onTweenDone() { seen.push_back("tween"); }
  Sequence timed() {
    co_await wait(0);
    seen.push_back("timed");
  }
  Sequence atEnd() {
    co_await endOfFrame();
    seen.push_back("endOfFrame");
  }
  int frame_ = 0;
  int guiSeen_ = 0;
};

TEST_F(LifecycleTest, AFrameRunsItsPhasesInTheDocumentedOrder) {
  Node& node = scene().createRoot("a");
  PhaseProbe& probe = node.add<PhaseProbe>();
  // Must be set before the first frame, because onFrame dereferences it.
  probe.tweened = &scene().createRoot("t");
  backend.frames(1);
  // wait(0) resumes in the next frame only; the rest all happen in the first one.
  EXPECT_THAT(probe.seen, ElementsAre("frame", "tween", "gui", "endOfFrame"));
  backend.frames(1);
  EXPECT_THAT(probe.seen, ElementsAre("frame", "tween", "gui", "endOfFrame", "timed"));
}

TEST_F(LifecycleTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
  struct Failing : Behaviour {
    void onFrame(float) override { throw std::runtime_error("broken"); }
  };
  logging::Capture log;
  scene().createRoot("bad").add<Failing>();
  Probe& after = scene().createRoot("good").add<Probe>(journal);
  backend.frames(2);
  // "bad" was created first and throws first, yet "good" gets both its frames. The failing
  // behaviour is not switched off either: it is called, and logged, once per frame.
  EXPECT_EQ(after.frames, 2);
  EXPECT_EQ(log.count("onFrame of \"bad\" failed: broken"), 2);
}

TEST_F(LifecycleTest, RunPacesFramesOnTheBackendsClock) {
  struct QuitLater : Behaviour {
    void onFrame(float) override {
      // Frame 1 adds no time and each later one adds 1/60 s, so the clock reaches 1.0 after 60
      // steps, in frame 61.
      if (engine().time() >= 1.0) engine().quit();
    }
  };
  scene().createRoot("a").add<QuitLater>();
  engine.run();
  EXPECT_EQ(engine.frameCount(), 61u) << "60 frames a second; the first one has no time";
  EXPECT_NEAR(engine.deltaTime(), 1.0 / 60, 1e-6);
}

TEST_F(LifecycleTest, AFrameAskedForInsideAFrameIsRefused) {
  struct Reentrant : Behaviour {
    void onFrame(float) override { engine().frame(0.1f); }
  };
  logging::Capture log;
  scene().createRoot("a").add<Reentrant>();
  backend.frames(1);
  // The inner call returns without counting a frame, so the outer one is still frame 1.
  EXPECT_EQ(engine.frameCount(), 1u);
  EXPECT_TRUE(log.contains("A frame was asked for from inside frame 1"));
}
