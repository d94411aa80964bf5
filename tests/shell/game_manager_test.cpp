// The dialog manager: dialogs opened by path, kept and reused, closed; the broadcasts; the keys.
#include "shell/game_manager.h"

#include <gtest/gtest.h>

#include "base/log.h"
#include "engine/canvas.h"
#include "shell_fixture.h"

namespace {

using GameManagerTest = ShellTest;

// --- Opening and closing ----------------------------------------------------------------------

TEST_F(GameManagerTest, OpeningBuildsTheDialogOnceAndPlacesItOnTopFillingTheContainer) {
  // PlainDialog counts its own shows and hides, so the checks below see how often the manager
  // called it as well as what state the node ended in.
  PlainDialog* setting = manager->OnShowDialog<PlainDialog>("GUI/Setting");
  ASSERT_NE(setting, nullptr);
  Node& node = setting->node();
  EXPECT_EQ(node.parent(), container);
  EXPECT_EQ(setting->shows, 1);
  EXPECT_EQ(manager->openDialogs(), (std::vector<BaseDialog*>{setting}));
  // tempDialog is keyed by the asset path, the same string the caller opens with; the second
  // opening finds the kept dialog through that key.
  EXPECT_EQ(manager->tempDialog.at("GUI/Setting").get(), setting);

  // Moved, shrunk and hidden since: the next opening puts it back, in front of a newer one.
  PlainDialog* help = manager->OnShowDialog<PlainDialog>("GUI/Help");
  // Position, scale, size and activity are all spoiled here because each is checked on its own
  // after the reopening. With the offset of -100 by -50 left in place, the node would no longer
  // match the container's size.
  node.localPosition = {40, 20, 0};
  node.localScale = {0.5f, 0.5f, 1};
  node.rect.sizeOffset = {-100, -50};
  manager->OnHideDialog(*setting);
  EXPECT_FALSE(node.activeSelf());
  EXPECT_EQ(setting->hides, 1);

  EXPECT_EQ(manager->OnShowDialog<PlainDialog>("GUI/Setting"), setting);
  EXPECT_TRUE(node.activeSelf());
  EXPECT_EQ(node.localPosition, (Vec3{}));
  EXPECT_EQ(node.localScale, (Vec3{1, 1, 1}));
  EXPECT_EQ(node.rectSize(), container->rectSize());
  // Help was added to the container after Setting, so without a move to the end on reopening
  // Setting would keep the lower index and lie behind it.
  EXPECT_GT(node.siblingIndex(), help->node().siblingIndex());
  EXPECT_EQ(setting->shows, 2);
  EXPECT_EQ(container->children().size(), 2u) << "built once, reused";
}

TEST_F(GameManagerTest, ADialogOpenedTwiceStandsTwiceAndOneCloseRemovesOneEntry) {
  PlainDialog* setting = manager->OnShowDialog<PlainDialog>("GUI/Setting");
  manager->OnShowDialog<PlainDialog>("GUI/Setting");
  // baseDialogs holds an entry per opening, not per dialog: the same pointer is in it twice while
  // the container has one node.
  EXPECT_EQ(manager->baseDialogs.size(), 2u);
  manager->OnHideDialog(*setting);
  EXPECT_EQ(manager->baseDialogs.size(), 1u);

  // One Setting entry is left from above, so the list now reads Setting, Setting, Help.
  manager->OnShowDialog<PlainDialog>("GUI/Setting");
  PlainDialog* help = manager->OnShowDialog<PlainDialog>("GUI/Help");
  // The single close above has already counted one hide, so only the difference shows what
  // OnHideAllDialog did: two for Setting, one for Help.
  const int hidesBefore = setting->hides;
  manager->OnHideAllDialog();
  EXPECT_EQ(setting->hides - hidesBefore, 2) << "once per entry";
  EXPECT_EQ(help->hides, 1);
  EXPECT_TRUE(manager->baseDialogs.empty());
  EXPECT_FALSE(help->node().activeSelf());
}

TEST_F(GameManagerTest, ADialogClosesItselfThroughTheManager) {
  PlainDialog* setting = manager->OnShowDialog<PlainDialog>("GUI/Setting");
  // The dialog asks the manager to close it. Hiding the node alone would leave its entry in
  // baseDialogs, which the second check rules out.
  setting->OnCloseDialog();
  EXPECT_FALSE(setting->node().activeSelf());
  EXPECT_TRUE(manager->baseDialogs.empty());
}

// Each of these logs an error, leaves nothing in the tree and gives null.
TEST_F(GameManagerTest, APathWithoutItsDialogOpensNothingAndLeavesNothingBehind) {
  struct Case {
    const char* path;
    const char* logged;
  };
  // Three ways to fail: no asset at the path, an asset without any dialog, and an asset whose root
  // carries a dialog of another type (a ResumeDialog at GUI/Start).
  const Case cases[] = {
      {"GUI/Nowhere", "No prefab at \"GUI/Nowhere\""},
      {"GUI/Empty", "The asset \"GUI/Empty\" has no PlainDialog at its root"},
      {"GUI/Start", "The asset \"GUI/Start\" has no PlainDialog at its root"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    logging::Capture log;
    EXPECT_EQ(manager->OnShowDialog<PlainDialog>(c.path), nullptr);
    EXPECT_EQ(log.count(c.logged), 1) << log.texts().front();
    // The tree is checked after a frame, as after the destroy calls in the other tests, so that a
    // rejected root has had time to go.
    backend.frames(1);
    EXPECT_TRUE(container->children().empty());
    EXPECT_TRUE(manager->baseDialogs.empty());
    // A failed path must not be remembered either, or the next request would take the failure for
    // a kept dialog.
    EXPECT_TRUE(manager->tempDialog.empty());
  }
}

TEST_F(GameManagerTest, APopupAssetWithoutItsBehaviourShowsNothingAndLeavesNothingBehind) {
  // These replace the fixture's assets at the same two paths. That works because a popup is built
  // at its first request, and none has been made yet.
  engine.prefabs().add("GUI/MessageBox", [](Node& root) { addLabel(root, "Text", "", {}); });
  engine.prefabs().add("GUI/Notification", [](Node& root) { root.rect.fillParent(); });
  logging::Capture log;
  // Asked twice, since a failed build must not be kept as the box or the strip: the second request
  // tries the asset again and logs again, which gives two lines for each.
  for (int request = 0; request < 2; ++request) {
    manager->ShowMessageBox("Thông báo", "x", MESSAGETYPE::OK);
    manager->ShowNotification("y");
  }
  EXPECT_EQ(log.count("The asset \"GUI/MessageBox\" has no MessageBox at its root"), 2);
  EXPECT_EQ(log.count("The asset \"GUI/Notification\" has no Notification at its root"), 2);
  EXPECT_EQ(box(), nullptr);
  EXPECT_EQ(toast(), nullptr);
  backend.frames(1);
  EXPECT_TRUE(container->children().empty());
}

TEST_F(GameManagerTest, AKeptDialogAskedForAsAnotherTypeIsNotOpened) {
  ResumeDialog* start = manager->OnShowDialog<ResumeDialog>("GUI/Start", true);
  manager->OnHideDialog(*start);
  logging::Capture log;
  // The type is checked on the kept ResumeDialog, not on the asset, hence a message different from
  // the one for a freshly built root.
  EXPECT_EQ(manager->OnShowDialog<DayDialog>("GUI/Start", 2), nullptr);
  EXPECT_EQ(log.count("The dialog at \"GUI/Start\" is not a DayDialog"), 1);
  // The refusal has to come before the dialog is activated or moved; the hidden one stays hidden.
  EXPECT_FALSE(start->node().activeSelf());
  // By the base type it opens, whatever it is.
  EXPECT_EQ(manager->OnShowDialog("GUI/Start", true), start);
}

TEST_F(GameManagerTest, AKeptDialogWhoseNodeWasDestroyedIsBuiltAgain) {
  PlainDialog* first = manager->OnShowDialog<PlainDialog>("GUI/Setting");
  // Destroyed behind the manager's back: neither tempDialog nor baseDialogs is told, so both still
  // refer to the gone dialog when the path is opened again.
  first->node().destroy();
  backend.frames(1);
  logging::Capture log;
  PlainDialog* again = manager->OnShowDialog<PlainDialog>("GUI/Setting");
  ASSERT_NE(again, nullptr);
  // A count of 1 shows a new object. Comparing pointers would prove nothing, as a new dialog may
  // get the address of the old one.
  EXPECT_EQ(again->shows, 1);
  EXPECT_EQ(log.count("The dialog at \"GUI/Setting\" was destroyed; it is built again"), 1);
  // Only the rebuilt dialog is listed, although the first opening made an entry too and no close
  // removed it.
  EXPECT_EQ(manager->openDialogs(), (std::vector<BaseDialog*>{again}));
  manager->OnHideAllDialog();  // the gone entry is skipped
  EXPECT_EQ(again->hides, 1);
}

TEST_F(GameManagerTest, WithoutAContainerNothingIsOpenedAndTheReasonIsLogged) {
  manager->transfDialog = NodeRef();
  logging::Capture log;
  EXPECT_EQ(manager->OnShowDialog("GUI/Setting"), nullptr);
  manager->ShowMessageBox("x", MESSAGETYPE::OK);
  manager->ShowNotification("x");
  // One line for each of the three requests: dialogs, box and notification all need the container.
  EXPECT_EQ(log.count("has no dialog container"), 3);
  EXPECT_EQ(box(), nullptr);
  EXPECT_EQ(toast(), nullptr);
}

TEST_F(GameManagerTest, DialogsDrawAboveTheTableAndThePopupsAboveEveryDialog) {
  manager->OnShowDialog("GUI/Setting");
  manager->ShowMessageBox("x", MESSAGETYPE::OK);
  manager->OnShowDialog("GUI/Help");  // opened after the box, still under it
  manager->ShowNotification("y");
  // At 0.5 s the box has finished its 0.3 s pop and the strip is in its hold, between 0.2 and 1.2
  // s, so both are drawn at their full size.
  backend.advance(0.5);
  std::vector<Colour> canvasWide;  // the full-canvas images, in drawing order
  const DrawImage* last = nullptr;
  for (const DrawItem& item : backend.lastFrame().items) {
    const auto* image = std::get_if<DrawImage>(&item);
    if (image == nullptr) continue;
    last = image;
    // Comparing with the canvas size drops the buttons, the box's panel and the strip, and leaves
    // the table and the dims.
    if (image->size == kCanvasSize) canvasWide.push_back(image->colour);
  }
  // From back to front: the white table, Setting, Help, the box. Help comes before the box
  // although it was opened later, because the sorting layer outranks the order of opening.
  EXPECT_EQ(canvasWide, (std::vector<Colour>{Colour::white(), kDialogDim, kDialogDim, kBoxDim}));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->size, (Vec2{600, 64})) << "the strip is drawn over the box";
  EXPECT_EQ(engine.buttonAt(button("Ok").worldPosition().xy()), box()->btnOk.get());
  // This is the centre of the table's button. The box's panel is 500 wide and ends at x = 250, so
  // at x = 300 only the dim can be stopping the pointer.
  EXPECT_EQ(engine.buttonAt({300, 0}), nullptr) << "the box's dim keeps the pointer from below";
  manager->OnHideAllDialog();
  // The box is closed by a call of its own. The strip is still up, and must not keep the pointer
  // from the table.
  box()->OnHide();
  EXPECT_EQ(engine.buttonAt({300, 0}), tableButton);
}

// --- Keys ------------------------------------------------------------------------------------

TEST_F(GameManagerTest, EscapeClosesTheTopmostDialogThatAllowsItAndNoKeyReachesTheTable) {
  manager->OnShowDialog<ResumeDialog>("GUI/Start", false);  // Escape may not close it
  PlainDialog* setting = manager->OnShowDialog<PlainDialog>("GUI/Setting");
  PlainDialog* help = manager->OnShowDialog<PlainDialog>("GUI/Help");

  backend.pressKey(Key::Escape);
  EXPECT_FALSE(help->node().activeSelf());
  // Space closes nothing, yet it must be swallowed as long as a dialog is open.
  backend.pressKey(Key::Space);
  EXPECT_TRUE(setting->node().activeSelf());
  backend.pressKey(Key::Escape);
  EXPECT_FALSE(setting->node().activeSelf());
  // Only the start screen is left and it refuses Escape. The key is used up all the same, as the
  // empty list of the table's listener shows.
  backend.pressKey(Key::Escape);
  EXPECT_EQ(manager->openDialogs().size(), 1u) << "the start screen stays";
  EXPECT_TRUE(below->keys.empty());

  manager->OnHideAllDialog();
  backend.pressKey(Key::Escape);
  EXPECT_EQ(below->keys, (std::vector<Key>{Key::Escape}))
      << "with nothing open, the table hears it";
}

// --- Broadcasts ------------------------------------------------------------------------------

TEST_F(GameManagerTest, ABackgroundListenerHearsTheChosenOneAtOnceAndEveryLaterChoice) {
  Listener& early = table->addChild("early").add<Listener>();
  manager->AddOnChangeBackGround(early, &Listener::OnChangeBG);
  EXPECT_TRUE(early.backgrounds.empty()) << "no choice yet";

  manager->OnChangeBG(7);
  manager->OnChangeBG(7);  // the same one again still reaches everyone
  Listener& late = table->addChild("late").add<Listener>();
  manager->AddOnChangeBackGround(late, &Listener::OnChangeBG);
  manager->AddOnChangeBackGround(late, &Listener::OnChangeBG);  // twice: hears twice
  manager->OnChangeBG(9);
  // Early hears each choice once. Late registers after both 7s and is told the current 7 at each
  // of its two registrations, then hears 9 through both: 7, 7, 9, 9.
  EXPECT_EQ(early.backgrounds, (std::vector<SpriteId>{7, 7, 9}));
  EXPECT_EQ(late.backgrounds, (std::vector<SpriteId>{7, 7, 9, 9}));

  // Both registrations of this listener are still in place when its node goes, so the next
  // broadcast meets them.
  late.node().destroy();
  backend.frames(1);
  manager->OnChangeBG(3);  // a listener that is gone is skipped
  EXPECT_EQ(early.backgrounds.back(), 3);
}

TEST_F(GameManagerTest, TheMoneyTextIsKeptBeforeAnyListenerAndGivenToEachNewOne) {
  manager->OnUpdateMoney("5M");
  EXPECT_EQ(manager->money, "5M");
  manager->AddOnChangeMoney(*below, &Listener::OnUpdateMoney);
  // Clearing the text is an update like any other: it is broadcast, and it replaces 5M as the text
  // given to later listeners.
  manager->OnUpdateMoney("");
  Listener& late = table->addChild("late").add<Listener>();
  manager->AddOnChangeMoney(late, &Listener::OnUpdateMoney);
  EXPECT_EQ(below->moneyTexts, (std::vector<std::string>{"5M", ""}));
  EXPECT_EQ(late.moneyTexts, (std::vector<std::string>{""})) << "an empty text is still a text";
}

}  // namespace
