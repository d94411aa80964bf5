#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "base/log.h"
#include "engine/label.h"
#include "engine_fixture.h"

using ::testing::ElementsAre;
using ResourcesTest = EngineTest;

TEST_F(ResourcesTest, APrefabIsBuiltUnderItsParentAndGivesItsRootComponent) {
  engine.prefabs().add("GUI/Notification", [](Node& root) {
    root.localPosition = {0, 150, 0};
    root.add<Label>().text = "toast";
    root.addChild("panel");
  });
  Node& dialogs = scene().createRoot("Dialogs");
  Label* made = engine.prefabs().build<Label>("GUI/Notification", &dialogs);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->node().parent(), &dialogs);
  EXPECT_EQ(made->node().name, "Notification");
  EXPECT_EQ(made->node().localPosition.y, 150);
  EXPECT_NE(made->node().findChild("panel"), nullptr);
  EXPECT_EQ(engine.prefabs().build<Button>("GUI/Notification", &dialogs), nullptr)
      << "no Button at the root; the copy stays where it was built";
  EXPECT_EQ(dialogs.children().size(), 2u);
}

TEST_F(ResourcesTest, ATemplateHeldInAFieldBuildsLikeItsPath) {
  engine.prefabs().add("Card", [](Node& root) { root.add<Image>(); });
  const Prefab card = engine.prefabs().get("Card");
  ASSERT_TRUE(card);
  EXPECT_NE(engine.prefabs().build<Image>(card, nullptr), nullptr);
  EXPECT_NE(engine.prefabs().build<Image>(card, nullptr), nullptr);
}

TEST_F(ResourcesTest, AMissingPathGivesNullAndOneErrorNamingIt) {
  logging::Capture log;
  EXPECT_EQ(engine.prefabs().build("GUI/Missing", nullptr), nullptr);
  EXPECT_EQ(engine.prefabs().build<Label>("GUI/Missing", nullptr), nullptr);
  EXPECT_FALSE(engine.prefabs().get("GUI/Missing"));
  EXPECT_EQ(engine.sprites().get("Card/x9"), 0);
  EXPECT_EQ(engine.clips().get("Sound/none"), 0);
  EXPECT_EQ(log.count("No prefab at \"GUI/Missing\""), 3);
  EXPECT_EQ(log.count("No sprite at \"Card/x9\""), 1);
  EXPECT_EQ(log.count("No clip at \"Sound/none\""), 1);
  EXPECT_EQ(log.lines().size(), 5u);
  EXPECT_EQ(scene().roots().size(), 1u) << "the canvas alone";
}

TEST_F(ResourcesTest, AnEmptyTemplateBuildsNothing) {
  logging::Capture log;
  EXPECT_EQ(engine.prefabs().build(Prefab(), nullptr), nullptr);
  EXPECT_EQ(log.count("Cannot build an empty template"), 1);
}

TEST_F(ResourcesTest, SpritesArePaintedOrReadByPath) {
  int painted = 0;
  const SpriteId face = engine.sprites().add("Card/c3", 90, 130, [&](Painter& painter) {
    ++painted;
    EXPECT_EQ(painter.width(), 90);
  });
  EXPECT_NE(face, 0);
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(engine.sprites().get("Card/c3"), face);
  EXPECT_EQ(engine.sprites().size(face), (Vec2{90, 130}));

  logging::Capture log;
  EXPECT_EQ(engine.sprites().addFile("Table/bg", "/nonexistent/bg.png"), 0);
  EXPECT_TRUE(
      log.contains("Cannot read the image \"/nonexistent/bg.png\" for the sprite \"Table/bg\""));
  EXPECT_FALSE(engine.sprites().has("Table/bg"));
}

