#include "fuzz/move_sequence.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/random.h"
#include "bot/default_bot.h"
#include "rules/tl_game.h"
#include "rules/tl_utils.h"
#include "sim/match_audit.h"

namespace fuzz {
namespace {

constexpr const char* kSeatNames[] = {"One", "Two", "Three", "Four"};
constexpr int kSeats = 4;

OpKind kindOf(std::uint8_t op) {
  const int low = op & 0x0F;
  if (low <= 3) return OpKind::PlayFromHand;
  if (low == 4) return OpKind::PlayRawBytes;
  if (low <= 6) return OpKind::Pass;
  if (low <= 12) return OpKind::BotMove;
  return static_cast<OpKind>(low);
}

const char* kindName(OpKind kind) {
  switch (kind) {
    case OpKind::PlayFromHand:
      return "a play from the hand";
    case OpKind::PlayRawBytes:
      return "a play of raw bytes";
    case OpKind::Pass:
      return "a pass";
    case OpKind::BotMove:
      return "a bot move";
    case OpKind::PlayNothing:
      return "a play of no card";
    case OpKind::NewDeal:
      return "a new deal";
    case OpKind::TakeOutOfPlay:
      return "taking the record out of play";
  }
  return "an unknown operation";
}

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}
  bool done() const { return at_ >= data_.size(); }
  std::uint8_t next() { return done() ? 0 : data_[at_++]; }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t at_ = 0;
};

// What a move that is refused or ignored must leave exactly as it was. Taken twice around every
// operation, so it is filled in place: after the first few moves its lists allocate nothing.
struct Snapshot {
  struct Seat {
    std::vector<int> hand;
    int point = 0;
    int rank = 0;
    bool passed = false;
  };
  std::vector<Seat> seats;
  std::vector<int> table;
  const TLPlayer* turn = nullptr;
  const TLPlayer* lastStand = nullptr;
  bool isPlaying = false;
  bool forceDuel = false;
  bool firstBlood = false;

  void take(const TLGame& game) {
    table.assign(game.currentCard.begin(), game.currentCard.end());
    turn = game.waitForPlayer;
    lastStand = game.lastStandPlayer;
    isPlaying = game.isPlaying;
    forceDuel = game.forceDuel;
    firstBlood = game.firstBlood;
    seats.resize(game.players.size());
    for (std::size_t i = 0; i < seats.size(); ++i) {
      const TLPlayer& player = *game.seat(i);
      seats[i].hand.assign(player.hand.begin(), player.hand.end());
      seats[i].point = player.point;
      seats[i].rank = player.rank;
      seats[i].passed = player.isBanneds;
    }
  }
  // Whether the record still holds all of this, compared where it stands: most moves are
  // refused, and a refused move need not be copied.
  bool holds(const TLGame& game) const {
    if (game.currentCard != table || game.waitForPlayer != turn ||
        game.lastStandPlayer != lastStand || game.isPlaying != isPlaying ||
        game.forceDuel != forceDuel || game.firstBlood != firstBlood ||
        game.players.size() != seats.size())
      return false;
    for (std::size_t i = 0; i < seats.size(); ++i) {
      const TLPlayer& player = *game.seat(i);
      const Seat& seat = seats[i];
      if (player.hand != seat.hand || player.point != seat.point || player.rank != seat.rank ||
          player.isBanneds != seat.passed)
        return false;
    }
    return true;
  }
  const std::vector<int>& hand(const TLPlayer& player) const {
    return seats[static_cast<std::size_t>(player.position)].hand;
  }
};

// What the checks read besides the snapshot: with it, every input of the checks. A move that
// left all of it as the last check found it needs no check, for the same checks of the same
// record could only hold again. Kept as the record stood at the last check that ran, and
// compared where the record stands: most moves are refused.
//
// The two long lists, the record's moves and the listener's plays, are not copied: each
// comes with a count that every change of it moves (MoveHistory and MatchAudit keep the list
// private and change it only in members that move the count), so an equal count is the same
// list. Under Skips::Verified the lists are copied as well and compared whenever the counts
// say "unchanged": a change that skipped its count is reported, never trusted.
struct CheckedRest {
  std::vector<std::string> names;
  std::vector<char> dead;
  const TLPlayer* lastTurn = nullptr;
  std::size_t roundStart = 0;
  std::uint64_t historyChanges = 0;
  std::vector<int> freeRanks;
  std::vector<const VNPlayer*> lastRank;
  std::vector<const VNPlayer*> ranks;
  std::vector<int> deck;
  TLPigKillInfo kill;
  bool isLastFirstBlood = false;
  int minCard = 0;
  int countBig = 0;
  std::uint64_t playedChanges = 0;  // of what the listener heard
  int wins = 0;
  // Every seat the record points at is one of its seats, whose fields the snapshot and the
  // names above hold. A record pointing elsewhere is always checked.
  bool seatsOnly = false;
  bool taken = false;
  // Under Skips::Verified: the lists themselves (each move as its seat, its count of cards,
  // its cards).
  std::vector<int> history;
  std::vector<int> played;

