#include <gmock/gmock.h>

#include "engine/sorting_layer.h"
#include "engine_fixture.h"

using ::testing::ElementsAre;

class InputTest : public EngineTest {
 protected:
  std::vector<std::string> clicks;

  Button& makeButton(const std::string& name, Vec2 at, Node* parent = nullptr) {
    Node& node = parent ? parent->addChild(name) : scene().canvas().addChild(name);
    node.localPosition = {at.x, at.y, 0};
    node.rect.size = {100, 50};
    node.add<Image>();
    Button& button = node.add<Button>();
    button.addOnClick(Callback<>::unowned([this, name] { clicks.push_back(name); }));
    return button;
  }
};

TEST_F(InputTest, AClickReachesTheButtonUnderThePointer) {
  Button& play = makeButton("play", {200, 100});
  makeButton("pass", {400, 100});
  backend.click(play.node());
  backend.clickAt(440, 120);
  backend.clickAt(300, 100);  // between them
  EXPECT_THAT(clicks, ElementsAre("play", "pass"));
}

TEST_F(InputTest, OfOverlappingButtonsTheOneDrawnLastGetsTheClick) {
  makeButton("below", {200, 100});
  Button& above = makeButton("above", {220, 100});
  backend.clickAt(210, 100);
  above.node().setActive(false);
  backend.clickAt(210, 100);
  EXPECT_THAT(clicks, ElementsAre("above", "below"));
}

TEST_F(InputTest, ASortingLayerPutsAButtonOnTopWhateverItsPlaceInTheTree) {
  engine.setSortingLayers({"Default", "Dialog"});
  Button& dialogButton = makeButton("dialog", {200, 100});
  dialogButton.node().add<SortingLayer>().layer = "Dialog";
  makeButton("table", {200, 100});  // later in the tree, lower layer
  backend.clickAt(200, 100);
  dialogButton.node().get<SortingLayer>()->layer = "Default";
  dialogButton.node().get<SortingLayer>()->order = -1;
  backend.clickAt(200, 100);
  EXPECT_THAT(clicks, ElementsAre("dialog", "table"));
}

TEST_F(InputTest, ANonInteractableButtonOnTopIsDimmedAndBlocksTheOneBelow) {
  makeButton("table", {200, 100});
  Button& disabled = makeButton("play", {200, 100});
  disabled.setInteractable(false);
  EXPECT_EQ(disabled.node().get<Image>()->tint, disabled.disabledTint);
  backend.clickAt(200, 100);
  EXPECT_TRUE(clicks.empty());
  disabled.setInteractable(true);
  EXPECT_EQ(disabled.node().get<Image>()->tint, Colour::white());
  backend.clickAt(200, 100);
  EXPECT_THAT(clicks, ElementsAre("play"));
}

TEST_F(InputTest, APressOnOneButtonReleasedOnAnotherClicksNeither) {
  makeButton("a", {200, 100});
  makeButton("b", {400, 100});
  backend.pointerDown({200, 100});
  backend.pointerUp({400, 100});
  backend.frames(1);
  backend.pointerDown({200, 100});
  backend.frames(1);
  backend.pointerUp({200, 100});
  backend.frames(1);
  EXPECT_THAT(clicks, ElementsAre("a")) << "a press and a later release on the same button click";
}

TEST_F(InputTest, APressOnAChildImageReachesTheButtonAboveIt) {
  Button& card = makeButton("card", {300, 200});
  Node& picture = card.node().addChild("picture");
  picture.localPosition = {0, 30, 0};  // a raised card picture, partly outside the button
  picture.rect.size = {100, 50};
  picture.add<Image>();
  backend.clickAt(300, 250);
  EXPECT_THAT(clicks, ElementsAre("card"));
}

TEST_F(InputTest, AButtonScaledToNothingCannotBeClicked) {
  Button& button = makeButton("grown", {200, 100});
  button.node().localScale = {0, 0, 1};
  backend.clickAt(200, 100);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(InputTest, HandlersCanBeReplacedAndClearedEvenFromInsideAClick) {
  Button& button = makeButton("ok", {200, 100});
  button.replaceOnClick(Callback<>::tied(button, [&] {
    clicks.push_back("first");
    button.replaceOnClick(Callback<>::tied(button, [&] { clicks.push_back("second"); }));
  }));
  backend.click(button.node());
  backend.click(button.node());
  button.clearOnClick();
  backend.click(button.node());
  EXPECT_THAT(clicks, ElementsAre("first", "second"));
}

TEST_F(InputTest, AClickThatDestroysItsButtonIsSafe) {
  Button& button = makeButton("close", {200, 100});
  NodeRef ref = button.node().ref();
  button.addOnClick(Callback<>::tied(button, [&button] { button.node().destroy(); }));
  backend.click(button.node());
  EXPECT_FALSE(ref);
  backend.clickAt(200, 100);
  EXPECT_THAT(clicks, ElementsAre("close"));
}
