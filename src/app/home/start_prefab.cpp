// "GUI/Start": the start screen on the chosen felt.
#include <array>
#include <functional>
#include <string>

#include "app/gui/kit.h"
#include "app/gui/shell_prefabs.h"
#include "app/gui/theme.h"
#include "app/gui/widgets.h"
#include "app/home/home_prefabs.h"
#include "base/log.h"
#include "engine/builders.h"
#include "engine/engine.h"
#include "engine/row_layout.h"
#include "profile/game_define.h"
#include "profile/utils_game.h"
#include "shell/text_binding.h"
#include "table/card_pictures.h"
#include "table/tl_controller.h"

namespace home {

namespace {

using gui::ButtonSize;
using gui::ButtonStyle;
using gui::TextRole;

constexpr float kTopBarY = gui::kTopBarCentreY;
constexpr Vec2 kCardSize{112, 157};
constexpr float kFirstRowY = 34;
constexpr float kRowPitch = 110;     // between the centres of two rows of buttons
constexpr float kCaptionBelow = 52;  // from a button's centre to its caption's
constexpr float kButtonsApart = 28;  // between two buttons of a row

// A row of buttons centred on the canvas; a hidden one leaves no gap.
Node& buttonRow(Node& parent, std::string name, float y) {
  Node& row =
      addNode(parent, std::move(name), {.at = {0, y}, .size = {800, gui::kWideButtonSize.y}});
  row.add<RowLayout>().spacing = kButtonsApart;
  return row;
}

// A wide button with a small line under it, in a slot of the button's size (so a row lays the
// slot out like a bare button).
Button& captionedButton(Node& row, std::string name, ButtonStyle style, TextKey text,
                        std::function<std::string()> caption, Button::Handler onClick) {
  Node& slot = addNode(row, name + "Slot", {.size = gui::kWideButtonSize});
  Button& button = gui::makeButton(slot, std::move(name), {0, 0}, style, ButtonSize::Wide, text,
                                   std::move(onClick));
  Label& under = gui::makeComposedText(slot, "Caption", std::move(caption), {0, -kCaptionBelow},
                                       {300, 24}, TextRole::Caption);
  under.colour = theme::kTextGold;
  return button;
}

// Four cards of one rank fanned about `centre`, turned by `tilt` as a whole.
void fan(Node& parent, std::string name, int rank, Vec2 centre, float tilt) {
  Node& hand = addNode(parent, std::move(name), {.at = centre, .size = {300, 220}});
  hand.localEuler.z = tilt;
  for (int suit = 0; suit < 4; ++suit) {
    const float offset = static_cast<float>(suit) - 1.5f;
    Image& card =
        addImage(hand, "Card" + std::to_string(suit),
                 {.at = {offset * 34, -offset * offset * 6}, .size = kCardSize},
                 {.sprite = hand.engine().sprites().get(cardPicturePath(rank * 4 + suit))});
    card.node().localEuler.z = -offset * 12;
    card.blocksPointer = false;
  }
}

void buildTopBar(Node& root, StartDialog& start) {
  gui::makeImage(root, "TopBar", gui::kTopBarPath, {0, kTopBarY}, gui::kTopBarSize);
  // The balance, with its coin, at the left.
  gui::makeImage(root, "MoneyPill", gui::kPillPath, {-486, kTopBarY}, gui::kPillSize);
  gui::makeImage(root, "Coin", gui::iconPath(gui::Icon::Coin), {-574, kTopBarY}, gui::kIconSize);
  start.txtMoney =
      &gui::makeText(root, "Money", "", {-470, kTopBarY}, {150, 40}, TextRole::Gold, HAlign::Left);

  // The leaderboard and the help at the right. The video reward button is the table's: this
  // screen pays for a video through its own "Nhận coin".
  gui::makeTopBarButton(root, "Leaderboard", 490, gui::IconButton::Statistics,
                        Callback<>(start, &StartDialog::OnClickLeaderboard));
  gui::makeTopBarButton(root, "Help", 572, gui::IconButton::Help,
                        Callback<>(start, &StartDialog::OnClickHelp));
}

void buildTitle(Node& root) {
  Label& title =
      gui::makeText(root, "Title", TextKey::StartTitle, {0, 200}, {700, 110}, TextRole::Title);
  title.size = 92;
  Label& subtitle = gui::makeText(root, "Subtitle", TextKey::StartSubtitle, {0, 130}, {400, 36},
                                  TextRole::Heading);
  subtitle.colour = theme::kGoldLight;
  // The lowest and the highest cards of the deck on either side.
  fan(root, "LowCards", 0, {-470, -60}, 8);
  fan(root, "HighCards", 12, {470, -60}, -8);
}

void buildButtons(Node& root, StartDialog& start) {
  // The menu's panel holds the three rows and the captions under them.
  const float menuCentre = kFirstRowY - kRowPitch;
  gui::makeImage(root, "Menu", gui::kMenuPanelPath, {0, menuCentre}, gui::kMenuPanelSize)
      .blocksPointer = false;
  Node& main = buttonRow(root, "MainRow", kFirstRowY);
  Button& resume =
      gui::makeButton(main, "Resume", {0, 0}, ButtonStyle::Primary, ButtonSize::Wide,
                      TextKey::StartResume, Callback<>(start, &StartDialog::OnClickResume));
  start.btResume = resume.node();
  captionedButton(main, "NewGame", ButtonStyle::Primary, TextKey::StartNewGame,
                  texts::formatted(TextKey::StartNewGameFee,
                                   UtilsGame::FormatMoney(GameDefine::MONEY_JOIN_TABLE)),
                  Callback<>(start, &StartDialog::OnClickNewGame));

  Node& more = buttonRow(root, "MoreRow", kFirstRowY - kRowPitch);
  captionedButton(more, "Reward", ButtonStyle::Secondary, TextKey::StartReward,
                  texts::formatted(TextKey::StartRewardHint,
                                   UtilsGame::FormatMoney(GameDefine::MONEY_WATCH_VIDEO)),
                  Callback<>(start, &StartDialog::OnClickReward));
  gui::makeButton(more, "Setting", {0, 0}, ButtonStyle::Secondary, ButtonSize::Wide,
                  TextKey::StartSetting, Callback<>(start, &StartDialog::OnClickSetting));

  Node& last = buttonRow(root, "LastRow", kFirstRowY - 2 * kRowPitch);
  start.btRate = gui::makeButton(last, "Rate", {0, 0}, ButtonStyle::Neutral, ButtonSize::Wide,
                                 TextKey::StartRate, Callback<>(start, &StartDialog::OnClickRate))
                     .node();
  gui::makeButton(last, "Quit", {0, 0}, ButtonStyle::Danger, ButtonSize::Wide, TextKey::StartQuit,
                  Callback<>(start, &StartDialog::OnQuitGame));
}

// The other applications and the publisher, small along the foot.
void buildFooter(Node& root, StartDialog& start) {
  constexpr float kScale = 0.72f;  // wide buttons, small: room for their labels
  Node& foot =
      addNode(root, "Footer", {.at = {0, -322}, .size = {1000, gui::kWideButtonSize.y * kScale}});
  foot.add<RowLayout>().spacing = 12;
  start.footer = foot;
  gui::makeText(foot, "MoreGames", TextKey::StartMoreGames, {0, 0}, {170, 30}, TextRole::Caption,
                HAlign::Right);
  auto small = [&](std::string name, TextKey text, Button::Handler onClick) -> NodeRef {
    // A slot of the small size, so the row spaces it as it is drawn.
    Node& slot =
        addNode(foot, name + "Slot",
                {.size = {gui::kWideButtonSize.x * kScale, gui::kWideButtonSize.y * kScale}});
    Button& button = gui::makeButton(slot, std::move(name), {0, 0}, ButtonStyle::Neutral,
                                     ButtonSize::Wide, text, std::move(onClick));
    button.node().localScale = {kScale, kScale, 1};
    return slot;
  };
  start.btOtherApps[0] = small("OtherApp1", TextKey::StartOtherAppOne,
                               Callback<>::tied(start, [&start] { start.OnClickOtherApp(0); }));
  start.btOtherApps[1] = small("OtherApp2", TextKey::StartOtherAppTwo,
                               Callback<>::tied(start, [&start] { start.OnClickOtherApp(1); }));
  start.btPublisher = small("Publisher", TextKey::StartPublisher,
                            Callback<>(start, &StartDialog::OnClickPublisher));
}

}  // namespace

void buildStartScreen(Node& root, const StoreLinks& links) {
  root.rect.fillParent();
  Sprites& sprites = root.engine().sprites();
  StartDialog& start = root.add<StartDialog>();
  start.links = links;
  // A paid new game starts a fresh series on the table this screen covers.
  start.onNewGame = Callback<>::tied(start, [] {
    if (TLController* table = TLController::Find()) {
      table->OnNewGame();
    } else {
      logging::warning("No table under the start screen: the new game has nothing to reset");
    }
  });
  // "Chơi tiếp" reveals the table; a match saved by an earlier run is restored on it first.
  start.onResume = Callback<>::tied(start, [] {
    if (TLController* table = TLController::Find()) table->OnResumeGame();
  });
  start.imgBG = &addImage(root, "Background", {.stretch = Stretch::Both},
                          {.sprite = sprites.get(gui::feltPath(gui::Felt::Classic))});
  buildTopBar(root, start);
  buildTitle(root);
  buildButtons(root, start);
  buildFooter(root, start);
}

}  // namespace home
