#include "app/table/table_seats.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/gui/kit.h"
#include "app/gui/shell_prefabs.h"
#include "app/gui/theme.h"
#include "app/gui/widgets.h"
#include "app/table/table_layout.h"
#include "app/table/table_prefabs.h"
#include "engine/builders.h"
#include "engine/engine.h"
#include "engine/row_layout.h"
#include "engine/sorting_layer.h"
#include "shell/text_binding.h"
#include "shell/texts.h"
#include "table/base_hub.h"
#include "table/base_info.h"
#include "table/card_finish.h"
#include "table/hand_hint.h"
#include "table/tl_controller.h"

namespace {

using namespace table_layout;

constexpr const char* kSeatNames[] = {"One", "Two", "Three", "Four"};
constexpr Vec2 kCountBadgeSize{66, 28};
constexpr Vec2 kCountBackSize{18, 25};

// The timer bar's colour says how much time is left: green, then amber, then red.
class TimerColour : public Behaviour {
 protected:
  void onFrame(float) override {
    Image* bar = node().get<Image>();
    if (!bar) return;
    bar->colour = bar->fill > 0.5f    ? theme::kSuccess
                  : bar->fill > 0.25f ? theme::kWarning
                                      : theme::kDanger;
  }
};

// The seat's marks that carry words (its pass, its caught stamp, its rank badge) in the
// language spoken, shown or not: each keeps the key it is painted under (a LocalizedPicture)
// and is painted again from it at every change of language.
class MarksInLanguage : public FollowsLanguage {
 public:
  std::vector<Ref<LocalizedPicture>> marks;

  void refresh() override {
    for (const Ref<LocalizedPicture>& mark : marks) {
      if (mark) mark->refresh();
    }
  }
};

// A mark made from the kit's picture at `path`, painted in the language spoken.
Image& wordedMark(Node& parent, std::string name, std::string_view path, Vec2 at, Vec2 size,
                  MarksInLanguage& marks) {
  Image& mark = gui::makeImage(parent, std::move(name), path, at, size);
  marks.marks.emplace_back(&bindPicture(mark, std::string(path)));
  return mark;
}

Node& hidden(Node& node) {
  node.setActive(false);
  return node;
}

// What every hub shows the same way: the glow, the rank badge, the templates.
void fillHub(BaseHub& hub, const gui::SeatPanel& panel, MarksInLanguage& marks) {
  hub.panelLight = panel.glow;
  Image& rank = wordedMark(hub.node(), "Rank", gui::rankBadgePath(0), kRankOnAvatar,
                           gui::kRankBadgeSize, marks);
  rank.node().localScale = {kRankScale, kRankScale, 1};
  hidden(rank.node());
  hub.imgRank = &rank;
  for (int place = 0; place < 4; ++place) hub.sprRanks.emplace_back(gui::rankBadgePath(place));
  hub.card = hub.engine().prefabs().get(table_prefabs::kPlayedCardPath);
  hub.cardEmpty = hub.engine().prefabs().get(table_prefabs::kFlightPath);
}

Image& caughtStamp(Node& parent, Vec2 at, MarksInLanguage& marks) {
  Image& stamp =
      wordedMark(parent, "Caught", gui::kCaughtMarkPath, at, gui::kCaughtMarkSize, marks);
  stamp.node().localEuler.z = gui::kCaughtMarkTilt;
  stamp.blocksPointer = false;
  hidden(stamp.node());
  return stamp;
}

// The card count on the panel's second line: a card back and the number, on a red badge when
// only one card is left.
void addCardCount(BaseHub& hub, const gui::SeatPanel& panel) {
  Node& value = panel.value.node();
  const Vec2 at = value.localPosition.xy();
  value.setActive(false);
  Node& count = addNode(panel.root, "Count", {.at = {at.x - 40, at.y}, .size = kCountBadgeSize});
  Image& badge = gui::makeImage(count, "LastCard", gui::kPillPath, {0, 0}, kCountBadgeSize);
  badge.colour = theme::kDanger;
  hidden(badge.node());
  gui::makeImage(count, "Back", gui::iconPath(gui::Icon::CardBack), {-17, 0}, kCountBackSize);
  Label& number =
      gui::makeText(count, "Number", "0", {10, 0}, {34, 26}, gui::TextRole::Caption, HAlign::Left);
  number.colour = theme::kText;
  number.size = theme::kCaptionSize + 2;
  hub.txtCard = &number;
  hub.panelCardCount = count;
  hub.panelLastCard = badge.node();
  hidden(count);
}

}  // namespace

