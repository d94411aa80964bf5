/*
 * Checks how the single instance of a manager type is registered, looked up and forgotten. Two
 * small types cover the two ways in: DialogManager empties the creation handler and is registered
 * by its first Instance() call, which searches the scene, while SoundPlayer keeps the handler and
 * is registered on creation. Init() runs with each registration, so the inits counter tells how
 * often that happened. Instance() logs a line when it has to give null; Find() only reports what
 * is registered. The fixture supplies an engine and captures the log, and the last test runs
 * without an engine.
 */
#include "shell/mono_singleton.h"

#include <gtest/gtest.h>

#include "base/log.h"
#include "engine/headless/headless_backend.h"

namespace {

// Replaces the base creation handler, as most managers do: registered by its first lookup.
class DialogManager : public MonoSingleton<DialogManager> {
 public:
  // This name is what the log lines call the manager, so the texts expected below depend on it.
  static constexpr std::string_view typeName() { return "DialogManager"; }
  int inits = 0;
  void Init() override { ++inits; }

 protected:
  // Left empty on purpose: without the base handler, creation registers nothing and Init() waits
  // for the first lookup.
  void onCreated() override {}
};

// Keeps the base creation handler: registered when it is created.
class SoundPlayer : public MonoSingleton<SoundPlayer> {
 public:
  static constexpr std::string_view typeName() { return "SoundPlayer"; }
  int inits = 0;
  void Init() override { ++inits; }
};

class MonoSingletonTest : public ::testing::Test {
 protected:
  // The backend must be declared before the engine, which is built on a reference to it and has to
  // be destroyed first.
  HeadlessBackend backend;
  Engine engine{backend};
  logging::Capture log;
};

}  // namespace

