// The message box through the GameManager, clicked and keyed as a player does.
#include "shell/message_box.h"

#include <gtest/gtest.h>

#include "base/log.h"
#include "shell_fixture.h"

namespace {

// Helpers for driving one box through request, pop, answer and shrink. They read the box through
// the manager, so box() must not be null: scale() and up() may be used only after a first request.
class MessageBoxTest : public ShellTest {
 protected:
  // Bound to the listener on the table, which also records keys, so one object shows both whether
  // the action ran and whether a key slipped past the box.
  Callback<> confirm() { return Callback<>(*below, &Listener::OnConfirm); }
  // Shows a box and lets it pop in fully.
  void shown(MESSAGETYPE type, Callback<> action, const char* text = "Text") {
    manager->ShowMessageBox("Title", text, type, std::move(action));
    // Exactly the length of the pop: on return the scale is 1 and the box has just come to rest.
    backend.advance(MessageBox::kPopSeconds);
  }
  float scale() const { return box()->panel->localScale.x; }
  // Stays true during the shrink; the node is switched off only at its end. Use closing() to tell
  // the two apart.
  bool up() const { return box()->node().activeSelf(); }
};

TEST_F(MessageBoxTest, ItPopsInOverThreeTenthsOfASecondWithTheTextsOfTheRequest) {
  manager->ShowMessageBox("Thông báo", "Bạn muốn trở về màn hình home không?", MESSAGETYPE::YES_NO,
                          confirm());
  ASSERT_NE(box(), nullptr);
  EXPECT_EQ(box()->node().parent(), container);
  // The scale is 0 as soon as the request returns, before a frame has run, so the box cannot flash
  // up at full size.
  EXPECT_EQ(scale(), 0);
  EXPECT_EQ(box()->txtTitle->text, "Thông báo");
  EXPECT_EQ(box()->txtContent->text, "Bạn muốn trở về màn hình home không?");
  backend.advance(0.15);
  // Half of the 0.3 s gives half the scale.
  EXPECT_NEAR(scale(), 0.5f, 1e-3) << "linear";
  backend.advance(0.15);
  EXPECT_EQ(scale(), 1);
  EXPECT_FALSE(button("Ok").activeSelf());
  EXPECT_TRUE(button("Left").activeSelf());
  EXPECT_TRUE(button("Right").activeSelf());

  // The form without a title has to clear the old one, since the same box is used again and would
  // otherwise still say it.
  manager->ShowMessageBox("Chỉ có chữ", MESSAGETYPE::OK);
  EXPECT_EQ(box()->txtTitle->text, "");
  EXPECT_EQ(box()->title, "");
  EXPECT_TRUE(button("Ok").activeSelf());
  EXPECT_FALSE(button("Left").activeSelf());
  EXPECT_EQ(container->children().size(), 1u) << "one box, built once";
}

TEST_F(MessageBoxTest, OkClosesOnceAndCallsOnceWhateverIsClickedDuringTheShrink) {
  shown(MESSAGETYPE::OK, confirm());
  click("Ok");
  // The action runs within the click, not at the end of the shrink.
  EXPECT_EQ(below->confirmed, 1);
  EXPECT_TRUE(box()->closing());
  backend.advance(0.1);
  click("Ok");  // the box is still there, shrinking
  backend.pressKey(Key::Enter);
  EXPECT_EQ(below->confirmed, 1);
  // 0.1 and 0.2 s make up the 0.3 s of the shrink, so neither the second click nor Enter has
  // restarted it.
  backend.advance(0.2);
  EXPECT_FALSE(up());
  EXPECT_EQ(below->confirmed, 1);
  EXPECT_TRUE(below->keys.empty());
}

TEST_F(MessageBoxTest, YesCallsTheActionThenClosesAndNoOnlyCloses) {
  shown(MESSAGETYPE::YES_NO, confirm());
  // Left is the No button and Right the Yes button.
  click("Left");
  backend.advance(MessageBox::kPopSeconds);
  EXPECT_FALSE(up());
  EXPECT_EQ(below->confirmed, 0);

  shown(MESSAGETYPE::YES_NO, confirm());
  click("Right");
  EXPECT_EQ(below->confirmed, 1);
  // A second Yes while the box shrinks must not run the action again.
  click("Right");
  backend.advance(MessageBox::kPopSeconds);
  EXPECT_FALSE(up());
  EXPECT_EQ(below->confirmed, 1);
}

TEST_F(MessageBoxTest, AQuestionWithoutAnActionCanOnlyBeDismissed) {
  shown(MESSAGETYPE::YES_NO, confirm());
  shown(MESSAGETYPE::YES_NO, {});  // an earlier action must not stay behind
  // The Yes button has no handler at all here, so neither the first request's action nor a close
  // can come from it.
  EXPECT_EQ(box()->btnRight->onClickCount(), 0u);
  click("Right");
  backend.pressKey(Key::Enter);
  // Far longer than the 0.3 s shrink: had the click or Enter begun a close, the box would be gone
  // by now.
  backend.advance(1);
  EXPECT_TRUE(up());
  EXPECT_FALSE(box()->closing());
  click("Left");
  backend.advance(MessageBox::kPopSeconds);
  EXPECT_FALSE(up());
  EXPECT_EQ(below->confirmed, 0);
}

TEST_F(MessageBoxTest, ASecondRequestReplacesTextsKindAndActionAndOnlyTheNewActionRuns) {
  // A second listener, so that the counts tell which request's action ran.
  Listener& other = table->addChild("other").add<Listener>();
  shown(MESSAGETYPE::YES_NO, confirm(), "first");
  shown(MESSAGETYPE::OK, Callback<>(other, &Listener::OnConfirm), "second");
  EXPECT_EQ(box()->content, "second");
  EXPECT_EQ(box()->type, MESSAGETYPE::OK);
  EXPECT_EQ(box()->btnOk->onClickCount(), 1u) << "replaced, never added";
  click("Ok");
  EXPECT_EQ(below->confirmed, 0);
  EXPECT_EQ(other.confirmed, 1);
}

TEST_F(MessageBoxTest, ARequestDuringTheShrinkEndsItAndTheNewBoxStays) {
  shown(MESSAGETYPE::OK, {});
  click("Ok");
  // The shrink has 0.1 s to go when the next request arrives.
  backend.advance(0.2);
  manager->ShowMessageBox("again", MESSAGETYPE::OK, confirm());
  // Covers the rest of the old shrink and the whole new pop. A shrink left running would hide the
  // new box within this second.
  backend.advance(1);
  EXPECT_TRUE(up());
  EXPECT_EQ(scale(), 1);
  click("Ok");  // enabled again
  EXPECT_EQ(below->confirmed, 1);
}

// Actions that ask for another box from inside the click.
class Chain : public Behaviour {
 public:
  // Enters the manager again while the box is still handling the click that called it.
  void OnConfirm() { GameManager::Instance()->ShowMessageBox("Đã xong", MESSAGETYPE::OK); }
};

TEST_F(MessageBoxTest, AnActionThatShowsTheNextBoxKeepsThatBoxUp) {
  Chain& chain = table->addChild("chain").add<Chain>();
  // Tried with both confirming buttons, Ok and Yes: the close that belongs to the click must not
  // take down the box its own action has just asked for.
  for (MESSAGETYPE type : {MESSAGETYPE::OK, MESSAGETYPE::YES_NO}) {
    SCOPED_TRACE(static_cast<int>(type));
    shown(type, Callback<>(chain, &Chain::OnConfirm));
    click(type == MESSAGETYPE::OK ? "Ok" : "Right");
    backend.advance(1);
    EXPECT_TRUE(up());
    EXPECT_EQ(box()->content, "Đã xong");
    EXPECT_EQ(scale(), 1);
  }
}

TEST_F(MessageBoxTest, AnActionWhoseObjectIsGoneIsSkippedWithAWarningAndTheBoxStillCloses) {
  for (MESSAGETYPE type : {MESSAGETYPE::OK, MESSAGETYPE::YES_NO}) {
    SCOPED_TRACE(static_cast<int>(type));
    Listener& gone = table->addChild("gone").add<Listener>();
    shown(type, Callback<>(gone, &Listener::OnConfirm));
    // Destroyed between request and click, so the box holds an action whose target has gone.
    gone.node().destroy();
    backend.frames(1);
    logging::Capture log;
    click(type == MESSAGETYPE::OK ? "Ok" : "Right");
    EXPECT_EQ(log.count("action belongs to a screen object that is gone; it is skipped"), 1);
    // The warning is the only line: closing without the action is not an error.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, logging::Level::Warning);
    backend.advance(MessageBox::kPopSeconds);
    EXPECT_FALSE(up());
  }
}

TEST_F(MessageBoxTest, EscapeAnswersNoOrOkAndEnterConfirmsAndNoKeyGetsPastTheBox) {
  struct Case {
    MESSAGETYPE type;
    Key key;
    int confirmed;
  };
  // Escape on a question counts as No, so the action does not run (0). A plain message has no No,
  // so there Escape counts as Ok and runs it (1).
  const Case cases[] = {
      {MESSAGETYPE::YES_NO, Key::Escape, 0},
      {MESSAGETYPE::YES_NO, Key::Enter, 1},
      {MESSAGETYPE::OK, Key::Escape, 1},
      {MESSAGETYPE::OK, Key::Enter, 1},
  };
  manager->OnShowDialog("GUI/Setting");  // under the box: Escape must not close it
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " " << static_cast<int>(c.key));
    // The listener is shared by all the cases; without the reset the expected counts would add up.
    below->confirmed = 0;
    shown(c.type, confirm());
    backend.pressKey(Key::Space);
    EXPECT_TRUE(up());
    backend.pressKey(c.key);
    EXPECT_EQ(below->confirmed, c.confirmed);
    EXPECT_TRUE(box()->closing());
    backend.advance(MessageBox::kPopSeconds);
    EXPECT_FALSE(up());
  }
  // Setting has survived both Escapes, so each was used up by the box above it.
  EXPECT_EQ(manager->openDialogs().size(), 1u);
  EXPECT_TRUE(below->keys.empty());
}

}  // namespace
