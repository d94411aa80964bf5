/*
 * Builds the table as one node tree under the felt and wires its parts together. buildTable makes
 * the parts first (top bar, score board, deal pile, seats, table cards, hand), then gives them
 * pointers to one another, since several need a part built after them. TLController sits in the
 * middle: the deal, play and pass buttons call it, while the scene, the hubs, the hand and the
 * table cards listen to its signals or its seats. addTableScene must run before the scene is
 * built, because the builders fetch the pictures and prefabs it registers.
 */
#include "app/table/table_scene.h"

#include <array>
#include <string>
#include <vector>

#include "ads/local_ad_services.h"
#include "app/demo_script.h"
#include "app/gui/kit.h"
#include "app/gui/shell_prefabs.h"
#include "app/gui/theme.h"
#include "app/gui/widgets.h"
#include "app/home/home_prefabs.h"
#include "app/table/match_statistics.h"
#include "app/table/table_layout.h"
#include "app/table/table_pictures.h"
#include "app/table/table_prefabs.h"
#include "app/table/table_seats.h"
#include "engine/builders.h"
#include "engine/engine.h"
#include "engine/row_layout.h"
#include "engine/time_scale.h"
#include "home/start_dialog.h"
#include "shell/game_manager.h"
#include "shell/texts.h"
#include "table/base_hub.h"
#include "table/card_finish.h"
#include "table/card_in_hand.h"
#include "table/card_on_table.h"
#include "table/card_pictures.h"
#include "table/hand_hint.h"
#include "table/table_autoplay.h"
#include "table/table_keys.h"
#include "table/table_settings.h"
#include "table/tl_controller.h"
#include "table/tl_scene.h"

namespace {

using namespace table_layout;

// After a restart the table opens on the start screen when a match was saved, so that the
// player chooses: "Chơi tiếp" restores it, "Ván mới" pays for a fresh series.
class SavedMatchOffer : public Behaviour {
 public:
  Ref<TLController> controller;

 protected:
  void onFirstFrame() override { start(offer()); }

