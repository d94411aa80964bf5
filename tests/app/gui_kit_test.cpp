/*
 * Tests the GUI kit from two sides: its pieces are painted into a painter that records only
 * geometry, and its widgets are built on a headless engine and pressed there. One function gathers
 * the paths the kit's API hands out, and a test compares them with the registered pieces, so a
 * piece and its path have to be added together. The widget tests look at the nodes, or at the draw
 * items of the last frame, to see what reached the backend. They register the kit with the
 * engine's sprites before they build a widget, and run a frame before they read drawn output.
 */
#include "app/gui/kit.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/gui/pieces.h"
#include "app/gui/theme.h"
#include "app/gui/widgets.h"
#include "base/log.h"
#include "engine/builders.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"

namespace {

// Notes every shape that reaches past the picture's edge. Soft fills are left out: shadows and
// vignettes are meant to fade out beyond it.
class BoundsPainter : public Painter {
 public:
  BoundsPainter(int width, int height) : width_(width), height_(height) {}

  int width() const override { return width_; }
  int height() const override { return height_; }
  void clear(Colour) override {}
  void fillRect(RectF r, Colour) override { check(r, "rectangle"); }
  void fillRoundedRect(RectF r, float, Colour) override { check(r, "rounded rectangle"); }
  void strokeRoundedRect(RectF r, float, float, Colour) override { check(r, "outline"); }
  void fillCircle(Vec2 c, float radius, Colour) override { check(around(c, radius), "circle"); }
  void text(std::string_view utf8, Vec2 centre, float, Colour, bool, bool) override {
    check({centre.x, centre.y, 0, 0}, "text \"" + std::string(utf8) + "\"");
  }
  void fillRoundedRectGradient(RectF r, float, const LinearGradient&) override {
    check(r, "gradient");
  }
  void fillSoftRoundedRect(RectF, float, float, Colour) override {}
  // The picture is a rectangle, so a polygon lies within it exactly when its corners do. Each
  // corner that lies outside adds an entry of its own.
  void fillPolygon(std::span<const Vec2> points, Colour) override {
    for (Vec2 p : points) check({p.x, p.y, 0, 0}, "polygon");
  }
  // The stroke spreads to both sides of its path, hence half the width around each end. If both
  // ends fit, the line between them fits too.
  void strokeLine(Vec2 from, Vec2 to, float lineWidth, Colour) override {
    check(around(from, lineWidth / 2), "line");
    check(around(to, lineWidth / 2), "line");
  }
  // Tests the full circle out to the stroke's outer rim, whatever part of it the arc covers, so an
  // arc can be noted for a side it does not draw.
  void strokeArc(Vec2 c, float radius, float lineWidth, float, float, Colour) override {
    check(around(c, radius + lineWidth / 2), "arc");
  }

  std::vector<std::string> outside;