  void take(const TLGame& game, const sim::MatchAudit& audit, Skips skips) {
    taken = true;
    names.resize(game.players.size());
    dead.resize(game.players.size());
    const VNPlayer* seats[kSeats] = {};
    for (std::size_t i = 0; i < names.size(); ++i) {
      const TLPlayer& player = *game.seat(i);
      if (i < kSeats) seats[i] = &player;
      if (names[i] != player.name) names[i] = player.name;
      dead[i] = player.isDead;
    }
    lastTurn = game.lastTurn;
    roundStart = game.roundStart();
    historyChanges = game.moveHistoryChanges();
    freeRanks.assign(game.freeRanks.begin(), game.freeRanks.end());
    lastRank.assign(game.lastRank.begin(), game.lastRank.end());
    ranks.assign(game.ranks.begin(), game.ranks.end());
    deck.assign(game.cards.begin(), game.cards.end());
    kill = game.pigKillInfo;
    isLastFirstBlood = game.isLastFirstBlood;
    minCard = game.minCard;
    countBig = game.countBig;
    playedChanges = audit.playedChanges();
    wins = audit.wins();
    const std::size_t seatCount = std::min<std::size_t>(names.size(), kSeats);
    auto aSeat = [&seats, seatCount](const VNPlayer* pointed) {
      if (pointed == nullptr) return true;
      for (std::size_t i = 0; i < seatCount; ++i) {
        if (pointed == seats[i]) return true;
      }
      return false;
    };
    seatsOnly = names.size() <= kSeats && aSeat(game.waitForPlayer) &&
                aSeat(game.lastStandPlayer) && aSeat(lastTurn) && aSeat(kill.victim) &&
                aSeat(kill.killer) && std::all_of(lastRank.begin(), lastRank.end(), aSeat) &&
                std::all_of(ranks.begin(), ranks.end(), aSeat);
    if (skips == Skips::Verified) {
      history = flatHistory(game);
      played = audit.played();
    }
  }

  // Whether the record still holds all of this; under Skips::Verified, also what is wrong when
  // a list changed while its count stood still.
  bool holds(const TLGame& game, const sim::MatchAudit& audit, Skips skips,
             sim::Violation& countSkipped) const {
    if (!taken || !seatsOnly || game.moveHistoryChanges() != historyChanges ||
        audit.playedChanges() != playedChanges || audit.wins() != wins ||
        game.players.size() != names.size())
      return false;
    if (skips == Skips::Verified) {
      if (flatHistory(game) != history)
        countSkipped = std::string("the record's moves changed without moving their count");
      else if (audit.played() != played)
        countSkipped = std::string("the listener's plays changed without moving their count");
      if (countSkipped) return false;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
      const TLPlayer& player = *game.seat(i);
      if (player.isDead != static_cast<bool>(dead[i]) || player.name != names[i]) return false;
    }
    const TLPigKillInfo& stake = game.pigKillInfo;
    return game.lastTurn == lastTurn && game.roundStart() == roundStart &&
           game.freeRanks == freeRanks &&
           std::equal(game.lastRank.begin(), game.lastRank.end(), lastRank.begin(),
                      lastRank.end()) &&
           std::equal(game.ranks.begin(), game.ranks.end(), ranks.begin(), ranks.end()) &&
           game.cards == deck && stake.victim == kill.victim && stake.killer == kill.killer &&
           stake.pigBase == kill.pigBase && stake.cacheBase == kill.cacheBase &&
           stake.multi == kill.multi && stake.isActive == kill.isActive &&
           game.isLastFirstBlood == isLastFirstBlood && game.minCard == minCard &&
           game.countBig == countBig;
  }

  static std::vector<int> flatHistory(const TLGame& game) {
    std::vector<int> flat;
    for (const PublicMove& move : game.moveHistory()) {
      flat.push_back(move.seat);
      flat.push_back(static_cast<int>(move.cards.size()));
      flat.insert(flat.end(), move.cards.begin(), move.cards.end());
    }
    return flat;
  }
};

std::vector<int> without(std::vector<int> hand, const std::vector<int>& cards) {
  for (int card : cards) {
    const auto found = std::find(hand.begin(), hand.end(), card);
    if (found != hand.end()) hand.erase(found);
  }
  return hand;
}

