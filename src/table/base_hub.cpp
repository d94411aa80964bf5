/*
 * Turns the signals of one seat into what the screen shows for it. listenTo binds the signals to
 * the handlers, which pass marks and the timer to the info panel and build short-lived nodes for
 * dealt cards, plays and points. During a deal the card count follows the landing flights: OnStart
 * opens the deal, OnDealtCard launches a flight, and its landing raises the count until it reaches
 * the announced number. Outside a deal a new number shows at once. A restored match skips the
 * flights and sets the count and marks directly.
 */
#include "table/base_hub.h"

#include <algorithm>
#include <exception>
#include <string>

#include "base/log.h"
#include "engine/time_scale.h"
#include "engine/tweens.h"
#include "rules/tl_player.h"
#include "shell/text_binding.h"
#include "table/base_info.h"
#include "table/card.h"
#include "table/card_finish.h"
#include "table/card_on_table.h"
#include "table/table_signals.h"
#include "table/tl_controller.h"

namespace {
// An unset node is passed over, so callers can hand in optional panels without a check of their
// own.
void show(const NodeRef& node, bool isShow) {
  if (node) node->setActive(isShow);
}

// How fast time runs for `node` by the scales above it, a pause left aside.
float paceOf(const Node& node) {
  // The scales multiply, starting with the node's own: 1.5 on the node and 2 on a parent give 3.
  // With no TimeScale on the way up the result is 1.
  float pace = 1;
  for (const Node* at = &node; at != nullptr; at = at->parent()) {
    if (const TimeScale* scale = at->get<TimeScale>()) pace *= scale->scale;
  }
  return pace;
}
}  // namespace

// The pointers name BaseHub's methods, but a call through a pointer to a virtual method reaches
// the override. The user's seat therefore gets its BaseMainHub versions from this same list.
// OnUpdateCardNumber and OnCaught are not virtual and act alike for both kinds of seat.
void BaseHub::listenTo(SeatSignals& seat) {
  seat.joined.add(*this, &BaseHub::OnJoinTable);
  seat.cleared.add(*this, &BaseHub::OnClear);
  seat.started.add(*this, &BaseHub::OnStart);
  seat.cardCount.add(*this, &BaseHub::OnUpdateCardNumber);
  seat.cardDealt.add(*this, &BaseHub::OnDealtCard);
  seat.turnShown.add(*this, &BaseHub::OnTurn);
  seat.turnEnded.add(*this, &BaseHub::OnEndTurn);
  seat.passed.add(*this, &BaseHub::OnPass);
  seat.played.add(*this, &BaseHub::OnCombat);
  seat.caught.add(*this, &BaseHub::OnCaught);
  seat.placed.add(*this, &BaseHub::OnWin);
  seat.leftovers.add(*this, &BaseHub::OnFinish);
  seat.points.add(*this, &BaseHub::OnAddPoint);
  seat.restored.add(*this, &BaseHub::OnRestore);
  seat.playRestored.add(*this, &BaseHub::OnRestorePlay);
}

// Sends one face-down card from `trans` to the seat's info panel. Without a panel there is no
// target and nothing is built.
void BaseHub::OnDealtCard(Node& trans) {
  if (!info) return;
  Node* flight = prefabs().build(cardEmpty, nullptr);
  if (flight == nullptr) return;
  // A flight is made outside every screen: it takes the seat's pace with it.
  if (const float pace = paceOf(node()); pace != 1) {
    // A TimeScale the prefab already carries is reused and its value overwritten; one is added
    // only when there is none.
    TimeScale* scale = flight->get<TimeScale>();
    (scale ? *scale : flight->add<TimeScale>()).scale = pace;
  }
  flight->setWorldPosition(trans.worldPosition());
  // Landed flights destroy themselves without leaving the list, so their empty refs are dropped
  // here; otherwise the list would grow with each card dealt.
  std::erase_if(flights_, [](const NodeRef& ref) { return !ref; });
  flights_.push_back(flight->ref());
  // The callback keeps a ref and looks the flight up again on landing, so a node that is gone by
  // then is skipped. The call is virtual: at the user's seat the landing puts a card in the hand
  // instead of raising the count.
  const Callback<> landed = Callback<>::tied(*this, [this, ref = flight->ref()] {
    if (Node* landedFlight = ref.get()) OnCompleteDealtCard(*landedFlight);
  });
  // Move, scale and rotate run side by side for the same 0.2 seconds, and only the move carries
  // the callback, so a flight lands once.
  tweens().move(*flight, info->node().worldPosition(), kDealSeconds, {.onComplete = landed});
  tweens().scale(*flight, dealScale, kDealSeconds);
  tweens().rotate(*flight, {0, 0, 180}, kDealSeconds);
}

