// The whole record saved between two moves, and restored into a record with the same seats.
#include "rules/saved_match.h"
#include "rules/tl_game.h"

namespace {

// A null seat becomes an empty SeatName, which applySaved turns back into a null pointer.
SeatName nameOf(const VNPlayer* seat) {
  return seat == nullptr ? SeatName() : SeatName(seat->name);
}

// Keeps the order of the list and reads through each pointer, so no entry may be null.
std::vector<std::string> namesOf(const std::vector<VNPlayer*>& seats) {
  std::vector<std::string> names;
  for (const VNPlayer* seat : seats) names.push_back(seat->name);
  return names;
}

}  // namespace

// Seats are written by name because a pointer would mean nothing in another record; applySaved
// looks the names up again. A field added to the match state has to be added both here and there.
SavedMatch TLGame::saveMatch() const {
  SavedMatch saved;
  for (std::size_t i = 0; i < players.size(); ++i) {
    const TLPlayer& player = *seat(i);
    // The values are matched by position, so their order has to follow the members of SavedSeat.
    saved.seats.push_back({player.name, player.hand, player.point, player.total, player.rank,
                           player.isBanneds, player.isDead, player.isCardTest});
  }
  saved.cards = cards;
  saved.isPlaying = isPlaying;
  saved.waitForPlayer = nameOf(waitForPlayer);
  saved.firstBlood = firstBlood;
  saved.forceDuel = forceDuel;
  saved.minCard = minCard;
  saved.currentCard = currentCard;
  saved.pigKillInfo = {nameOf(pigKillInfo.victim), nameOf(pigKillInfo.killer),
                       pigKillInfo.pigBase,        pigKillInfo.cacheBase,
                       pigKillInfo.multi,          pigKillInfo.isActive};
  saved.lastStandPlayer = nameOf(lastStandPlayer);
  saved.lastTurn = nameOf(lastTurn);
  saved.freeRanks = freeRanks;
  saved.lastRank = namesOf(lastRank);
  saved.ranks = namesOf(ranks);
  saved.cardWin = cardWin;
  saved.isLastFirstBlood = isLastFirstBlood;
  saved.countBig = countBig;
  saved.history = history_;
  saved.roundStart = roundStart_;
  // Keeping the generator's state lets draws after a restore carry on the same sequence.
  saved.random = random().state();
  return saved;
}

// Returns nothing on success and the reason on failure. Both checks come before applySaved, so a
// refused record leaves the fields set there untouched.
std::optional<std::string> TLGame::restoreMatch(const SavedMatch& saved) {
  if (std::optional<std::string> problem = problemWith(saved, *this)) return problem;
  if (!random().restore(saved.random)) return "its random source's state cannot be read";
  applySaved(saved);
  return std::nullopt;
}

// Expects a record that problemWith has accepted: saved.seats is indexed by this table's seat
// count with no check of its own.
void TLGame::applySaved(const SavedMatch& saved) {
  // The cast gives both branches of the conditional the same pointer type.
  auto seatOf = [this](const SeatName& name) {
    return name ? getTLPlayer(*name) : static_cast<TLPlayer*>(nullptr);
  };
  auto seatsOf = [this](const std::vector<std::string>& names) {
    std::vector<VNPlayer*> seats;
    for (const std::string& name : names) seats.push_back(getPlayer(name));
    return seats;
  };
  // Seats are matched by position, in the order saveMatch wrote them; names are not overwritten.
  for (std::size_t i = 0; i < players.size(); ++i) {
    TLPlayer& player = *seat(i);
    const SavedSeat& from = saved.seats[i];
    player.hand = from.hand;
    player.point = from.point;
    player.total = from.total;
    player.rank = from.rank;
    player.isBanneds = from.isBanneds;
    player.isDead = from.isDead;
    player.isCardTest = from.isCardTest;
  }
  cards = saved.cards;
  isPlaying = saved.isPlaying;
  // From here on, saved names become pointers to this table's own seats, never to those of the
  // match that was saved.
  waitForPlayer = seatOf(saved.waitForPlayer);
  firstBlood = saved.firstBlood;
  forceDuel = saved.forceDuel;
  minCard = saved.minCard;
  currentCard = saved.currentCard;
  pigKillInfo.victim = seatOf(saved.pigKillInfo.victim);
  pigKillInfo.killer = seatOf(saved.pigKillInfo.killer);
  pigKillInfo.pigBase = saved.pigKillInfo.pigBase;
  pigKillInfo.cacheBase = saved.pigKillInfo.cacheBase;
  pigKillInfo.multi = saved.pigKillInfo.multi;
  pigKillInfo.isActive = saved.pigKillInfo.isActive;
  lastStandPlayer = seatOf(saved.lastStandPlayer);
  lastTurn = seatOf(saved.lastTurn);
  freeRanks = saved.freeRanks;
  lastRank = seatsOf(saved.lastRank);
  ranks = seatsOf(saved.ranks);
  cardWin = saved.cardWin;
  isLastFirstBlood = saved.isLastFirstBlood;
  countBig = saved.countBig;
  history_ = saved.history;
  roundStart_ = saved.roundStart;
  // Filled and read only inside one settlement, and emptied by the next deal.
  paidHandPenalty_.clear();
}
