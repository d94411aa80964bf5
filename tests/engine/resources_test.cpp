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

// A sprite on demand has an id at once and is painted when a frame first draws it; it stays
// while held, is freed with the last hold and painted again, under the same id, when drawn again.
TEST_F(ResourcesTest, ASpriteOnDemandIsPaintedWhenFirstDrawnAndFreedWithItsLastHold) {
  Sprites& sprites = engine.sprites();
  int painted = 0;
  sprites.addOnDemand("Ads/Panel", 300, 200, [&](Painter& painter) {
    ++painted;
    EXPECT_EQ(painter.width(), 300);
  });
  EXPECT_TRUE(sprites.has("Ads/Panel"));
  EXPECT_FALSE(sprites.painted("Ads/Panel"));

  const SpriteId id = sprites.hold("Ads/Panel");
  EXPECT_NE(id, 0);
  EXPECT_EQ(sprites.hold("Ads/Panel"), id);
  EXPECT_EQ(sprites.size(id), (Vec2{300, 200}));
  engine.frame(0.016f);
  EXPECT_EQ(painted, 0) << "not drawn, not painted; and never painted ahead of need";

  Node& panel = engine.canvas().addChild("Panel");
  panel.rect.size = {300, 200};
  panel.add<Image>().sprite = id;
  engine.frame(0.016f);
  EXPECT_EQ(painted, 1);
  EXPECT_TRUE(sprites.painted("Ads/Panel"));
  engine.frame(0.016f);
  EXPECT_EQ(painted, 1);

  sprites.release("Ads/Panel");
  EXPECT_TRUE(sprites.painted("Ads/Panel")) << "one hold is left";
  sprites.release("Ads/Panel");
  EXPECT_FALSE(sprites.painted("Ads/Panel"));
  sprites.release("Ads/Panel");  // more releases than holds change nothing
  engine.frame(0.016f);  // still drawn
  EXPECT_EQ(painted, 2);
  EXPECT_EQ(sprites.get("Ads/Panel"), id);

  // Painted sprites are not on demand: releasing one frees nothing.
  const SpriteId kit = sprites.add("GUI/Panel", 10, 10, [](Painter&) {});
  sprites.release("GUI/Panel");
  EXPECT_EQ(sprites.get("GUI/Panel"), kit);
  EXPECT_TRUE(sprites.painted("GUI/Panel"));
}

// A picture painted for the screen follows the screen's scale: painted at the pixels the screen
// shows (a quarter step up, at most `finest`), and when the scale changes, painted again at the
// new size when next drawn, under the same id; a frame that does not draw it paints nothing.
TEST_F(ResourcesTest, APicturePaintedForTheScreenIsPaintedAgainAtTheNewScale) {
  Sprites& sprites = engine.sprites();
  std::vector<std::pair<int, int>> painted;
  backend.setScreenSize({1280, 720});
  sprites.addOnDemandForScreen("Ads/Panel", {100, 60}, 1.5f, [&](Painter& painter) {
    painted.emplace_back(painter.width(), painter.height());
  });
  const SpriteId id = sprites.hold("Ads/Panel");
  EXPECT_EQ(sprites.size(id), (Vec2{100, 60}));
  Node& panel = engine.canvas().addChild("Panel");
  panel.rect.size = {100, 60};
  panel.add<Image>().sprite = id;

  struct Case {
    Vec2 screen;
    std::pair<int, int> size;  // what it is painted at
  };
  const Case cases[] = {
      {{1280, 720}, {100, 60}},   // the canvas 1:1
      {{1920, 1080}, {150, 90}},  // full screen
      {{1280, 720}, {100, 60}},   // and back
      {{1366, 768}, {125, 75}},   // 1.067 pixels a unit: a quarter step up
      {{3840, 2160}, {150, 90}},  // never finer than asked
      {{640, 360}, {50, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
    painted.clear();
    backend.setScreenSize(c.screen);
    engine.frame(0.016f);
    EXPECT_THAT(painted, ElementsAre(c.size));
    engine.frame(0.016f);
    EXPECT_EQ(painted.size(), 1u) << "painted once for a scale";
    EXPECT_EQ(sprites.get("Ads/Panel"), id);
    EXPECT_EQ(sprites.size(id), (Vec2{static_cast<float>(c.size.first),
                                      static_cast<float>(c.size.second)}));
  }

  // Not drawn while the scale changes: nothing painted until it is drawn again.
  panel.setActive(false);
  painted.clear();
  backend.setScreenSize({1920, 1080});
  engine.frame(0.016f);
  EXPECT_FALSE(sprites.painted("Ads/Panel"));
  EXPECT_TRUE(painted.empty());
  panel.setActive(true);
  engine.frame(0.016f);
  EXPECT_THAT(painted, ElementsAre(std::pair{150, 90}));

  // A one-step change that leaves the size alone paints nothing again.
  painted.clear();
  backend.setScreenSize({1900, 1070});  // 1.486 pixels a unit: the same 1.5 step
  engine.frame(0.016f);
  EXPECT_TRUE(painted.empty());
}

// Deferred sprites are painted ahead of need, a slice of each frame, in the order registered;
// one drawn first is painted at once.
TEST_F(ResourcesTest, DeferredSpritesArePaintedAheadOfNeedAndAtOnceWhenDrawn) {
  Sprites& sprites = engine.sprites();
  std::vector<std::string> order;
  for (const char* path : {"GUI/A", "GUI/B", "GUI/C"}) {
    sprites.addDeferred(path, 20, 20, [&order, path](Painter&) { order.emplace_back(path); });
  }
  Node& shown = engine.canvas().addChild("Shown");
  shown.rect.size = {20, 20};
  shown.add<Image>().sprite = sprites.get("GUI/C");
  EXPECT_TRUE(order.empty()) << "an id is no painting";
  engine.frame(0.016f);
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), "GUI/C");
  EXPECT_FALSE(sprites.paintAhead(60));
  EXPECT_EQ(order, (std::vector<std::string>{"GUI/C", "GUI/A", "GUI/B"}));
  sprites.release("GUI/A");  // kept: holds or not, never freed
  EXPECT_TRUE(sprites.painted("GUI/A"));
}