 private:
  // A coroutine, so that it can let one frame pass before it looks for a save; it ends without
  // showing anything when there is no controller, no manager or no saved match.
  Sequence offer() {
    co_await nextFrame();  // the controller sets the table up, and reads the save, in its first
    GameManager* manager = GameManager::Instance();
    if (!controller || manager == nullptr || !controller->hasSavedMatch()) co_return;
    // The game's own scene opens its start screen with the table; it then only gains "Chơi
    // tiếp" here, so that the daily reward it opened stays on top.
    for (BaseDialog* open : manager->openDialogs()) {
      // The start screen is recognised by its component, and the open one is shown again with
      // `true` instead of a second one being opened.
      if (open->node().get<StartDialog>() != nullptr) {
        open->OnShow(DialogData(true));
        co_return;
      }
    }
    // Reached only when no open dialog is a start screen; the same `true` goes with the new one.
    manager->OnShowDialog(DialogPath::Start, true);
  }
};

constexpr const char* kStorePage = "https://tienlen.example/danh-gia";
// The strong bot's fixed playouts without a window and without --seed.
constexpr std::uint64_t kHeadlessSearchSeed = 1;

// Built once, at the first call, and shared by buildTable and tableDemoNames. Each step is a time
// in seconds and the path of the node to press, spelled with the names the builders give:
// "Table/DealPile/Deal" is the felt, the pile, then its button. Renaming a node on such a path
// breaks the script.
const std::vector<Demo>& demos() {
  static const std::vector<Demo> all = [] {
    constexpr const char* kDeal = "Table/DealPile/Deal";
    constexpr const char* kSettings = "Table/Settings";
    constexpr const char* kTablePage = "Dialogs/Setting/Panel/Tab1";
    constexpr const char* kDone = "Dialogs/Setting/Panel/Done";
    return std::vector<Demo>{
        {"hint",
         {{0.3f, kDeal},
          {4.0f, "Table/SeatOne/Controls/Hint"},
          {5.0f, "Table/SeatOne/Controls/Hint"}}},
        {"grouped", {{0.3f, kDeal}, {3.5f, "Table/Sort"}}},
        {"four-colour",
         {{0.3f, kDeal},
          {2.4f, kSettings},
          {2.7f, kTablePage},
          {3.2f, "Dialogs/Setting/Panel/Table/FourColour"},
          {3.6f, kDone}}},
        {"strong",
         {{0.2f, kSettings},
          {0.5f, kTablePage},
          {0.8f, "Dialogs/Setting/Panel/Table/Difficulty1"},
          {1.1f, kDone},
          {1.6f, kDeal}}},
        {"resume",
         {{0.3f, "Dialogs/DailyReward/Panel/Later"}, {0.7f, "Dialogs/Start/MainRow/Resume"}}},
    };
  }();
  return all;
}

// Returns its back button (the keyboard's Escape presses it).
Button& buildTopBar(Node& table, TLScene& scene) {
  gui::makeImage(table, "TopBar", gui::kTopBarPath, {0, gui::kTopBarCentreY}, gui::kTopBarSize);
  gui::makeText(table, "Title", TextKey::TableTitle, {0, gui::kTopBarCentreY}, {400, 44},
                gui::TextRole::Heading);
  Button& back = gui::makeTopBarButton(table, "Back", kBackX, gui::IconButton::Back,
                                       Callback<>(scene, &TLScene::OnClickBack));
  // The profile's video reward button, between matches; its behaviour sits on the slot's
  // child and keeps counting down while a match or the start screen hides the button.
  Node& video = addNode(table, "VideoReward",
                        {.at = {kVideoRewardX, gui::kTopBarCentreY}, .size = kVideoRewardSize});
  Prefabs& prefabs = table.engine().prefabs();
  // The slot is made either way and stays empty when the button's prefab was not registered.
  if (prefabs.has(home::kFreeVideoPath)) prefabs.build(home::kFreeVideoPath, video);
  gui::makeTopBarButton(table, "Help", kHelpX, gui::IconButton::Help,
                        Callback<>(scene, &TLScene::OnClickHelp));
  gui::makeTopBarButton(table, "Rate", kRateX, gui::IconButton::Rate,
                        Callback<>(scene, &TLScene::OnClickRate));
  gui::makeTopBarButton(table, "Settings", kSettingsX, gui::IconButton::Settings,
                        Callback<>(scene, &TLScene::OnClickSetting));
  return back;
}

// The kit's board, a row per seat: nickname, total over the matches, points of the match.
void buildScoreBoard(Node& table, TLScene& scene) {
  Node& board =
      gui::makeImage(table, "ScoreBoard", gui::kScoreBoardPath, kScoreBoard, gui::kScoreBoardSize)
          .node();
  // The children are placed in the board's unscaled units; this scale then resizes board and texts
  // together.
  board.localScale = {kScoreBoardScale, kScoreBoardScale, 1};
  // Positions count from the board's centre, so these two edges turn the kit's column offsets
  // (from the left) and row offsets (down from the top) into local coordinates.
  const float top = gui::kScoreBoardSize.y / 2, left = -gui::kScoreBoardSize.x / 2;
  gui::makeText(board, "Title", TextKey::ScoreBoardTitle, {0, top - gui::kScoreBoardTitleBand / 2},
                {280, 40}, gui::TextRole::Heading);
  const std::array<TextKey, 3> heads = {TextKey::ScoreBoardPlayer, TextKey::ScoreBoardTotal,
                                        TextKey::ScoreBoardMatch};
  const std::array<float, 3> widths = {150, 80, 64};
  for (int column = 0; column < 3; ++column) {
    // Row -1 is the line of column heads, just before seat row 0.
    gui::makeText(board, "Head", heads[column],
                  {left + gui::kScoreBoardColumns[column], top - gui::scoreBoardRowCentreY(-1)},
                  {widths[column], 28}, gui::TextRole::Caption);
  }
  for (int row = 0; row < 4; ++row) {
    const float y = top - gui::scoreBoardRowCentreY(row);
    // Names each label after its row, such as "Nick0" or "Total3", and takes y by reference, so it
    // serves only within this turn of the loop.
    auto cell = [&](int column, const char* name) -> Label& {
      return gui::makeText(board, name + std::to_string(row), "",
                           {left + gui::kScoreBoardColumns[column], y}, {widths[column], 32},
                           gui::TextRole::Body);
    };
    TLScene::PointModel model;
    model.txtNickName = &cell(0, "Nick");
    model.txtTotalPoint = &cell(1, "Total");
    Label& point = cell(2, "Point");
    point.bold = true;
    model.txtPoint = &point;
    // Pushed in row order, so the model's place in `points` is its row on the board.
    scene.points.push_back(model);
  }
  scene.gainColour = theme::kSuccess;
  scene.lossColour = theme::kDanger;
}

// The pile the cards are dealt from, and the button that deals them, between matches.
struct DealPile {
  Node& pile;
  Button& deal;
};
DealPile buildDealPile(Node& table, TLController& controller) {
  Sprites& sprites = table.engine().sprites();
  Node& pile = addNode(table, "DealPile", {.at = kDealPile, .size = kCardSize});
  Node& stack = addNode(pile, "Stack", {.size = kCardSize});
  stack.localScale = {kDealPileScale, kDealPileScale, 1};
  // Counts down so that the front card is added last and lies on top: offsets (-6, 6), then (-3,
  // 3), then (0, 0).
  for (int i = 2; i >= 0; --i) {
    const Vec2 at{-3.0f * static_cast<float>(i), 3.0f * static_cast<float>(i)};
    addImage(stack, "Shadow", {.at = at + Vec2{3, -5}, .size = kCardSize + Vec2{20, 20}},
             {.sprite = sprites.get(table_pictures::kCardShadowPath), .blocksPointer = false});
    addImage(stack, "Back", {.at = at, .size = kCardSize}, {.sprite = sprites.get(kCardBackPath)});
  }
  // A child of the pile and not of the scaled stack, so it keeps its full size yet belongs to the
  // node the controller gets as panelDealtCard. The subtraction makes the table position
  // kDealButton local to the pile.
  Button& deal = gui::makeButton(pile, "Deal", kDealButton - kDealPile, gui::ButtonStyle::Primary,
                                 gui::ButtonSize::Compact, TextKey::TableDeal,
                                 Callback<>(controller, &TLController::OnStartGame));
  return {pile, deal};
}

CardOnTable& buildTableCards(Node& table) {
  Node& centre = addNode(table, "TableCards", {.at = kTableCentre, .size = {0, 0}});
  CardOnTable& cards = centre.add<CardOnTable>();
  Node& groups = addNode(centre, "Groups", {.size = {0, 0}});
  // The scale sits on this inner node, so each group added under it is shrunk alike while the
  // centre keeps its own scale.
  groups.localScale = {kTableCardScale, kTableCardScale, 1};
  cards.panelGroup = groups;
  cards.cardGroup = table.engine().prefabs().get(table_prefabs::kGroupPath);
  return cards;
}

// Takes the play button as an argument because it belongs to the user's seat, which therefore has
// to be built before the hand.
CardInHand& buildHand(Node& table, Button& play) {
  Node& row = addNode(table, "Hand", {.at = kHandCentre, .size = kHandSize});
  row.add<RowLayout>().spacing = kHandSpacing;
  CardInHand& hand = row.add<CardInHand>();
  hand.panelCard = row;
  hand.card = table.engine().prefabs().get(table_prefabs::kHandCardPath);
  hand.btPlay = &play;
  return hand;
}

// The order of the steps matters: later siblings are drawn over earlier ones, and the wiring below
// needs the parts made above it.
void buildTable(Scene& scene, const TableSceneOptions& options) {
  Sprites& sprites = scene.engine().sprites();
  Image& felt = addImage(scene.canvas(), "Table", {.stretch = Stretch::Both},
                         {.sprite = sprites.get(gui::feltPath(gui::Felt::Classic))});
  Node& table = felt.node();
  TimeScale& pace = table.add<TimeScale>();
  pace.scale = options.speed;
  TLScene& tlScene = table.add<TLScene>();
  tlScene.imgBG = &felt;
  TableSettings& settings = table.add<TableSettings>();
  settings.pace = &pace;
  // The settings get the starting speed beside the TimeScale itself, so the original value is
  // still known after the pace is changed.
  settings.basePace = options.speed;

  TLController& controller = addNode(table, "Controller").add<TLController>();
  if (options.seed) controller.seedRandom(*options.seed);
  controller.tlScene = &tlScene;
  tlScene.controller = &controller;
  tlScene.listenTo(controller.signals);
  controller.services = options.services;
  // Seeded or without a window, the strong bot plays a fixed number of playouts: the same
  // seed, the same moves on any machine.
  if (options.seed || options.headless) {
    // With --seed 7 the search uses 7; headless without a seed it uses 1. In a window without a
    // seed this is skipped and the options keep their defaults.
    controller.strongBotOptions.seed = options.seed.value_or(kHeadlessSearchSeed);
  }
  controller.waitForStrongBot = options.headless;
  recordStatisticsOf(controller);
  // The local ad service keeps interstitials back until the run's first match is over.
  controller.matchSettled.add(
      Callback<const MatchResult&>::tied(controller, [&controller](const MatchResult&) {
        // Looked up each time a match settles, so a scene without an active local ad service
        // simply skips it.
        if (auto* ads = controller.scene().findActive<LocalAdService>()) ads->firstMatchOver();
      }));

  Button& back = buildTopBar(table, tlScene);
  buildScoreBoard(table, tlScene);
  const DealPile pile = buildDealPile(table, controller);
  controller.panelDealtCard = pile.pile;
  // The hint exists before the seat whose button it answers; it takes its place after the hand.
  HandHint& hint = addNode(table, "Hint").add<HandHint>();
  const UserSeat user = buildUserSeat(table, controller, hint);
  // The user's hub must go in first: a hub's index is its seat position, which pairs it with
  // controller.seats below and with the opponents' positions 1 to 3.
  controller.hubs.emplace_back(&user.hub);
  for (int position = 1; position < 4; ++position)
    controller.hubs.emplace_back(&buildOpponentSeat(table, position));
  for (std::size_t position = 0; position < controller.hubs.size(); ++position)
    controller.hubs[position]->listenTo(controller.seats[position]);
  CardOnTable& tableCards = buildTableCards(table);

  Button& play = user.play;
  Button& pass = user.pass;
  Button& deal = pile.deal;
  CardInHand& hand = buildHand(table, play);
  // The hand was added after the hint, so the hint moves behind it in the sibling order to be
  // drawn over the cards.
  hint.node().moveToLastSibling();
  // Each part is handed what it works with, and hears what the controller tells it (the hand
  // clears before the table's cards).
  controller.hand = &hand;
  controller.tableCards = &tableCards;
  hand.listenTo(controller.signals);
  tableCards.listenTo(controller.signals);
  tableCards.controller = &controller;
  for (const Ref<BaseHub>& hub : controller.hubs) {
    hub->tableCards = &tableCards;
    hub->controller = &controller;
    // Only the opponents' seats are built with a finish; the user's hub has none, hence the test.
    if (hub->finish) hub->finish->controller = &controller;
  }
  user.hub.hand = &hand;
  hand.controller = &controller;
  hand.tableCards = &tableCards;
  hint.hand = &hand;
  hint.controller = &controller;
  settings.controller = &controller;
  settings.hand = &hand;
  Button& hintButton = user.hint;
  Button& sort =
      gui::makeButton(table, "Sort", kSort, gui::ButtonStyle::Neutral, gui::ButtonSize::Compact,
                      TextKey::TableSort, Callback<>(settings, &TableSettings::OnClickSort));
  settings.btSort = &sort;

  // The keys are given the same Button objects the pointer uses, so both ways of playing go
  // through one set of callbacks.
  TableKeys& keys = addNode(table, "Keys").add<TableKeys>();
  keys.btPlay = &play;
  keys.btPass = &pass;
  keys.btDeal = &deal;
  keys.btBack = &back;
  keys.btHint = &hintButton;
  keys.btSort = &sort;
  keys.hand = &hand;
  // The margin counts on both sides: 10 units each way make the frame 20 wider and 20 taller than
  // a card.
  Image& cursor = gui::makeImage(keys.node(), "Cursor", table_pictures::kCursorPath, {0, 0},
                                 kCardSize + Vec2{2, 2} * table_pictures::kCursorMargin);
  cursor.blocksPointer = false;
  // Hidden from the start; TableKeys holds the node and decides when it appears.
  cursor.node().setActive(false);
  keys.cursor = cursor.node();

  tlScene.storePage = kStorePage;
  // The offer waits for a choice on the start screen, so it is left out when the autoplayer runs
  // the table.
  if (!options.autoplay)
    addNode(table, "SavedMatchOffer").add<SavedMatchOffer>().controller = &controller;
  if (options.autoplay) {
    Node& player = addNode(table, "Autoplay");
    player.add<TimeScale>().runsWhilePaused = true;  // it closes the adverts
    TableAutoplay& autoplay = player.add<TableAutoplay>();
    autoplay.btPlay = &play;
    autoplay.btPass = &pass;
    autoplay.btDeal = &deal;
    autoplay.matches = options.matches;
  }
  // Some steps press buttons in dialogs, whose layer is added only after buildTable returns, so
  // their paths cannot be resolved at this point.
  if (!options.demo.empty()) addDemo(table, demos(), options.demo, kTableSceneName);
}

}  // namespace

// The span points into a static vector, so it stays valid after the call.
std::span<const std::string_view> tableDemoNames() {
  static const std::vector<std::string_view> names = demoNames(demos());
  return names;
}

// The options are copied into the builder, which may run long after the caller's own are gone.
void addTableScene(Engine& engine, const TableSceneOptions& options) {
  table_pictures::addTablePictures(engine.sprites());
  table_prefabs::addTablePrefabs(engine);
  engine.scene().add(kTableSceneName, [options](Scene& scene) { buildTableScene(scene, options); });
}

// The layer has to be added second, since the canvas draws later children on top.
GameManager& buildTableScene(Scene& scene, const TableSceneOptions& options) {
  buildTable(scene, options);
  return gui::addDialogLayer(scene);  // over the table
}
