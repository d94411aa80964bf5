// What one seat may know of a match, and the one acceptance check every play meets.
#include <algorithm>
#include <cstdint>

#include "rules/card_id.h"
#include "rules/tl_game.h"
#include "rules/tl_utils.h"

// Marks each card in a 64-bit set as it goes, so a card named twice is refused even though the
// hand holds it; an empty list is refused too.
bool holdsEachOnce(const std::vector<int>& hand, const std::vector<int>& cards) {
  if (cards.empty()) return false;
  std::uint64_t named = 0;
  for (int card : cards) {
    // Has to come before the shift, which is undefined for a negative id or one of 64 and above.
    if (!cards::isValid(card)) return false;
    const std::uint64_t bit = std::uint64_t{1} << card;
    if ((named & bit) != 0) return false;
    named |= bit;
    if (std::find(hand.begin(), hand.end(), card) == hand.end()) return false;
  }
  return true;
}

bool holdsFirstPlayBound(const std::vector<int>& play, int firstPlayBound) {
  return std::any_of(play.begin(), play.end(), [&](int card) { return card <= firstPlayBound; });
}

bool playBeatsTable(const std::vector<int>& table, const std::vector<int>& play,
                    bool firstPlayRuleApplies, int firstPlayBound) {
  // checkCardValid works on copies, so the caller's lists stay as they are; the bound below is
  // then tested on the play as that call left it.
  std::vector<int> base = table;
  std::vector<int> tried = play;
  if (!TLUtils::checkCardValid(base, tried)) return false;
  return !firstPlayRuleApplies || holdsFirstPlayBound(tried, firstPlayBound);
}

// Judges from the view's own copies and does not ask whose turn it is. The match's check goes
// through the same two helpers, so both apply the same card rules.
bool PublicView::acceptsPlay(const std::vector<int>& cards) const {
  return holdsEachOnce(hand, cards) &&
         playBeatsTable(table, cards, firstPlay && threeOfSpadesRule, firstPlayBound);
}

// The turn is matched by name and the hand is read from the waiting player, so a copy of the seat
// is judged by the cards the match itself holds.
bool TLGame::acceptsPlay(const TLPlayer& seat, const std::vector<int>& cards) const {
  if (waitForPlayer == nullptr || seat.name != waitForPlayer->name) return false;
  return holdsEachOnce(waitForPlayer->hand, cards) &&
         playBeatsTable(currentCard, cards, firstBlood && isLastFirstBlood, minCard);
}

int TLGame::seatIndex(const TLPlayer* player) const {
  if (player == nullptr) return -1;
  // A seat of this table is found as itself; any other by its name, as before.
  for (std::size_t i = 0; i < players.size(); ++i) {
    if (players[i].get() == player) return static_cast<int>(i);
  }
  return indexOf(player->name);
}

// Only the asking seat's hand is copied; the seat list gives hand sizes. Seat numbers follow the
// order of players, which is also the order of view.seats, and a null player becomes -1.
PublicView TLGame::publicView(const TLPlayer& seat) const {
  PublicView view;
  view.seat = seatIndex(&seat);
  view.hand = seat.hand;
  // Sorts the copy, so the record keeps its own card order.
  TLUtils::sortCard(view.hand);
  view.toMove = seatIndex(waitForPlayer);
  view.table = currentCard;
  TLUtils::sortCard(view.table);
  view.lastStander = seatIndex(lastStandPlayer);
  view.history = history_;
  for (std::size_t i = 0; i < players.size(); ++i) {
    const TLPlayer* player = this->seat(i);
    view.seats.push_back({player->name, static_cast<int>(player->hand.size()), player->isBanneds,
                          player->rank, player->point});
  }
  view.firstPlay = firstBlood;
  view.threeOfSpadesRule = isLastFirstBlood;
  view.firstPlayBound = minCard;
  view.stake = {seatIndex(pigKillInfo.victim), seatIndex(pigKillInfo.killer),
                static_cast<int>(pigKillInfo.pigBase), static_cast<int>(pigKillInfo.cacheBase),
                pigKillInfo.isActive};
  return view;
}
