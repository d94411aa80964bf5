/*
 * Builds labels, buttons and toggles under a canvas, then checks the nodes and components that
 * come out. Input goes through the backend's clicks, and handlers bound to a SettingDialog record
 * what reached them. The backend's clock has to be advanced before a clicked toggle's knob is at
 * its new end.
 */
#include "engine/builders.h"

#include <gmock/gmock.h>

#include "engine_fixture.h"

namespace {

// Keeps every value passed to OnSound in order, so a test sees missing and surplus calls as well
// as wrong values.
struct SettingDialog : Behaviour {
  std::vector<bool> sound;
  int closes = 0;
  void OnSound(bool on) { sound.push_back(on); }
  void OnCloseDialog() { ++closes; }
};

class BuildersTest : public EngineTest {
 protected:
  // Must stay declared before dialog, whose initializer adds the component to this node.
  Node& dialogNode = scene().canvas().addChild("Setting");
  SettingDialog& dialog = dialogNode.add<SettingDialog>();
};

}  // namespace

TEST_F(BuildersTest, ALabelAtTheBottomCentreSitsOnTheCanvasBottomEdge) {
  Label& label =
      addLabel(scene().canvas(), "Hint", "Chạm để chọn bài",
               {.at = {0, 40}, .size = {600, 30}, .anchor = Anchor::Bottom},
               {.size = 20, .colour = Colour::yellow(), .h = HAlign::Left, .bold = true});
  EXPECT_EQ(label.text, "Chạm để chọn bài");
  EXPECT_EQ(label.size, 20);
  EXPECT_EQ(label.colour, Colour::yellow());
  EXPECT_EQ(label.hAlign, HAlign::Left);
  EXPECT_TRUE(label.bold);
  // The label is 30 high, so local y -15 is its bottom edge. The canvas is 720 high with its
  // origin in the middle, which puts its bottom at -360; the edge is expected 40 above that, at
  // -320. The offset thus moves the label's edge, not its centre.
  EXPECT_NEAR(label.node().worldTransform().apply({0, -15}).y, -360 + 40, 1e-3);
}

TEST_F(BuildersTest, AButtonCarriesItsImageItsTextAndItsMemberBinding) {
  Button& close = addButton(dialogNode, "Close", {.at = {0, -100}, .size = {160, 56}},
                            {.colour = Colour::green(),
                             .text = "Đóng",
                             .onClick = Callback<>(dialog, &SettingDialog::OnCloseDialog)});
  Image* image = close.node().get<Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->colour, Colour::green());
  EXPECT_EQ(close.targetImage(), image);
  Node* text = close.node().findChild("Text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->get<Label>()->text, "Đóng");
  // The text box takes the button's whole size.
  EXPECT_EQ(text->rectSize(), (Vec2{160, 56}));
  backend.click(close.node());
  EXPECT_EQ(dialog.closes, 1);

  Button& bare = addButton(dialogNode, "Bare", {}, {});
  // With no text given, no child node is made for it.
  EXPECT_EQ(bare.node().findChild("Text"), nullptr);
  EXPECT_EQ(bare.onClickCount(), 0u);
}

TEST_F(BuildersTest, AToggleFlipsOnAClickSlidesItsKnobAndTellsItsBinding) {
  Toggle& sound = addToggle(dialogNode, "Sound", {.size = {100, 50}},
                            {.onChange = Callback<bool>(dialog, &SettingDialog::OnSound)});
  Node& knob = *sound.node().findChild("Knob");
  EXPECT_FALSE(sound.isOn());
  // The toggle is 100 wide and spans -50 to 50 around its centre, so -25 is the middle of its left
  // half and 25 the middle of its right half.
  EXPECT_EQ(knob.localPosition.x, -25) << "off: at the left end";
  EXPECT_EQ(sound.node().get<Image>()->colour, sound.offColour);

  backend.click(sound.node());
  EXPECT_TRUE(sound.isOn());
  EXPECT_THAT(dialog.sound, ::testing::ElementsAre(true));
  EXPECT_EQ(sound.node().get<Image>()->colour, sound.onColour);
  backend.advance(0.2);  // past its slide
  EXPECT_EQ(knob.localPosition.x, 25) << "on: at the right end";

  sound.setOn(false, false);  // the dialog showing the stored setting: no call back
  // No time is advanced here: a state set from code moves the knob at once, unlike the click
  // above.
  EXPECT_EQ(knob.localPosition.x, -25);
  sound.setOn(false);  // no change: no call either
  sound.setOn(true);
  // The first true came from the click and the second from setOn(true); neither of the two
  // setOn(false) calls added an entry.
  EXPECT_THAT(dialog.sound, ::testing::ElementsAre(true, true));
  EXPECT_EQ(knob.localPosition.x, 25);

  // The knob is a node of its own lying over the toggle, and a click on it still has to flip the
  // toggle.
  backend.clickAt(sound.node().worldPosition().x + 25, 0);  // on the knob itself
  EXPECT_FALSE(sound.isOn());
}

TEST_F(BuildersTest, AToggleBoundToADestroyedDialogStillFlipsAndCallsNothing) {
  // The toggle hangs under a separate node so that it outlives the dialog its callback is bound
  // to.
  Node& table = scene().canvas().addChild("Table");
  Toggle& music =
      addToggle(table, "Music", {.size = {100, 50}},
                {.on = true, .onChange = Callback<bool>(dialog, &SettingDialog::OnSound)});
  EXPECT_TRUE(music.isOn());
  dialogNode.destroy();
  backend.frames(1);
  backend.click(music.node());
  EXPECT_FALSE(music.isOn());
}

TEST_F(BuildersTest, ApplyPlaceReplacesEveryFieldOfAnExistingNode) {
  Node& node = scene().canvas().addChild("Dialog");
  node.localPosition = {5, 6, 7};
  applyPlace(node, {.at = {1, 2},
                    .size = {3, 4},
                    .anchor = Anchor::TopRight,
                    .stretch = Stretch::Vertical,
                    .sizeOffset = {-10, -20}});
  EXPECT_EQ(node.localPosition, (Vec3{1, 2, 7})) << "z is kept";
  EXPECT_EQ(node.rect.anchor, Anchor::TopRight);
  // Stretched vertically, the height is the canvas's 720 plus the offset of -20, giving 700, and
  // the 4 in size is ignored. The width is not stretched, so it stays 3 and the -10 has no effect.
  EXPECT_EQ(node.rectSize(), (Vec2{3, 700}));
}
