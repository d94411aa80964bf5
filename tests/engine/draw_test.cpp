/*
 * Checks the draw list the engine hands to the backend for a frame: which nodes appear, in what
 * order, and with what position, size and colour. The tests build a small tree, run one frame and
 * read backend.lastFrame(). Labels carry their node's name where order matters, so the list of
 * drawn texts shows the order directly. Row layouts and screen-pixel GUI labels are checked by the
 * coordinates they end up with.
 */
#include <gmock/gmock.h>

#include "engine/gui.h"
#include "engine/label.h"
#include "engine/row_layout.h"
#include "engine/sorting_layer.h"
#include "engine_fixture.h"

namespace {

// Keeps draw order and skips items that are not text, such as images.
std::vector<std::string> drawnNames(const DrawList& list) {
  std::vector<std::string> names;
  for (const DrawItem& item : list.items) {
    if (const auto* text = std::get_if<DrawText>(&item)) names.push_back(text->text);
  }
  return names;
}

}  // namespace

using ::testing::ElementsAre;
using DrawTest = EngineTest;

TEST_F(DrawTest, ImagesAndLabelsAreDrawnInTreeOrderWithTheirWorldTransform) {
  Node& panel = scene().canvas().addChild("panel");
  panel.localPosition = {-140, 60, 0};
  panel.rect.size = {200, 100};
  Image& image = panel.add<Image>();
  image.colour = Colour::red();
  image.fill = 0.5f;
  Label& label = panel.addChild("title").add<Label>();
  label.text = "Chúc mừng";
  label.bold = true;

  backend.frames(1);
  const DrawList& frame = backend.lastFrame();
  ASSERT_EQ(frame.items.size(), 2u);
  const auto& drawnImage = std::get<DrawImage>(frame.items[0]);
  EXPECT_EQ(drawnImage.colour, Colour::red());
  EXPECT_EQ(drawnImage.fill, 0.5f);
  EXPECT_EQ(drawnImage.size, (Vec2{200, 100}));
  EXPECT_EQ(drawnImage.transform.apply({0, 0}), (Vec2{-140, 60})) << "from the canvas centre";
  const auto& drawnText = std::get<DrawText>(frame.items[1]);
  EXPECT_EQ(drawnText.text, "Chúc mừng");
  EXPECT_TRUE(drawnText.bold);
}

TEST_F(DrawTest, InactiveNodesAreNotDrawn) {
  Node& shown = scene().createRoot("a");
  shown.add<Label>().text = "a";
  Node& hidden = scene().createRoot("b");
  hidden.add<Label>().text = "b";
  hidden.addChild("c").add<Label>().text = "c";
  // Turning off b also hides its child c, which is itself still active.
  hidden.setActive(false);
  backend.frames(1);
  EXPECT_THAT(drawnNames(backend.lastFrame()), ElementsAre("a"));
}

TEST_F(DrawTest, SortingLayersDrawAboveLowerLayersAndOrdersWhateverTheTree) {
  engine.setSortingLayers({"Background", "Default", "Dialog"});
  auto make = [&](const std::string& name, Node* parent = nullptr) -> Node& {
    Node& node = parent ? parent->addChild(name) : scene().createRoot(name);
    node.add<Label>().text = name;
    return node;
  };
  Node& dialog = make("dialog");
  dialog.add<SortingLayer>().layer = "Dialog";
  // Has no SortingLayer of its own, yet is drawn in its parent's layer, after the parent.
  make("dialog-child", &dialog);
  Node& toast = make("toast");
  SortingLayer& toastLayer = toast.add<SortingLayer>();
  toastLayer.layer = "Dialog";
  // Within the same layer the lower order comes first, so toast is drawn before dialog although it
  // was created later.
  toastLayer.order = -1;
  make("table");
  Node& back = make("back");
  back.add<SortingLayer>().layer = "Background";
  Node& unknown = make("unknown");
  unknown.add<SortingLayer>().layer = "NoSuchLayer";  // counts as "Default"

  backend.frames(1);
  EXPECT_THAT(drawnNames(backend.lastFrame()),
              ElementsAre("back", "table", "unknown", "toast", "dialog", "dialog-child"));
}