// Kept sprites are painted by the first frame that draws them, never ahead, and then stay.
TEST_F(ResourcesTest, KeptSpritesArePaintedOnlyWhenDrawnAndThenStay) {
  Sprites& sprites = engine.sprites();
  int painted = 0;
  sprites.addKept("GUI/Dialog", 20, 20, [&painted](Painter&) { ++painted; });
  sprites.addDeferred("GUI/Ahead", 20, 20, [](Painter&) {});
  EXPECT_FALSE(sprites.paintAhead(60));
  EXPECT_TRUE(sprites.painted("GUI/Ahead"));
  EXPECT_FALSE(sprites.painted("GUI/Dialog"));
  EXPECT_EQ(painted, 0);

  Node& shown = engine.canvas().addChild("Shown");
  shown.rect.size = {20, 20};
  shown.add<Image>().sprite = sprites.hold("GUI/Dialog");
  engine.frame(0.016f);
  EXPECT_EQ(painted, 1);
  sprites.release("GUI/Dialog");
  shown.setActive(false);
  engine.frame(0.016f);
  shown.setActive(true);
  engine.frame(0.016f);
  EXPECT_TRUE(sprites.painted("GUI/Dialog"));
  EXPECT_EQ(painted, 1) << "kept: painted once";
}

// A deferred picture drawn like another one tells the backend which, once it has an id.
TEST(ResourcesDrawLike, ADeferredPictureNamesItsModelToTheBackend) {
  struct Recording : HeadlessBackend {
    void drawLike(SpriteId sprite, SpriteId model) override { pairs.emplace_back(sprite, model); }
    std::vector<std::pair<SpriteId, SpriteId>> pairs;
  } backend;
  Engine engine(backend);
  Sprites& sprites = engine.sprites();
  sprites.addDeferred("Card/back", 20, 28, [](Painter&) {});
  sprites.addDeferred("Card/c3", 20, 28, [](Painter&) {}, "Card/back");
  sprites.addDeferred("Card/Self", 20, 28, [](Painter&) {}, "Card/Self");
  sprites.addDeferred("Card/Lost", 20, 28, [](Painter&) {}, "Card/Missing");
  EXPECT_TRUE(backend.pairs.empty()) << "no id yet";
  logging::Capture log;
  EXPECT_FALSE(sprites.paintAhead(60));
  EXPECT_EQ(log.count("No sprite at \"Card/Missing\""), 1);
  EXPECT_THAT(backend.pairs,
              ElementsAre(std::pair{sprites.get("Card/c3"), sprites.get("Card/back")}));
  EXPECT_TRUE(sprites.painted("Card/Lost")) << "a missing model costs only the hint";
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