// One fuzzed table: the record, its seats, and how the current match began.
class FuzzTable {
 public:
  FuzzTable(std::uint64_t seed, Skips skips) : random_(seed), skips_(skips) {
    for (int i = 0; i < kSeats; ++i) {
      game_.addPlayer(
          std::make_unique<TLPlayer>(kSeatNames[i], kSeatNames[i], i + 1, 100, i, i != 0));
    }
    game_.setRandom(random_);
    game_.setEvents(&audit_);
    game_.setBot(&defaultBot());
  }

  sim::Violation apply(std::uint8_t op, Reader& input);
  sim::Violation check();
  void deal();

 private:
  // The seat an operation names: a seat, the one whose turn it is, or one not at the table.
  TLPlayer* named(int selector) {
    if (selector < kSeats) return game_.seat(static_cast<std::size_t>(selector));
    if (selector == kWhoseTurn) return game_.waitForPlayer;
    return &stranger_;
  }
  sim::Violation play(TLPlayer* mover, const std::vector<std::uint8_t>& bytes);
  sim::Violation pass(TLPlayer* mover);
  sim::Violation botMove(TLPlayer* mover);

  TLGame game_{100, 10};
  Random random_;
  Skips skips_;
  sim::MatchAudit audit_;
  TLPlayer stranger_{"Nobody", "Nobody", 99, 100, 9, true};
  // The record around the move being made. Only moves change the record between two deals, so
  // the record after one move is the record before the next: the snapshot of a move that
  // changed nothing serves again, and one that changed something is taken in the other.
  const Snapshot& takeBefore() {
    if (current_ >= 0) {
      before_ = current_;
    } else {
      snapshots_[before_].take(game_);
    }
    return snapshots_[before_];
  }
  // True when the move left the record as a verdict sees it, the snapshot before it.
  bool takeAfter() {
    moveChangedNothing_ = snapshots_[before_].holds(game_);
    current_ = moveChangedNothing_ ? before_ : 1 - before_;
    if (!moveChangedNothing_) snapshots_[current_].take(game_);
    return moveChangedNothing_;
  }

  Snapshot snapshots_[2];
  int before_ = 0;    // which snapshot is the record before the move
  int current_ = -1;  // which one is the record as it stands, if one is
  // The last operation was a move that left the snapshot as it was; checked_ is the rest of
  // the record as the last check that ran found it (and that check held, or the sequence would
  // have ended there).
  bool moveChangedNothing_ = false;
  CheckedRest checked_;
  std::vector<std::uint8_t> bytes_;  // the move being made, kept for the next
  bool instantWin_ = false;
  std::vector<TLWhiteWinType> instantKinds_;
};

void FuzzTable::deal() {
  current_ = -1;
  moveChangedNothing_ = false;
  audit_.beginDeal();
  const bool firstMatchRule = game_.isLastFirstBlood;
  game_.startGame();
  instantWin_ = !game_.isPlaying;
  if (instantWin_) {
    instantKinds_ = invariants::instantWinKinds(game_, firstMatchRule);
  } else {
    instantKinds_.assign(kSeats, TLWhiteWinType::NONE);
  }
}

sim::Violation FuzzTable::apply(std::uint8_t op, Reader& input) {
  TLPlayer* mover = named((op >> 4) % kSeatSelectors);
  switch (kindOf(op)) {
    case OpKind::PlayFromHand: {
      const unsigned mask = input.next() | (unsigned{input.next()} << 8);
      std::vector<std::uint8_t>& bytes = bytes_;
      bytes.clear();
      if (mover != nullptr) {
        for (std::size_t i = 0; i < mover->hand.size() && i < 16; ++i) {
          if (mask & (1u << i)) bytes.push_back(static_cast<std::uint8_t>(mover->hand[i]));
        }
      }
      // Moves may list their cards in any order.
      if (mask & 0x8000) std::reverse(bytes.begin(), bytes.end());
      return play(mover, bytes);
    }
    case OpKind::PlayRawBytes: {
      std::vector<std::uint8_t>& bytes = bytes_;
      bytes.resize(input.next() % 14);
      for (std::uint8_t& byte : bytes) byte = input.next();
      return play(mover, bytes);
    }
    case OpKind::PlayNothing:
      bytes_.clear();
      return play(mover, bytes_);
    case OpKind::Pass:
      return pass(mover);
    case OpKind::BotMove:
      return botMove(mover);
    case OpKind::NewDeal:
      deal();
      return std::nullopt;
    case OpKind::TakeOutOfPlay:
      game_.onReplayGame();
      current_ = -1;
      moveChangedNothing_ = false;
      instantWin_ = false;
      return std::nullopt;
  }
  return std::nullopt;
}