TEST_F(DrawTest, ARowLayoutPlacesActiveChildrenSideBySideInOrder) {
  Node& hand = scene().createRoot("hand");
  hand.rect.size = {600, 100};
  RowLayout& row = hand.add<RowLayout>();
  // A negative spacing overlaps the children. Three active ones of 80 take 3 * 80 - 2 * 20 = 200,
  // so the row starts at -100 and the centres fall at -60, 0 and 60. The hidden child takes up no
  // place.
  row.spacing = -20;
  for (const char* name : {"a", "b", "hidden", "c"}) hand.addChild(name).rect.size = {80, 120};
  hand.find("hidden")->setActive(false);

  backend.frames(1);  // applied before drawing
  EXPECT_EQ(hand.find("a")->localPosition.x, -60);
  EXPECT_EQ(hand.find("b")->localPosition.x, 0);
  EXPECT_EQ(hand.find("c")->localPosition.x, 60);

  row.hAlign = HAlign::Left;
  row.padding = 10;
  row.vAlign = VAlign::Bottom;
  // Applied by hand, so no frame is needed. The left edge is -300, plus 10 padding and half a
  // child, 40, which gives x = -250. For y, the bottom edge -50 plus half the child's height, 60,
  // gives 10; the padding does not enter.
  row.apply();
  EXPECT_EQ(hand.find("a")->localPosition.x, -250);
  EXPECT_EQ(hand.find("a")->localPosition.y, 10);
}

TEST_F(DrawTest, GuiLabelsAreDrawnOnTopInScreenPixels) {
  struct Debug : Behaviour {
    void onGui(Gui& gui) override {
      // With h = 1440 the label is 28.8 pixels high and its top lies 1440 - 43.2 pixels down the
      // screen.
      const float h = gui.screenSize().y;
      gui.label({0, h - 1.5f * 2 * h / 100, gui.screenSize().x, 2 * h / 100}, "Loading",
                {.fontSize = 2 * h / 100});
    }
  };
  backend.setScreenSize({2560, 1440});  // twice the canvas
  scene().createRoot("ads").add<Debug>();
  Node& above = scene().createRoot("above");
  above.add<Label>().text = "scene";
  // Even a high order in the scene stays below what onGui draws.
  above.add<SortingLayer>().order = 100;

  backend.frames(1);
  const DrawList& frame = backend.lastFrame();
  EXPECT_THAT(drawnNames(frame), ElementsAre("scene", "Loading"));
  const auto& debug = std::get<DrawText>(frame.items.back());
  EXPECT_NEAR(debug.fontSize, 14.4f, 1e-3);  // 28.8 screen pixels
  // The label spans the full 2560 pixels, which at two pixels to a canvas unit is 1280.
  EXPECT_NEAR(debug.size.x, 1280, 1e-3);
  // Its top edge 43.2 pixels above the bottom of the screen: 21.6 canvas units above the
  // canvas's bottom edge, which is 360 below its centre.
  EXPECT_NEAR(debug.transform.apply({0, debug.size.y / 2}).y, 21.6f - 360, 1e-3);
}

TEST_F(DrawTest, AButtonsTargetImageIsTintedByItsState) {
  Node& node = scene().createRoot("play");
  Image& image = node.add<Image>();
  image.colour = Colour::green();
  Button& button = node.add<Button>();
  button.setInteractable(false);
  backend.frames(1);
  const auto& drawn = std::get<DrawImage>(backend.lastFrame().items[0]);
  // The tint multiplies the image's colour: pure green keeps the tint's green, and red stays 0
  // whatever the tint holds.
  EXPECT_EQ(drawn.colour.g, button.disabledTint.g);
  EXPECT_EQ(drawn.colour.r, 0);
  EXPECT_LT(drawn.colour.a, 1);
}