void BaseHub::OnCompleteDealtCard(Node& obj) {
  // The count never passes the announced number: with 13 announced, a landing at 12 shows 13 and
  // ends the deal, and a later one changes nothing. While the number is still 0, min(0 + 1, 0)
  // keeps the count at 0, so the number has to arrive before a landing can count.
  if (dealing_) showCardCount(std::min(shownCards_ + 1, cardNumber_));
  obj.destroy();
}

// The highlight goes out even when there is no player or panel to fill in.
void BaseHub::OnJoinTable(TLPlayer* player) {
  if (info && player) info->OnParseData(player->userId, player->name, player->nickName);
  show(panelLight, false);
}

void BaseHub::OnTurn(TLPlayer* /*player*/, bool /*isNewRound*/) {
  if (info) info->OnTurn();
  show(panelLight, true);
}

void BaseHub::OnStart(TLPlayer* /*player*/) {
  if (imgRank) imgRank->node().setActive(false);
  // The count starts from nothing and follows the deal's flights.
  dealing_ = true;
  // The last match's number must go too, or the new deal's landings would be counted towards it.
  cardNumber_ = 0;
  showCardCount(0);
}

void BaseHub::OnEndTurn(TLPlayer* /*player*/) {
  if (info) info->OnEndTurn();
  show(panelLight, false);
}

void BaseHub::OnPass(bool isPass) {
  if (info) info->OnPass(isPass);
}

// Builds the seat's play as face-up cards at its info panel and glides them to the table as one
// group. The user's seat overrides this, since its cards leave from the hand.
void BaseHub::OnCombat(TLPlayer* /*p*/, const std::vector<int>& cards) {
  // A standard exception raised while the play is drawn ends here as a log line and does not reach
  // whoever sent the signal.
  try {
    CardGroup* group = tableCards ? tableCards->CreateGroup() : nullptr;
    if (group == nullptr || !info) return;
    Node& groupNode = group->node();
    const Vec3 from = info->node().worldPosition();
    // The group is placed at the seat before its cards are built under it. Moving it afterwards
    // would carry along the cards already set at `from`.
    groupNode.setWorldPosition(from);
    for (int id : cards) {
      Card* view = prefabs().build<Card>(card, groupNode);
      // A card that cannot be built is left out and the rest of the play is still shown.
      if (view == nullptr) continue;
      view->node().localScale = {1, 1, 1};
      view->node().setWorldPosition(from);
      view->OnParseData(id, controller ? controller->getSpriteById(id) : 0);
      view->OnCombat(*group);
    }
    // The target is local, so the group glides to its parent's origin wherever that lies on
    // screen.
    tweens().moveLocal(groupNode, {0, 0, 0}, kGlideSeconds);
  } catch (const std::exception& failure) {
    logging::error("The play of {} could not be shown: {}", node().name, failure.what());
  }
}

void BaseHub::OnFinish(const std::vector<int>& cardFinish) {
  if (finish) finish->OnFinish(cardFinish);
}

// `rank` counts from 0 and indexes sprRanks: with four pictures, 0 to 3 show a badge and 4 or -1
// leave things as they are. The test for a negative rank comes before the cast, which would turn
// -1 into a huge index.
void BaseHub::OnWin(int rank) {
  // A place with no picture (or no place at all) shows nothing.
  if (!imgRank || rank < 0 || rank >= static_cast<int>(sprRanks.size())) return;
  bindPicture(*imgRank, sprRanks[static_cast<std::size_t>(rank)]);
  imgRank->node().setActive(true);
}

