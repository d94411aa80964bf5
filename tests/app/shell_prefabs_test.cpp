// The real message box and notification assets: clicked, laid out and stacked as a player sees
// them, over a table screen with a button of its own.
#include "app/gui/shell_prefabs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/gui/fit_text.h"
#include "app/gui/kit.h"
#include "base/log.h"
#include "engine/builders.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "shell/game_manager.h"
#include "shell/texts.h"
#include "support/canvas_rects.h"

namespace {

// Receives the callback that show() gives the box. The count tells no call, one call and two calls
// apart, which a plain flag could not.
class Confirmations : public Behaviour {
 public:
  int count = 0;
  void OnConfirm() { ++count; }
};

// Each test gets its own engine on the headless backend, so a box or strip left open by one test
// cannot reach the next. Tests act through backend clicks and elapsed time, then read the nodes,
// the labels and the captured log.
class ShellPrefabsTest : public ::testing::Test {
 protected:
  // The pictures and prefabs go in first, then the table, then the dialog layer over it. The
  // button's position, (0, 100), is the point the hit tests ask about later.
  ShellPrefabsTest() {
    gui::addGuiKit(engine.sprites());
    gui::addShellPrefabs(engine);
    Node& table = addImage(engine.canvas(), "Table", {.stretch = Stretch::Both}).node();
    confirmations = &table.add<Confirmations>();
    deal = &addButton(table, "Deal", {.at = {0, 100}, .size = {200, 80}}, {});
    manager = &gui::addDialogLayer(engine.scene());
  }

  // Opens the box with OnConfirm as its callback and lets kPopSeconds pass, so tests measure and
  // click it after its opening time.
  void show(const std::string& title, const std::string& text, MESSAGETYPE type) {
    manager->ShowMessageBox(title, text, type,
                            Callback<>(*confirmations, &Confirmations::OnConfirm));
    backend.advance(MessageBox::kPopSeconds);
  }
  // Dereferences the manager's box without a check, so a test calls show() first. panel(), part()
  // and label() build on it, and part() also needs a name that exists under the panel.
  MessageBox& box() { return *manager->messageBox; }
  Node& panel() { return *box().panel; }
  Node& part(const char* name) { return *panel().findChild(name); }
  std::string label(const Ref<Button>& button) {
    return button->node().findChild("Label")->get<Label>()->text;
  }
  // Wraps the text at the label's own width and counts the line breaks plus one: two breaks give
  // 3, and an empty text still counts as 1.
  int lines(const Label& text) {
    const std::string shown = text.shownText(text.node().rectSize().x, backend);
    return 1 + static_cast<int>(std::count(shown.begin(), shown.end(), '\n'));
  }