 private:
  static RectF around(Vec2 c, float r) { return {c.x - r, c.y - r, 2 * r, 2 * r}; }
  void check(RectF r, const std::string& what) {
    constexpr float slack = 0.75f;  // the anti-aliased rim may touch the last pixel
    // For a picture 100 wide, a right edge at 100.75 still passes and one at 101 is noted; on the
    // left the limit is -0.75.
    if (r.x < -slack || r.y < -slack || r.x + r.w > width_ + slack || r.y + r.h > height_ + slack) {
      outside.push_back(what);
    }
  }
  int width_, height_;
};

TEST(GuiKit, EveryPieceIsPaintedWithinItsOwnPicture) {
  for (const gui::Piece& piece : gui::allPieces()) {
    SCOPED_TRACE(std::string(piece.path));
    BoundsPainter painter(piece.width, piece.height);
    piece.paint(painter);
    // The message is evaluated only when the expectation fails, and then the list holds at least
    // one entry, so front() is not called on an empty vector.
    EXPECT_TRUE(painter.outside.empty()) << painter.outside.front();
  }
}

// Every path the kit's API hands out, from every value of its enumerations; the marks that
// carry words in every language.
std::vector<std::string> everyPath() {
  std::vector<std::string> paths;
  // The number of styles is written out here, so a new style needs it raised. If that is forgotten
  // while its pictures are added to the pieces, the comparison of the two counts in the
  // registration test fails.
  for (int s = 0; s < 4; ++s) {
    for (gui::ButtonSize size : {gui::ButtonSize::Wide, gui::ButtonSize::Compact}) {
      paths.emplace_back(gui::buttonPath(static_cast<gui::ButtonStyle>(s), size));
    }
  }
  // This loop and the next two run up to an enumerator given by name, so they cover the
  // enumeration only while that one stays last and the values have no gaps.
  for (int i = 0; i <= static_cast<int>(gui::IconButton::SoundOff); ++i) {
    paths.emplace_back(gui::iconButtonPath(static_cast<gui::IconButton>(i)));
  }
  for (int i = 0; i <= static_cast<int>(gui::Icon::Clock); ++i) {
    paths.emplace_back(gui::iconPath(static_cast<gui::Icon>(i)));
  }
  for (int i = 0; i <= static_cast<int>(gui::DialogSize::Large); ++i) {
    paths.emplace_back(gui::dialogPath(static_cast<gui::DialogSize>(i)));
    paths.emplace_back(gui::dialogShadowPath(static_cast<gui::DialogSize>(i)));
  }
  for (int i = 0; i < 4; ++i) {
    paths.emplace_back(gui::avatarPath(i));
    paths.emplace_back(gui::rankBadgePath(i));
  }
  for (int i = 0; i < gui::kFeltCount; ++i)
    paths.emplace_back(gui::feltPath(static_cast<gui::Felt>(i)));
  for (std::string_view path :
       {gui::kSeatPanelPath, gui::kToastPath, gui::kOverlayPath, gui::kTopBarPath, gui::kPillPath,
        gui::kSelectedFramePath, gui::kScoreBoardPath, gui::kMenuPanelPath, gui::kDayTilePath,
        gui::kDayTileLitPath, gui::kTurnGlowPath, gui::kTimerTrackPath, gui::kTimerFillPath,
        gui::kPassedMarkPath, gui::kCaughtMarkPath, gui::kToggleTrackPath, gui::kToggleKnobPath}) {
    paths.emplace_back(path);
  }
  for (Language language : kLanguages) {
    if (language == kLanguages[0]) continue;  // at the paths above
    paths.push_back(texts::localizedPath(gui::kPassedMarkPath, language));
    paths.push_back(texts::localizedPath(gui::kCaughtMarkPath, language));
    for (int i = 0; i < 4; ++i)
      paths.push_back(texts::localizedPath(gui::rankBadgePath(i), language));
  }
  return paths;
}

TEST(GuiKit, EveryPathOfTheApiIsRegisteredOnceUnderItsOwnFolder) {
  logging::Capture log;
  HeadlessBackend backend;
  Engine engine(backend);
  gui::addGuiKit(engine.sprites());
  EXPECT_FALSE(engine.sprites().paintAhead(60)) << "no piece is painted ahead of need";

  // Paths and sprite ids are gathered apart: two paths that led to one sprite would leave the
  // second set smaller than the first.
  std::set<std::string> distinct;
  std::set<SpriteId> sprites;
  for (const std::string& path : everyPath()) {
    SCOPED_TRACE(std::string(path));
    EXPECT_TRUE(path.starts_with("GUI/") || path.starts_with("Icon/") ||
                path.starts_with("Background/"));
    EXPECT_TRUE(distinct.insert(path).second) << "handed out twice";
    ASSERT_TRUE(engine.sprites().has(path));
    EXPECT_FALSE(engine.sprites().painted(path)) << "painted only once drawn";
    const SpriteId sprite = engine.sprites().get(path);
    sprites.insert(sprite);
    // Puts each picture on the canvas under a node of its own, so that the single frame below
    // draws, and thereby paints, all of them.
    Node& shown = engine.canvas().addChild(path);
    shown.rect.size = {10, 10};
    shown.add<Image>().sprite = sprite;
  }
  engine.frame(0.016f);
  for (const std::string& path : everyPath()) {
    EXPECT_TRUE(engine.sprites().painted(path)) << path << " painted once a frame drew it";
  }
  EXPECT_EQ(sprites.size(), distinct.size());           // no two paths share a picture
  EXPECT_EQ(distinct.size(), gui::allPieces().size());  // and nothing painted goes unnamed
  for (const logging::Line& line : log.lines()) EXPECT_EQ(line.level, logging::Level::Info);
}

// An int outside the enumerators can still be cast to the enumeration, so the kit has to answer
// it: with an empty path, or for a dialog size with a default vector.
TEST(GuiKit, ValuesOutsideTheEnumerationsGiveNoPath) {
  EXPECT_TRUE(gui::avatarPath(-1).empty());
  EXPECT_TRUE(gui::avatarPath(4).empty());
  EXPECT_TRUE(gui::rankBadgePath(4).empty());
  EXPECT_TRUE(gui::iconButtonPath(static_cast<gui::IconButton>(99)).empty());
  EXPECT_TRUE(gui::feltPath(static_cast<gui::Felt>(gui::kFeltCount)).empty());
  EXPECT_EQ(gui::dialogSize(static_cast<gui::DialogSize>(7)), (Vec2{}));
}

// The widgets on a headless engine, as a screen builds them.
class GuiWidgets : public ::testing::Test {
 protected:
  // The root stretches over the whole canvas, so the positions given to widgets under it count
  // from the canvas's centre and can be passed to clickAt() as they are.
  GuiWidgets() : engine(backend) {
    gui::addGuiKit(engine.sprites());
    root = &addNode(engine.canvas(), "Screen", {.stretch = Stretch::Both});
  }
  // Declared before the engine, which takes it in its constructor: members are built in this order
  // and destroyed in reverse, so the backend outlives the engine.
  HeadlessBackend backend;
  Engine engine;
  Node* root = nullptr;
};

TEST_F(GuiWidgets, AButtonShowsItsStyleAndLabelAndAClickOnItsLabelReachesIt) {
  int clicks = 0;
  Button& button = gui::makeButton(*root, "Play", {100, -200}, gui::ButtonStyle::Primary,
                                   gui::ButtonSize::Compact, "Đánh",
                                   Callback<>::unowned([&clicks] { ++clicks; }));
  EXPECT_EQ(
      button.node().get<Image>()->sprite,
      engine.sprites().get(gui::buttonPath(gui::ButtonStyle::Primary, gui::ButtonSize::Compact)));
  EXPECT_EQ(button.node().rect.size, gui::kCompactButtonSize);
  ASSERT_NE(button.node().find("Label"), nullptr);
  EXPECT_EQ(button.node().find("Label")->get<Label>()->text, "Đánh");
  backend.clickAt(100, -200 + gui::kButtonLabelLift);  // on the label's middle
  EXPECT_EQ(clicks, 1);
  button.setInteractable(false);
  backend.clickAt(100, -200);
  EXPECT_EQ(clicks, 1);
  // Its text fades with it, and comes back when it can be pressed again.
  const Label& label = *button.node().find("Label")->get<Label>();
  EXPECT_LT(label.colour.a, 0.6f);
  button.setInteractable(true);
  backend.frames(1);
  EXPECT_FLOAT_EQ(label.colour.a, 1);
}

// Later siblings lie above earlier ones, so the order of building matters here: first the button,
// then the overlay that has to cover it, then the dialog.
TEST_F(GuiWidgets, AnOverlayStopsPressesOnTheScreenBelowButNotOnTheDialogAboveIt) {
  int below = 0, closed = 0;
  gui::makePrimaryButton(*root, "Under", {0, -100}, "Chơi tiếp",
                         Callback<>::unowned([&below] { ++below; }));
  gui::makeOverlay(*root);
  Node& dialog = gui::makeDialog(*root, "Box", gui::DialogSize::Small, "Thông báo");
  Button& close = gui::makeCloseButton(dialog, gui::DialogSize::Small,
                                       Callback<>::unowned([&closed] { ++closed; }));

  backend.clickAt(0, -100);     // the button under the dialog's body
  backend.clickAt(-600, -320);  // the button is not there, but the overlay is
  EXPECT_EQ(below, 0);
  backend.click(close.node());
  EXPECT_EQ(closed, 1);
  ASSERT_NE(dialog.find("Title"), nullptr);
  EXPECT_EQ(dialog.find("Title")->get<Label>()->text, "Thông báo");
  // The close button sits inside the panel, in the title band.
  const Vec3 at = close.node().localPosition;
  const Vec2 panel = gui::dialogSize(gui::DialogSize::Small);
  EXPECT_LT(at.x + gui::kIconButtonSize.x / 2, panel.x / 2);
  // Positions count from the panel's centre with y upwards, so panel.y / 2 is its top edge and the
  // right-hand side is the lower end of the title band. A point 0.41 of the button's height below
  // its centre must still lie above that end.
  EXPECT_GT(at.y - gui::kIconButtonSize.y * 0.41f, panel.y / 2 - gui::kDialogTitleBand);
}

TEST_F(GuiWidgets, ASeatPanelStartsWithoutItsGlowAndTheTimerFillShowsTheTimeLeft) {
  const gui::SeatPanel seat = gui::makeSeatPanel(*root, "Seat", {0, 200}, 2, "Player 2");
  EXPECT_FALSE(seat.glow.activeSelf());
  EXPECT_EQ(seat.avatar.sprite, engine.sprites().get(gui::avatarPath(2)));
  EXPECT_EQ(seat.name.text, "Player 2");

  Image& fill = gui::makeTimerBar(*root, "Timer", {0, 0});
  fill.fill = 0.25f;
  backend.frames(1);
  // The values are read from the draw item and not from the Image, which shows that they reach the
  // backend. Without this flag the test would also pass if the timer's picture were not drawn at
  // all.
  bool drawn = false;
  for (const DrawItem& item : backend.lastFrame().items) {
    const auto* image = std::get_if<DrawImage>(&item);
    if (!image || image->sprite != engine.sprites().get(gui::kTimerFillPath)) continue;
    drawn = true;
    EXPECT_FLOAT_EQ(image->fill, 0.25f);
    EXPECT_EQ(image->fillMethod, FillMethod::Horizontal);
    EXPECT_EQ(image->colour, theme::kSuccess);
  }
  EXPECT_TRUE(drawn);
}

TEST_F(GuiWidgets, TheSwitchWearsTheKitsPicturesAndFlipsOnAClick) {
  std::vector<bool> told;
  Toggle& toggle =
      gui::makeToggle(*root, "Sound", {200, 0}, false,
                      Callback<bool>::unowned([&told](bool on) { told.push_back(on); }));
  Image& track = *toggle.node().get<Image>();
  EXPECT_EQ(track.sprite, engine.sprites().get(gui::kToggleTrackPath));
  EXPECT_EQ(toggle.node().findChild("Knob")->get<Image>()->sprite,
            engine.sprites().get(gui::kToggleKnobPath));
  EXPECT_EQ(track.colour, theme::kToggleOff);
  backend.click(toggle.node());
  EXPECT_TRUE(toggle.isOn());
  EXPECT_EQ(told, std::vector<bool>{true});
  EXPECT_EQ(track.colour, theme::kToggleOn);
}

TEST(GuiKitWidgets, AShadowFollowsItsTextWhoeverWritesIt) {
  HeadlessBackend backend;
  Engine engine(backend);
  gui::addGuiKit(engine.sprites());
  Node& screen = engine.canvas().addChild("Screen");
  Label& amount = gui::makeText(screen, "Amount", "+1.000.000", {}, {300, 50}, gui::TextRole::Gold);
  Button& button = gui::makeButton(screen, "Claim", {0, -100}, gui::ButtonStyle::Primary,
                                   gui::ButtonSize::Wide, "Nhận", {});
  // The labels' fields are written directly, with no call to the kit, so the shadows have to pick
  // up the change by themselves by the time the frame is drawn.
  amount.text = "+2.000.000";
  amount.size = 40;
  button.node().findChild("Label")->get<Label>()->text = "Nhận thưởng";
  backend.frames(1);
  const Label& shadow = *screen.findChild("AmountShadow")->get<Label>();
  EXPECT_EQ(shadow.text, "+2.000.000");
  EXPECT_EQ(shadow.size, 40);
  EXPECT_EQ(button.node().findChild("Shadow")->get<Label>()->text, "Nhận thưởng");
  // What was drawn: each text once in its colour and once in its shadow's.
  int drawn = 0;
  for (const DrawItem& item : backend.lastFrame().items) {
    // The comparison adds 1 for each match. A shadow drawn with the old text would leave the sum
    // at 1.
    if (const auto* text = std::get_if<DrawText>(&item)) drawn += text->text == "+2.000.000";
  }
  EXPECT_EQ(drawn, 2);
}

}  // namespace