// A sprite on demand is painted at the first request only, kept while held, freed when the
// last hold goes, and painted again, under a new id, when asked for after that.
TEST_F(ResourcesTest, ASpriteOnDemandIsPaintedWhenFirstAskedForAndFreedWithItsLastHold) {
  Sprites& sprites = engine.sprites();
  int painted = 0;
  sprites.addOnDemand("Ads/Panel", 300, 200, [&](Painter& painter) {
    ++painted;
    EXPECT_EQ(painter.width(), 300);
  });
  EXPECT_TRUE(sprites.has("Ads/Panel"));
  EXPECT_FALSE(sprites.painted("Ads/Panel"));
  EXPECT_EQ(painted, 0);

  const SpriteId first = sprites.hold("Ads/Panel");
  EXPECT_NE(first, 0);
  EXPECT_EQ(sprites.hold("Ads/Panel"), first);
  EXPECT_EQ(sprites.get("Ads/Panel"), first);
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(sprites.size(first), (Vec2{300, 200}));

  sprites.release("Ads/Panel");
  EXPECT_TRUE(sprites.painted("Ads/Panel")) << "one hold is left";
  sprites.release("Ads/Panel");
  EXPECT_FALSE(sprites.painted("Ads/Panel"));
  EXPECT_EQ(sprites.size(first), Vec2{});
  sprites.release("Ads/Panel");  // more releases than holds change nothing

  const SpriteId again = sprites.get("Ads/Panel");
  EXPECT_NE(again, 0);
  EXPECT_NE(again, first);
  EXPECT_EQ(painted, 2);
  sprites.release("Ads/Panel");
  EXPECT_TRUE(sprites.painted("Ads/Panel")) << "a plain request holds nothing to let go of";

  // Painted sprites are not on demand: releasing one frees nothing.
  const SpriteId kit = sprites.add("GUI/Panel", 10, 10, [](Painter&) {});
  sprites.release("GUI/Panel");
  EXPECT_EQ(sprites.get("GUI/Panel"), kit);
}

TEST_F(ResourcesTest, ASpriteOnDemandThatCannotBePaintedIsReportedOnce) {
  logging::Capture log;
  engine.sprites().addOnDemand("Ads/Huge", 0, 10, [](Painter&) {});
  EXPECT_EQ(engine.sprites().get("Ads/Huge"), 0);
  EXPECT_EQ(engine.sprites().hold("Ads/Huge"), 0);
  EXPECT_EQ(log.count("Cannot make the sprite \"Ads/Huge\""), 1);
}

TEST_F(ResourcesTest, LoadingASceneReplacesEveryScreenNotKeptAndNeverTheCanvas) {
  scene().add("Table", [this](Scene& s) {
    s.canvas().addChild("table").add<Probe>(journal);
    s.canvas().addChild("score");
    s.createRoot("flying card");
  });
  scene().add("Start", [](Scene& s) { s.canvas().addChild("start"); });
  ASSERT_TRUE(scene().load("Table"));  // between frames: at once
  EXPECT_EQ(scene().name(), "Table");
  Node& profile = scene().canvas().addChild("profile");
  profile.addChild("inner");
  scene().keepAcrossScenes(*profile.findChild("inner"));
  EXPECT_EQ(&scene().screenOf(*profile.findChild("inner")), &profile);

  NodeRef table = scene().find("Canvas/table");
  ASSERT_TRUE(table);
  backend.frames(1);
  journal.clear();

  struct Loader : Behaviour {
    void onFrame(float) override {
      if (!loaded) loaded = scene().load("Start");
    }
    bool loaded = false;
  };
  scene().find("Canvas/score")->add<Loader>();
  backend.frames(1);  // inside a frame: at its end
  EXPECT_FALSE(table);
  EXPECT_THAT(journal, ElementsAre("table.frame", "table.deactivated", "table.destroyed"));
  ASSERT_EQ(scene().roots().size(), 1u);
  EXPECT_EQ(scene().roots()[0].get(), &scene().canvas());
  ASSERT_EQ(scene().canvas().children().size(), 2u);
  EXPECT_EQ(scene().canvas().child(0)->name, "profile");
  EXPECT_EQ(scene().canvas().child(1)->name, "start");
}

TEST_F(ResourcesTest, AnUnknownSceneChangesNothing) {
  logging::Capture log;
  scene().createRoot("kept");
  EXPECT_FALSE(scene().load("Nowhere"));
  EXPECT_EQ(scene().roots().size(), 2u);
  EXPECT_TRUE(log.contains("No scene named \"Nowhere\""));
}

TEST_F(ResourcesTest, AFailingBuilderLeavesNoCopyAndWakesNothing) {
  engine.prefabs().add("GUI/Broken", [this](Node& root) {
    root.add<Probe>(journal);
    throw std::runtime_error("missing font");
  });
  logging::Capture log;
  EXPECT_EQ(engine.prefabs().build("GUI/Broken", nullptr), nullptr);
  EXPECT_TRUE(log.contains("Building the prefab \"GUI/Broken\" failed: missing font"));
  backend.frames(1);
  EXPECT_EQ(scene().roots().size(), 1u) << "the canvas alone";
  EXPECT_TRUE(journal.empty());
}
