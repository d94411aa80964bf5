// The shell scene, pressed as a player presses it, and its demo scripts.
#include "app/shell_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_screens.h"
#include "app/ads/ad_setup.h"
#include "app/gui/kit.h"
#include "app/gui/shell_prefabs.h"
#include "base/log.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "shell/game_manager.h"
#include "shell/texts.h"
#include "table/card_pictures.h"

namespace {

// Tests call open() first and then work through the scene's buttons by name. What happened is read
// from the GameManager, which the loaded scene provides.
class ShellSceneTest : public ::testing::Test {
 protected:
  // The pictures, prefabs and scene are added before the load, which finds the scene by its name.
  // A failed ASSERT here leaves only open(), not the test that called it.
  void open(std::string demo = {}) {
    gui::addGuiKit(engine.sprites());
    gui::addShellPrefabs(engine);
    addShellScene(engine, std::move(demo));
    ASSERT_TRUE(engine.scene().load(kShellSceneName));
    backend.frames(1);
  }
  // Looks the button up by path, so "OkBox" becomes "Shell/OkBox". A wrong name is reported and
  // nothing is clicked, but the calling test goes on.
  void press(const char* button) {
    Node* node = engine.canvas().find(std::string("Shell/") + button);
    ASSERT_NE(node, nullptr) << button;
    backend.click(*node);
  }
  GameManager& manager() { return *GameManager::Instance(); }
  static std::string text(TextKey key) { return std::string(texts::get(key)); }
  // Also answers before the manager has a box, when the pointer is still null. toastText() has no
  // such check and needs a notification.
  bool boxUp() { return manager().messageBox && manager().messageBox->node().activeSelf(); }
  const std::string& toastText() { return manager().notification->txtContent->text; }
  // The toast's text at each new showing within `seconds`.
  std::vector<std::string> toastsOver(double seconds) {
    std::vector<std::string> shown;
    bool wasShowing = false;
    // Samples every 0.05 seconds and records a text when the strip starts showing or its text
    // changes while it shows. Samples A, A, B, hidden, B give A, B, B. The same text shown twice
    // with a gap that falls between two samples counts once.
    for (double t = 0; t < seconds; t += 0.05) {
      backend.advance(0.05);
      const bool showing = !manager().notification->isGetComplete();
      // back() is reached only when the previous sample was showing, and that sample's run has
      // already pushed a text, so the list is not empty there.
      if (showing && (!wasShowing || shown.back() != toastText())) shown.push_back(toastText());
      wasShowing = showing;
    }
    return shown;
  }

  logging::Capture log;
  HeadlessBackend backend;
  Engine engine{backend};
};

TEST_F(ShellSceneTest, TheQuestionsCoShowsThatItWasConfirmedAndTheQueueComesOutACB) {
  open();
  press("OkBox");
  backend.advance(0.3);
  EXPECT_EQ(manager().messageBox->content, text(TextKey::ShellOkText));
  EXPECT_EQ(manager().messageBox->type, MESSAGETYPE::OK);
  backend.pressKey(Key::Enter);
  backend.advance(0.3);
  EXPECT_FALSE(boxUp());

  press("YesNo");
  backend.advance(0.3);
  EXPECT_EQ(manager().messageBox->type, MESSAGETYPE::YES_NO);
  backend.click(manager().messageBox->btnRight->node());
  // The whole list is compared, so a second toast within the 1.5 seconds fails as well as a
  // missing one.
  EXPECT_EQ(toastsOver(1.5), (std::vector<std::string>{text(TextKey::ShellConfirmed)}));

  press("Queue");
  // The third text is expected before the second: the queue does not simply follow the order of
  // the texts' names.
  EXPECT_EQ(toastsOver(4.5), (std::vector<std::string>{text(TextKey::ShellQueueFirst),
                                                       text(TextKey::ShellQueueThird),
                                                       text(TextKey::ShellQueueSecond)}));
  for (const logging::Line& line : log.lines()) {
    EXPECT_EQ(line.level, logging::Level::Info) << line.text;
  }
}

TEST_F(ShellSceneTest, TheSampleDialogIsOneObjectToldHowOftenItWasOpenedAndClosesThreeWays) {
  open();
  press("Dialog");
  BaseDialog* first = manager().openDialogs().at(0);
  // This reference is used through all three openings. That holds because the manager reopens the
  // same dialog object, as the comparison with first checks.
  Node& panel = *first->node().findChild("Panel");
  // The number goes up with each opening, from 1 here to 2 after the next press, although the
  // object stays the same.
  EXPECT_EQ(panel.findChild("Openings")->get<Label>()->text, "Mở lần thứ 1");
  backend.click(*panel.findChild("Close"));  // the round one in the band
  EXPECT_TRUE(manager().openDialogs().empty());

  press("Dialog");
  EXPECT_EQ(manager().openDialogs().at(0), first);
  EXPECT_EQ(panel.findChild("Openings")->get<Label>()->text, "Mở lần thứ 2");
  backend.pressKey(Key::Escape);
  EXPECT_FALSE(first->node().activeSelf());

  press("Dialog");
  backend.click(*panel.findChild("Ask"));
  backend.advance(0.3);
  ASSERT_TRUE(boxUp());
  EXPECT_TRUE(first->node().activeSelf()) << "the question shows over the dialog";
  // Answering yes closes the dialog under the question too, and it is checked right after the
  // click, with no time passed.
  backend.click(manager().messageBox->btnRight->node());
  EXPECT_FALSE(first->node().activeSelf());
  EXPECT_TRUE(manager().openDialogs().empty());
}

TEST_F(ShellSceneTest, EveryDemoPlaysWithoutAnErrorAndLeavesSomethingToSee) {
  for (std::string_view demo : shellDemoNames()) {
    SCOPED_TRACE(std::string(demo));
    // Each demo has its own capture, backend and engine, so its lines and open boxes are not
    // counted against the next demo. The fixture's own engine loads no scene in this test.
    logging::Capture quiet;
    HeadlessBackend ownBackend;
    Engine own(ownBackend);
    gui::addGuiKit(own.sprites());
    gui::addShellPrefabs(own);
    addShellScene(own, std::string(demo));
    ASSERT_TRUE(own.scene().load(kShellSceneName));
    if (demo == "interstitial" || demo == "video") {
      // The adverts' demos press their buttons once the adverts have loaded.
      addCardPictures(own.sprites());
      Options options;
      options.scene = kShellSceneName;  // a gallery: no first match holds its interstitial back
      addAdvertising(own, options);
      // Two seconds cover both the loading and the demo's own press; an active AdScreen is the
      // proof.
      ownBackend.advance(2.0);
      EXPECT_NE(own.scene().findActive<AdScreen>(), nullptr);
      // Leaves out the checks below: an advert is neither a box, a toast nor a dialog, and its log
      // is not checked.
      continue;
    }
    ownBackend.advance(1.0);
    GameManager& shown = *GameManager::Instance();
    const bool box = shown.messageBox && shown.messageBox->node().activeSelf();
    const bool toast = shown.notification && !shown.notification->isGetComplete();
    // After one second a demo may show any one of the three; it is enough that the screen is not
    // bare.
    EXPECT_TRUE(box || toast || !shown.openDialogs().empty());
    for (const logging::Line& line : quiet.lines()) {
      EXPECT_EQ(line.level, logging::Level::Info) << line.text;
    }
  }
}

}  // namespace