// Each call builds its own label, so points that come close together float up separately. A loss
// brings its minus from to_string, as in "-2"; a gain gets its plus here, and 0 counts as a gain
// and shows a green "+0".
void BaseHub::OnAddPoint(int point) {
  Label* text = prefabs().build<Label>(addPoint, node());
  if (text == nullptr) return;
  if (point < 0) {
    text->text = std::to_string(point);
    text->colour = Colour::red();
  } else {
    text->text = "+" + std::to_string(point);
    text->colour = Colour::green();
  }
  Node& copy = text->node();
  // The rise is measured from where the prefab put the label. The lambda's reference is to the
  // node itself, not to a local of this method, so it can still be used once this call has
  // returned.
  tweens().moveLocalY(copy, copy.localPosition.y + kPointRise, kPointSeconds,
                      {.onComplete = Callback<>::tied(copy, [&copy] { copy.destroy(); })});
}

// The rank badge and the card count are not touched here; OnStart resets both.
void BaseHub::OnClear() {
  if (finish) finish->OnClear();
  if (info) info->OnClear();
  destroyFlights();
}

// A negative number is taken as 0. During a deal the number is only stored as the target for the
// landings; after it, a drop from 13 to 10 shows at once.
void BaseHub::OnUpdateCardNumber(int number) {
  cardNumber_ = std::max(0, number);
  if (!dealing_) showCardCount(cardNumber_);
}

void BaseHub::OnRestore(TLPlayer* player) {
  if (player == nullptr) return;
  // This must come before the number is set: with a deal still marked as running,
  // OnUpdateCardNumber would store the count without showing it.
  dealing_ = false;
  OnUpdateCardNumber(static_cast<int>(player->hand.size()));
  restoreMarks(*player);
}

void BaseHub::OnRestorePlay(const std::vector<int>& cards) {
  // Uses the same card prefab as OnCombat, so a restored play is made of the same cards as a fresh
  // one.
  if (tableCards) tableCards->OnRestoreGroup(cards, card, false);
}

void BaseHub::OnCaught() {
  // The panel's dead mark stands for a caught seat, and restoreMarks sets the same mark from
  // isDead. It stays until the panel is cleared.
  if (info) info->OnDead(true);
}

// Both marks are written whether true or false, so an old mark is switched off as well. The
// player's rank counts from 1 and OnWin's from 0, hence rank 1 becomes OnWin(0). OnWin is virtual,
// so at the user's seat this also hides the controls.
void BaseHub::restoreMarks(const TLPlayer& player) {
  if (info) {
    info->OnPass(player.isBanneds);
    info->OnDead(player.isDead);
  }
  // Only the first seat out is shown its place during play; the others are ranked silently.
  if (player.rank == 1) OnWin(0);
}

std::size_t BaseHub::flightsInTheAir() {
  // A node asked to be destroyed still exists until the end of the frame, so a flight that has
  // just landed is dropped by its request rather than by an empty ref.
  std::erase_if(flights_, [](const NodeRef& ref) { return !ref || ref->destroyRequested(); });
  return flights_.size();
}

// The list can still hold refs of flights that landed since the last pruning, so empty ones are
// skipped.
void BaseHub::destroyFlights() {
  for (const NodeRef& flight : flights_) {
    if (!flight) continue;
    // Destruction waits for the end of the frame; its tweens must not land it before then.
    tweens().kill(*flight);
    flight->destroy();
  }
  flights_.clear();
}

void BaseHub::showCardCount(int number) {
  shownCards_ = number;
  // The deal ends with the landing that reaches the number. The test for a number above 0 is what
  // keeps OnStart's showCardCount(0) from ending the deal at once, as 0 >= 0 would hold.
  if (dealing_ && cardNumber_ > 0 && shownCards_ >= cardNumber_) dealing_ = false;
  if (txtCard) txtCard->text = std::to_string(number);
  // A count of 0 hides both the badge and the highlight, 1 shows both, and from 2 up only the
  // badge is shown.
  show(panelCardCount, number > 0);
  show(panelLastCard, number == 1);
}
