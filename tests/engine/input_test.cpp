/*
 * Checks how pointer and key events sent through the headless backend reach buttons and
 * components. A click goes to the topmost button under the pointer, where topmost follows draw
 * order and sorting layers, and needs press and release on the same button. Keys go from the
 * topmost node downwards until one marks the event handled. The tests record names into shared
 * vectors and compare the exact sequence, so a missed, doubled or misrouted event shows up.
 */
#include <gmock/gmock.h>

#include "engine/sorting_layer.h"
#include "engine_fixture.h"

using ::testing::ElementsAre;

class InputTest : public EngineTest {
 protected:
  std::vector<std::string> clicks;

  // Makes a 100x50 button centred on the given point, so one at (200, 100) covers x 150 to 250 and
  // y 75 to 125. Without a parent it is placed on the canvas.
  Button& makeButton(const std::string& name, Vec2 at, Node* parent = nullptr) {
    Node& node = parent ? parent->addChild(name) : scene().canvas().addChild(name);
    node.localPosition = {at.x, at.y, 0};
    node.rect.size = {100, 50};
    node.add<Image>();
    Button& button = node.add<Button>();
    // The name is captured by value because the handler outlives the caller's string.
    button.addOnClick(Callback<>::unowned([this, name] { clicks.push_back(name); }));
    return button;
  }
};

TEST_F(InputTest, AClickReachesTheButtonUnderThePointer) {
  Button& play = makeButton("play", {200, 100});
  makeButton("pass", {400, 100});
  backend.click(play.node());
  // Off centre, but inside "pass", which covers x 350 to 450 and y 75 to 125.
  backend.clickAt(440, 120);
  backend.clickAt(300, 100);  // between them
  EXPECT_THAT(clicks, ElementsAre("play", "pass"));
}

TEST_F(InputTest, OfOverlappingButtonsTheOneDrawnLastGetsTheClick) {
  makeButton("below", {200, 100});
  Button& above = makeButton("above", {220, 100});
  // This point lies in both buttons, which cover x 150 to 250 and x 170 to 270.
  backend.clickAt(210, 100);
  // An inactive button no longer takes the pointer, so the same point now reaches the one below.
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
  // Back in the table's layer, the order of -1 puts the dialog button beneath it.
  dialogButton.node().get<SortingLayer>()->order = -1;
  backend.clickAt(200, 100);
  EXPECT_THAT(clicks, ElementsAre("dialog", "table"));
}

TEST_F(InputTest, ANonInteractableButtonOnTopIsDimmedAndBlocksTheOneBelow) {
  makeButton("table", {200, 100});
  Button& disabled = makeButton("play", {200, 100});
  disabled.setInteractable(false);
  // The tint changes as soon as setInteractable is called; no frame has run yet.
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
  // Press and release arrive here within one frame; the next pair is spread over two frames, and
  // only that one ends on the button it began on.
  backend.frames(1);
  backend.pointerDown({200, 100});
  backend.frames(1);
  backend.pointerUp({200, 100});
  backend.frames(1);
  EXPECT_THAT(clicks, ElementsAre("a")) << "a press and a later release on the same button click";
}

TEST_F(InputTest, APressSweepingARowOfSlidingButtonsReachesEachOneAndClicksNone) {
  std::vector<std::string> slides;
  // Centred at 0, 100 and 200 and each 100 wide, the three buttons touch, so the pointer passes
  // from one to the next without a gap.
  for (const char* name : {"a", "b", "c"}) {
    makeButton(name, {100.0f * static_cast<float>(name[0] - 'a'), 0})
        .setOnSlideOver(Callback<>::unowned([&slides, name] { slides.emplace_back(name); }));
  }
  makeButton("plain", {400, 0});
  backend.pointerDown({0, 0});
  backend.frames(1);
  for (float x : {30.0f, 100.0f, 200.0f, 100.0f, 400.0f}) {  // back over b; out to a plain one
    backend.pointerMove({x, 0});
    backend.frames(1);
  }
  backend.pointerUp({400, 0});
  backend.frames(1);
  // The move to 30 stays on a and adds nothing. The button where the press began is reported too,
  // b is reported again on the way back, and the plain button has no slide handler to call.
  EXPECT_THAT(slides, ElementsAre("a", "b", "c", "b"));
  EXPECT_TRUE(clicks.empty()) << "a sweep is no click, not even where it ends";

  backend.pointerDown({0, 0});
  backend.pointerMove({30, 0});  // within the same button: still a tap
  backend.pointerUp({30, 0});
  backend.frames(1);
  backend.pointerDown({400, 0});
  backend.pointerMove({0, 0});  // a plain button does not sweep
  // The pointer passed over a and came back, so this still counts as a click on the plain button,
  // and a is neither slid over nor clicked.
  backend.pointerUp({400, 0});
  backend.frames(1);
  EXPECT_THAT(clicks, ElementsAre("a", "plain"));
  EXPECT_EQ(slides.size(), 4u);
}

TEST_F(InputTest, APressOnAChildImageReachesTheButtonAboveIt) {
  Button& card = makeButton("card", {300, 200});
  Node& picture = card.node().addChild("picture");
  picture.localPosition = {0, 30, 0};  // a raised card picture, partly outside the button
  picture.rect.size = {100, 50};
  picture.add<Image>();
  // The picture covers y 205 to 255 and the button only 175 to 225, so this point hits the picture
  // alone and the click has to climb to the parent.
  backend.clickAt(300, 250);
  EXPECT_THAT(clicks, ElementsAre("card"));
}