  // Members are built in this order and destroyed in reverse. The capture therefore sees what the
  // engine logs from its construction on, and the backend outlives the engine that refers to it.
  // The raw pointers below are set in the constructor and own nothing.
  logging::Capture log;
  HeadlessBackend backend;
  Engine engine{backend};
  Confirmations* confirmations = nullptr;
  Button* deal = nullptr;
  GameManager* manager = nullptr;
};

TEST_F(ShellPrefabsTest, AnOkBoxShowsItsTextsAndOneCentredOkThatClosesItAndCallsOnce) {
  show("Thông báo", "Đã lưu.", MESSAGETYPE::OK);
  EXPECT_EQ(box().txtTitle->text, "Thông báo");
  EXPECT_EQ(panel().findChild("TitleShadow")->get<Label>()->text, "Thông báo")
      << "the title's shadow follows it";
  EXPECT_EQ(label(box().btnOk), "OK");
  EXPECT_FALSE(box().btnLeft->node().activeSelf());
  EXPECT_FALSE(box().btnRight->node().activeSelf());
  EXPECT_NEAR(box().btnOk->node().worldPosition().x, panel().worldPosition().x, 1e-3);

  // Two clicks with no advance between them: the second must not call back again, so the count
  // below is 1 and not 2.
  backend.click(box().btnOk->node());
  backend.click(box().btnOk->node());
  backend.advance(MessageBox::kPopSeconds);
  EXPECT_EQ(confirmations->count, 1);
  EXPECT_FALSE(box().node().activeSelf());
  // The capture has run since the fixture was built, so a warning from making the prefabs fails
  // here just as one from the box does.
  for (const logging::Line& line : log.lines()) {
    EXPECT_EQ(line.level, logging::Level::Info) << line.text;
  }
}

TEST_F(ShellPrefabsTest, AQuestionHasKhongOnTheLeftAndCoOnTheRightAndOnlyCoConfirms) {
  show(std::string(texts::get(TextKey::NoticeTitle)),
       std::string(texts::get(TextKey::BackToHomeQuestion)), MESSAGETYPE::YES_NO);
  EXPECT_EQ(label(box().btnLeft), "Không");
  EXPECT_EQ(label(box().btnRight), "Có");
  EXPECT_FALSE(box().btnOk->node().activeSelf());
  const float centre = panel().worldPosition().x;
  // Both distances are measured outwards from the panel's centre. With the centre at 0 and the
  // left button at -120, the right one has to be at 120.
  EXPECT_NEAR(centre - box().btnLeft->node().worldPosition().x,
              box().btnRight->node().worldPosition().x - centre, 1e-3)
      << "the pair is centred";

  backend.click(box().btnLeft->node());
  backend.advance(MessageBox::kPopSeconds);
  EXPECT_EQ(confirmations->count, 0);
  EXPECT_FALSE(box().node().activeSelf());

  // The same box is asked again after a refusal. A count of exactly 1 shows that the first
  // question's callback is not called along with the second's.
  show("Thông báo", "Lại?", MESSAGETYPE::YES_NO);
  backend.click(box().btnRight->node());
  // Checked before the closing time passes: the callback comes with the click and does not wait
  // for the box to go.
  EXPECT_EQ(confirmations->count, 1);
  backend.advance(MessageBox::kPopSeconds);
  EXPECT_FALSE(box().node().activeSelf());
}

TEST_F(ShellPrefabsTest, EveryTextWrapsInsideThePanelTheLongestInTheLargeOne) {
  struct Case {
    const char* what;
    std::string text;
    Vec2 panel;
    int fewestLines;
  };
  std::string twice;
  for (int i = 0; i < 2; ++i) twice += std::string(texts::get(TextKey::ShellLongText)) + " ";
  // The order matters. The box is not closed between cases, so the panel has to grow from Small to
  // Large and, with the last case, shrink back.
  const Case cases[] = {
      {"a question", std::string(texts::get(TextKey::BackToHomeQuestion)),
       gui::dialogSize(gui::DialogSize::Small), 1},
      {"a paragraph", std::string(texts::get(TextKey::ShellLongText)),
       gui::dialogSize(gui::DialogSize::Large), 3},
      {"two paragraphs", twice, gui::dialogSize(gui::DialogSize::Large), 8},
      {"a short one again", "Đã lưu.", gui::dialogSize(gui::DialogSize::Small), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // YES_NO, because the loop below measures both the Left and the Right button.
    show("Luật chơi", c.text, MESSAGETYPE::YES_NO);
    backend.frames(1);
    EXPECT_EQ(panel().rectSize(), c.panel);
    const Label& content = *box().txtContent;
    const int count = lines(content);
    EXPECT_GE(count, c.fewestLines);
    // The height of the text is lines times font size times line spacing; 3 lines at size 20 need
    // 60 * kLineSpacing, which has to fit the label's rectangle.
    EXPECT_LE(count * content.size * gui::kLineSpacing, content.node().rectSize().y);
    // The size is read back from the label after fitting: text may not be made to fit by going
    // below 15.
    EXPECT_GE(content.size, 15);
    // Rectangles are in canvas units with y upwards, so y is the bottom edge and y + h the top
    // one.
    const RectF body = onCanvas(part("Panel"));
    for (const char* name : {"Title", "Content", "Left", "Right"}) {
      EXPECT_TRUE(inside(onCanvas(part(name)), body)) << name;
    }
    // The text keeps clear of the buttons under it.
    EXPECT_GT(onCanvas(part("Content")).y, onCanvas(part("Right")).y + gui::kCompactButtonSize.y);
  }
}

TEST_F(ShellPrefabsTest, ATextTooLongForTheLargePanelIsCutWithAnEllipsisAndAWarning) {
  std::string page;
  // Twelve paragraphs, six times the longest text that the wrapping test expects to fit.
  for (int i = 0; i < 12; ++i) page += std::string(texts::get(TextKey::ShellLongText)) + " ";
  show("Luật chơi", page, MESSAGETYPE::OK);
  backend.frames(1);
  const Label& content = *box().txtContent;
  EXPECT_LE(lines(content) * content.size * gui::kLineSpacing, content.node().rectSize().y);
  // The cut is made in the label's own text, while the box's content, checked next, stays whole.
  EXPECT_TRUE(content.text.ends_with("…")) << content.text;
  EXPECT_EQ(box().content, page) << "the box keeps what it was asked to say";
  EXPECT_EQ(log.count("does not fit its"), 1);
  // Five more frames would repeat the warning if the text were fitted again on each of them.
  backend.frames(5);
  EXPECT_EQ(log.count("does not fit its"), 1) << "cut once, not every frame";
}

TEST_F(ShellPrefabsTest, TheBoxDimsAndBlocksTheTableAndTheStripBlocksOnlyWhereItIs) {
  EXPECT_EQ(engine.buttonAt({0, 100}), deal);
  show("Thông báo", "Chờ đã", MESSAGETYPE::OK);
  EXPECT_EQ(engine.buttonAt({0, 100}), nullptr) << "the panel covers it";
  EXPECT_EQ(engine.buttonAt({500, 300}), nullptr) << "so does the dim around the panel";
  backend.click(box().btnOk->node());
  // The table's button can be hit again only after the closing time, so it passes before the next
  // check.
  backend.advance(MessageBox::kPopSeconds);
  EXPECT_EQ(engine.buttonAt({0, 100}), deal);

  // A strip over the table's button: the press stops at the strip.
  deal->node().localPosition = {0, 360 - gui::kTopBarSize.y - 10 - gui::kToastSize.y / 2, 0};
  // Counts down from the canvas's top edge at 360: the bar, a gap of 10, then half a strip. With a
  // bar of 60 and a strip of 80 the button would be centred at 360 - 60 - 10 - 40 = 250, behind
  // the strip.
  manager->ShowNotification("Đến lượt bạn");
  backend.advance(Notification::kSlideSeconds);
  EXPECT_EQ(engine.buttonAt(deal->node().worldPosition().xy()), nullptr);
  // The strip stays for kHoldSeconds and then needs another kSlideSeconds to leave; after both,
  // the press reaches the button again.
  backend.advance(Notification::kHoldSeconds + Notification::kSlideSeconds);
  EXPECT_EQ(engine.buttonAt(deal->node().worldPosition().xy()), deal);
}

TEST_F(ShellPrefabsTest, TheStripRestsOutOfSightAndSlidesToJustUnderTheTopBar) {
  manager->ShowNotification(std::string(texts::get(TextKey::ShellQueueFirst)));
  Notification& toast = *manager->notification;
  Node& strip = *toast.panel->findChild("Strip");
  // The canvas is centred on the origin: a height of 720 runs from -360 to 360, which is where the
  // 360 below comes from.
  const RectF canvas{-kCanvasSize.x / 2, -kCanvasSize.y / 2, kCanvasSize.x, kCanvasSize.y};
  // Read before any time has passed, so this is the resting place: the strip's bottom edge is at
  // or above the canvas's top edge.
  EXPECT_GE(onCanvas(strip).y, canvas.y + canvas.h) << "at rest it is above the top edge";
  backend.advance(Notification::kSlideSeconds);
  const RectF shown = onCanvas(strip);
  EXPECT_TRUE(inside(shown, canvas));
  EXPECT_LE(shown.y + shown.h, 360 - gui::kTopBarSize.y) << "under the top bar";
  EXPECT_NEAR(shown.x + shown.w / 2, 0, 1e-3);
  const Label& text = *toast.txtContent;
  EXPECT_EQ(lines(text), 1);
  EXPECT_TRUE(inside(onCanvas(text.node()), shown));
}

}  // namespace