TEST_F(MonoSingletonTest, TheFirstLookupRegistersTheObjectInTheSceneAndInitsItOnce) {
  DialogManager& placed = engine.scene().createRoot("GameManager").add<DialogManager>();
  EXPECT_EQ(placed.inits, 0);
  EXPECT_EQ(DialogManager::Instance(), &placed);
  // The second lookup answers from the registration; inits staying at 1 shows that Init() did not
  // run again.
  EXPECT_EQ(DialogManager::Instance(), &placed);
  EXPECT_EQ(placed.inits, 1);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(MonoSingletonTest, ALookupWithNothingInTheSceneMakesNothingAndSaysWhichManagerIsMissing) {
  EXPECT_EQ(DialogManager::Instance(), nullptr);
  EXPECT_EQ(log.count("No instance of DialogManager: none is in the scene"), 1);
  EXPECT_EQ(log.lines()[0].level, logging::Level::Error);
  EXPECT_EQ(engine.scene().roots().size(), 1u) << "the canvas alone: nothing was made";
  // Placed later, the next lookup finds it.
  DialogManager& placed = engine.scene().createRoot("GameManager").add<DialogManager>();
  EXPECT_EQ(DialogManager::Instance(), &placed);
  EXPECT_EQ(placed.inits, 1);
}

TEST_F(MonoSingletonTest, OfTwoObjectsKeepingTheBaseHandlerTheFirstCreatedIsTheOne) {
  SoundPlayer& first = engine.scene().createRoot("SoundBase").add<SoundPlayer>();
  SoundPlayer& second = engine.scene().createRoot("SoundBase2").add<SoundPlayer>();
  EXPECT_EQ(first.inits, 1);
  // The second object's handler finds the place taken, so it neither replaces the first nor runs
  // Init().
  EXPECT_EQ(second.inits, 0);
  EXPECT_EQ(SoundPlayer::Instance(), &first);
  backend.frames(1);
  EXPECT_TRUE(second.node().activeInHierarchy()) << "the surplus one stays alive";
  EXPECT_EQ(SoundPlayer::Instance(), &first);
}

TEST_F(MonoSingletonTest, AnInactiveObjectIsNotFoundByTheLookup) {
  Node& hidden = engine.scene().createRoot("GameManager");
  hidden.add<DialogManager>();
  // Hidden before any lookup. The search passes over inactive objects, so the manager counts as
  // missing although it exists.
  hidden.setActive(false);
  EXPECT_EQ(DialogManager::Instance(), nullptr);
  EXPECT_EQ(log.count("No instance of DialogManager: none is in the scene"), 1);
}

TEST_F(MonoSingletonTest, QuittingClearsTheRegistration) {
  SoundPlayer& first = engine.scene().createRoot("SoundBase").add<SoundPlayer>();
  engine.notifyQuit();
  // Cleared: the next lookup has to find it in the scene again, and registers it anew.
  EXPECT_EQ(SoundPlayer::Instance(), &first);
  // Once on creation and once more on the lookup after the quit, so Init() has to bear running
  // twice on the same object.
  EXPECT_EQ(first.inits, 2);
}

TEST_F(MonoSingletonTest, ADestroyedInstanceIsNoLongerReturned) {
  SoundPlayer& first = engine.scene().createRoot("SoundBase").add<SoundPlayer>();
  first.node().destroy();
  backend.frames(1);
  // The registration must not outlive its object; the lookup falls back to the scene and finds
  // nothing there.
  EXPECT_EQ(SoundPlayer::Instance(), nullptr);
  EXPECT_EQ(log.count("No instance of SoundPlayer: none is in the scene"), 1);
  SoundPlayer& next = engine.scene().createRoot("SoundBase").add<SoundPlayer>();
  EXPECT_EQ(SoundPlayer::Instance(), &next);
  EXPECT_EQ(next.inits, 1) << "registered once by its creation handler, not again by the lookup";
}

TEST_F(MonoSingletonTest, FindGivesOnlyTheRegisteredInstanceAndNeverMakesOne) {
  EXPECT_EQ(DialogManager::Find(), nullptr);
  DialogManager& placed = engine.scene().createRoot("GameManager").add<DialogManager>();
  EXPECT_EQ(DialogManager::Find(), nullptr) << "registered by its first lookup, not before";
  EXPECT_EQ(DialogManager::Instance(), &placed);
  EXPECT_EQ(DialogManager::Find(), &placed);
  EXPECT_EQ(placed.inits, 1);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(MonoSingletonTest, AfterTheQuitNoticeALookupMakesNoTemporaryInstance) {
  // A screen unregistering from a manager while the application shuts down.
  struct Unregisters : Behaviour {
    // Looks the manager up from a destruction handler, the moment when making a new object would
    // leave it behind in a closing scene.
    void onDestroyed() override { DialogManager::Instance(); }
  };
  Unregisters& screen = engine.scene().canvas().addChild("Start").add<Unregisters>();
  engine.notifyQuit();
  EXPECT_EQ(DialogManager::Instance(), nullptr);
  // Counted before the screen goes, since its destruction makes another lookup.
  EXPECT_EQ(log.count("No instance of DialogManager after the quit notice"), 1);
  EXPECT_EQ(log.lines()[0].level, logging::Level::Warning);
  EXPECT_EQ(engine.scene().roots().size(), 1u) << "the canvas alone: nothing was made";
  screen.node().destroy();
  backend.frames(1);
  EXPECT_EQ(engine.scene().roots().size(), 1u);
  // After the quit notice a missing manager is expected, so it is reported as a warning with its
  // own text and not as the usual error.
  EXPECT_EQ(log.count("none is in the scene"), 0) << "no error line while shutting down";
}

TEST(MonoSingleton, WithoutAnEngineTheLookupReportsTheProblemAndGivesNull) {
  logging::Capture log;
  // A plain TEST without the fixture, so no engine has been built for the lookup to search.
  EXPECT_EQ(DialogManager::Instance(), nullptr);
  EXPECT_TRUE(log.contains("No instance of DialogManager: there is no engine"));
}