sim::Violation FuzzTable::play(TLPlayer* mover, const std::vector<std::uint8_t>& bytes) {
  const Snapshot& before = takeBefore();
  const std::string name = mover ? mover->name : std::string();
  game_.logicMakeMove(name, bytes, false, false);
  if (takeAfter()) return std::nullopt;  // refused or ignored
  if (!before.isPlaying || mover != before.turn) {
    return fmt::format("a play by {} changed the record out of turn or out of play", name);
  }
  const std::vector<int> cards(bytes.begin(), bytes.end());
  if (mover->hand != without(before.hand(*mover), cards) ||
      mover->hand.size() + cards.size() != before.hand(*mover).size()) {
    return fmt::format("{} played {} but holds {}", name, TLUtils::showCard(cards),
                       TLUtils::showCard(mover->hand));
  }
  return std::nullopt;
}

sim::Violation FuzzTable::pass(TLPlayer* mover) {
  const Snapshot& before = takeBefore();
  const std::string name = mover ? mover->name : std::string();
  game_.logicMakeMove(name, {}, true, false);
  if (takeAfter()) {
    if (before.isPlaying && mover == before.turn) {
      return fmt::format("a pass by {}, whose turn it was, changed nothing", name);
    }
    return std::nullopt;
  }
  if (!before.isPlaying || mover != before.turn) {
    return fmt::format("a pass by {} changed the record out of turn or out of play", name);
  }
  const std::vector<int>& held = before.hand(*mover);
  // A seat that must lead plays its lowest card instead of passing.
  const bool passed = mover->hand == held;
  const bool forcedLowest = before.forceDuel && mover->hand == without(held, {held.front()});
  if (!passed && !forcedLowest) {
    return fmt::format("a pass by {} left the hand {} from {}", name,
                       TLUtils::showCard(mover->hand), TLUtils::showCard(held));
  }
  return std::nullopt;
}

sim::Violation FuzzTable::botMove(TLPlayer* mover) {
  const Snapshot& before = takeBefore();
  game_.processForBot(mover);
  const bool changedNothing = takeAfter();
  const bool itsTurn = before.isPlaying && mover != nullptr && mover == before.turn;
  if (itsTurn && changedNothing) {
    return fmt::format("the bot {} made no move on the table {} with {}", mover->name,
                       TLUtils::showCard(before.table), TLUtils::showCard(before.hand(*mover)));
  }
  if (!itsTurn && !changedNothing) {
    return fmt::format("a bot move for {} changed the record out of turn or out of play",
                       mover ? mover->name : std::string("no seat"));
  }
  return std::nullopt;
}

sim::Violation FuzzTable::check() {
  sim::Violation countSkipped;
  if (std::exchange(moveChangedNothing_, false) &&
      checked_.holds(game_, audit_, skips_, countSkipped)) {
    return std::nullopt;
  }
  if (countSkipped) return countSkipped;
  checked_.take(game_, audit_, skips_);
  // The check a saved match must pass: whatever these moves do, the record stays resumable.
  // With the cards the listener heard conserved too.
  if (sim::Violation wrong = invariants::checkRecordAndPlays(game_, audit_.played())) return wrong;
  // checkRecord has run checkInPlay on a match in play, and checkSettled on a record with a
  // ranked seat: the same checks on the same record again could only agree.
  if (game_.isPlaying) return std::nullopt;
  if (game_.waitForPlayer != nullptr) {
    return fmt::format("the turn is with {} while no match plays", game_.waitForPlayer->name);
  }
  bool anyRanked = false;
  for (std::size_t i = 0; i < game_.players.size(); ++i) anyRanked |= game_.seat(i)->rank > 0;
  if (audit_.wins() > 0) return anyRanked ? std::nullopt : invariants::checkSettled(game_);
  if (instantWin_) return invariants::checkInstantWin(game_, instantKinds_);
  // Taken out of play mid-match: nobody was ranked and points only moved between seats.
  int sum = 0;
  for (std::size_t i = 0; i < game_.players.size(); ++i) {
    if (game_.seat(i)->rank > 0)
      return fmt::format("{} ranked in an abandoned match", kSeatNames[i]);
    sum += game_.seat(i)->point;
  }
  if (sum != 0) return fmt::format("points of an abandoned match sum to {}", sum);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> runMoveSequence(std::span<const std::uint8_t> data, Skips skips) {
  Reader input(data);
  std::uint64_t seed = 0;
  for (std::size_t i = 0; i < kSeedBytes; ++i) seed |= std::uint64_t{input.next()} << (8 * i);

  FuzzTable table(seed, skips);
  table.deal();
  if (sim::Violation wrong = table.check()) return "after the deal: " + *wrong;
  for (std::size_t count = 1; count <= kMaxOperations && !input.done(); ++count) {
    const std::uint8_t op = input.next();
    sim::Violation wrong = table.apply(op, input);
    if (!wrong) wrong = table.check();
    if (wrong) {
      return fmt::format("after operation {} ({}, byte {:#04x}): {}", count, kindName(kindOf(op)),
                         op, *wrong);
    }
  }
  return std::nullopt;
}

}  // namespace fuzz