TEST_F(InputTest, AButtonScaledToNothingCannotBeClicked) {
  Button& button = makeButton("grown", {200, 100});
  // The button shrinks to a single point, and a click exactly on that point must still miss.
  button.node().localScale = {0, 0, 1};
  backend.clickAt(200, 100);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(InputTest, HandlersCanBeReplacedAndClearedEvenFromInsideAClick) {
  Button& button = makeButton("ok", {200, 100});
  button.replaceOnClick(Callback<>::tied(button, [&] {
    clicks.push_back("first");
    // Replaces the handler that is running at this moment. The new one must wait for the next
    // click, so the first click records only "first".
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
  // The reference is already empty when click() returns, without a further frame being run here.
  EXPECT_FALSE(ref);
  backend.clickAt(200, 100);
  EXPECT_THAT(clicks, ElementsAre("close"));
}

namespace {

// Closes on Escape when open, as a dialog does; records what reached it.
class KeyTaker : public Behaviour {
 public:
  // Must be set before the first key arrives, since onKey uses it without a check;
  // KeyRoutingTest::make does so.
  std::vector<std::string>* seen = nullptr;
  bool takes = false;

 protected:
  void onKey(KeyEvent& event) override {
    // Recorded before the event is marked handled, so the node that stops a key is listed as well.
    seen->push_back(node().name);
    if (takes && event.key == Key::Escape) event.handled = true;
  }
};

struct Settings : Behaviour {
  int opened = 0;
  void OnClickSetting() { ++opened; }
};

}  // namespace

class KeyRoutingTest : public InputTest {
 protected:
  std::vector<std::string> seen;
  KeyTaker& make(Node& parent, const std::string& name, bool takes) {
    KeyTaker& taker = parent.addChild(name).add<KeyTaker>();
    taker.seen = &seen;
    taker.takes = takes;
    return taker;
  }
};

TEST_F(KeyRoutingTest, AKeyReachesTheTopmostScreenFirstAndStopsWhereItIsHandled) {
  Node& canvas = scene().canvas();
  make(canvas, "table", false);
  KeyTaker& dialog = make(canvas, "dialog", true);
  // A child is drawn after its parent and so lies above it, which is why it gets the key before
  // the dialog does.
  make(dialog.node(), "dialog button", false);
  backend.pressKey(Key::Escape);
  EXPECT_THAT(seen, ElementsAre("dialog button", "dialog")) << "the table never sees it";

  seen.clear();
  backend.pressKey(Key::Enter);  // not taken: goes on down
  EXPECT_THAT(seen, ElementsAre("dialog button", "dialog", "table"));

  seen.clear();
  dialog.node().setActive(false);  // closed: the table gets Escape
  backend.pressKey(Key::Escape);
  EXPECT_THAT(seen, ElementsAre("table"));
}

TEST_F(KeyRoutingTest, ASortingLayerPutsAScreenOnTopForKeysAsForDrawing) {
  engine.setSortingLayers({"Default", "Dialog"});
  Node& canvas = scene().canvas();
  KeyTaker& box = make(canvas, "message box", true);
  box.node().add<SortingLayer>().layer = "Dialog";
  // Both screens would take Escape, so the single name recorded shows which of them was asked
  // first.
  make(canvas, "table", true);  // later in the tree, lower layer
  backend.pressKey(Key::Escape);
  EXPECT_THAT(seen, ElementsAre("message box"));
}

TEST_F(InputTest, AClickWhoseHandlerIsBoundToADestroyedObjectCallsNothing) {
  // The table's settings button bound to a settings screen that has been destroyed.
  Button& button = makeButton("settings", {200, 100});
  Node& screen = scene().canvas().addChild("settings screen");
  Settings& settings = screen.add<Settings>();
  // Replacing also drops the recording handler makeButton added, leaving this callback as the only
  // one.
  button.replaceOnClick(Callback<>(settings, &Settings::OnClickSetting));
  backend.click(button.node());
  EXPECT_EQ(settings.opened, 1);
  screen.destroy();
  backend.frames(1);
  backend.click(button.node());
  EXPECT_EQ(button.onClickCount(), 0u) << "the dead handler is dropped after the click";
}

TEST_F(InputTest, AnAnchoredButtonIsClickedWhereItIsDrawn) {
  // A close button pinned to the top-right corner of a dialog on the canvas.
  Node& dialog = scene().canvas().addChild("dialog");
  dialog.rect.size = {400, 300};
  dialog.localPosition = {100, 0, 0};
  Button& close = makeButton("close", {-10, -10}, &dialog);
  // Position is now measured from the dialog's corner to the button's own top-right corner. The
  // button covers x 190 to 290 and y 90 to 140, so the first click hits its centre.
  close.node().rect.anchor = Anchor::TopRight;
  // The dialog's top-right corner is (300, 150); the 100x50 button lies 10 in from it.
  backend.clickAt(240, 115);
  backend.clickAt(100, 0);    // the dialog's centre: nothing there
  backend.clickAt(305, 145);  // just outside the dialog
  EXPECT_THAT(clicks, ElementsAre("close"));
  backend.click(close.node());
  EXPECT_THAT(clicks, ElementsAre("close", "close"));
}