BaseHub& buildOpponentSeat(Node& table, int position) {
  const OpponentPlace& place = kOpponents[static_cast<std::size_t>(position - 1)];
  Node& root = addNode(table, std::string("Seat") + kSeatNames[position],
                       {.at = place.seat, .size = gui::kSeatPanelSize});
  BaseHub& hub = root.add<BaseHub>();
  MarksInLanguage& marks = root.add<MarksInLanguage>();

  const gui::SeatPanel panel = gui::makeSeatPanel(root, "Panel", {0, 0}, position, "");
  // The avatar stands for the seat: dealt cards fly to it, played cards leave from it.
  BaseInfo& info = panel.avatar.node().add<BaseInfo>();
  info.txtNickName = &panel.name;
  hub.info = &info;
  addCardCount(hub, panel);

  Image& timer = gui::makeTimerBar(root, "Timer", place.timer - place.seat);
  timer.node().add<TimerColour>();
  info.imgTimer = &timer;
  info.panelTimer = timer.node().parent();
  hidden(*timer.node().parent());
  info.panelPassTurn = hidden(wordedMark(root, "Passed", gui::kPassedMarkPath,
                                         place.timer - place.seat, gui::kPassedMarkSize, marks)
                                  .node());
  info.panelDead = caughtStamp(root, {0, 0}, marks).node();

  fillHub(hub, panel, marks);
  Node& leftovers =
      addNode(root, "Leftovers", {.at = place.leftovers - place.seat, .size = {760, kCardSize.y}});
  leftovers.localScale = {kLeftoverScale, kLeftoverScale, 1};
  leftovers.add<RowLayout>().spacing = kLeftoverSpacing;
  CardFinish& finish = leftovers.add<CardFinish>();
  finish.card = hub.card;
  finish.panelFinish = leftovers;
  hub.finish = &finish;
  hub.addPoint = table_prefabs::pointText(place.point);
  return hub;
}

UserSeat buildUserSeat(Node& table, TLController& controller, HandHint& hint) {
  Node& root = addNode(table, "SeatOne", {.at = kUserSeat, .size = gui::kSeatPanelSize});
  BaseMainHub& hub = root.add<BaseMainHub>();
  MarksInLanguage& marks = root.add<MarksInLanguage>();
  const gui::SeatPanel panel = gui::makeSeatPanel(root, "Panel", {0, 0}, 0, "");
  panel.value.node().setActive(false);

  // The user's info lies over the hand: its cards are dealt there, its marks shown there.
  Node& infoNode = addNode(root, "Info", {.at = kHandCentre - kUserSeat, .size = kHandSize});
  BaseInfo& info = infoNode.add<BaseInfo>();
  info.txtNickName = &panel.name;
  hub.info = &info;
  info.panelPassTurn = hidden(wordedMark(infoNode, "Passed", gui::kPassedMarkPath,
                                         kUserPassMark - kHandCentre, gui::kPassedMarkSize, marks)
                                  .node());

  Image& star = gui::makeImage(root, "Star", gui::iconPath(gui::Icon::Star), kUserStar - kUserSeat,
                               gui::kIconSize);
  hub.panelStar = hidden(star.node());
  fillHub(hub, panel, marks);
  hub.addPoint = table_prefabs::pointText(kUserPoint);

  Node& controls = addNode(root, "Controls", {.size = {0, 0}});
  hub.panelControl = hidden(controls);
  hub.btRePlay = &gui::makeButton(
      controls, "Replay", kReplay - kUserSeat, gui::ButtonStyle::Neutral, gui::ButtonSize::Compact,
      TextKey::TableRedeal, Callback<>(hub, &BaseMainHub::OnClickRePlay));
  Button& play = gui::makeButton(controls, "Play", kPlay - kUserSeat, gui::ButtonStyle::Primary,
                                 gui::ButtonSize::Compact, TextKey::TablePlay,
                                 Callback<>(controller, &TLController::OnCombat));
  Button& pass = gui::makeButton(controls, "Pass", kPass - kUserSeat, gui::ButtonStyle::Secondary,
                                 gui::ButtonSize::Compact, TextKey::TablePass,
                                 Callback<>(controller, &TLController::OnPass));
  hub.panelPass = pass.node();
  Button& hintButton = gui::makeButton(
      controls, "Hint", kHint - kUserSeat, gui::ButtonStyle::Secondary, gui::ButtonSize::Compact,
      TextKey::TableHint, Callback<>(hint, &HandHint::OnClickHint));
  hint.btHint = &hintButton;
  info.panelDead = caughtStamp(infoNode, {0, 0}, marks).node();
  // Its marks are drawn over the hand's cards, which the table builds after the seats.
  infoNode.add<SortingLayer>().order = 1;
  return {hub, play, pass, hintButton};
}
