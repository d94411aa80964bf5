/*
 * Decides whether a saved match can be resumed at a given table, answering with the first problem
 * as a line of text, or with none. The helpers first test the raw snapshot: seats, names, cards,
 * the table's combination, the turn and places, then amounts. Their order matters, since later
 * ones take for granted what earlier ones proved, such as every name being a seat. A snapshot that
 * gets through is then applied to a scratch match and judged by the live match's own invariants,
 * while the given match is only read.
 */
#include "rules/saved_match.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <string_view>

#include "rules/card_id.h"
#include "rules/match_invariants.h"
#include "rules/tl_game.h"

namespace {

using Problem = std::optional<std::string>;

// Counts every card the snapshot places somewhere; a card placed twice, or no card at all, is a
// problem.
class DeckCount {
 public:
  // The counts last across calls, so a card that sits in two lists is caught while the second is
  // added, and the message names that second place. After a problem the rest of the list is left
  // uncounted, so the total means something only if every call returned none.
  Problem add(const std::vector<int>& list, std::string_view where) {
    for (int card : list) {
      // Must come before the lookup below, which uses the card as an array index.
      if (!cards::isValid(card)) return fmt::format("{} holds {}, which is no card", where, card);
      // The old count is what gets compared: a card's first sighting reads 0 and leaves 1, its
      // second reads 1 and is refused.
      if (placed_[static_cast<std::size_t>(card)]++ > 0)
        return fmt::format("card {} is in {} and somewhere else too", card, where);
      ++total_;
    }
    return std::nullopt;
  }
  int total() const { return total_; }

 private:
  std::array<int, cards::kDeckSize> placed_{};
  int total_ = 0;
};

// Checks ids only and lets repeats through. The table's combination also stands among the plays,
// so adding it to the deck count would report its cards as placed twice.
Problem realCards(const std::vector<int>& list, std::string_view where) {
  for (int card : list) {
    if (!cards::isValid(card)) return fmt::format("{} holds {}, which is no card", where, card);
  }
  return std::nullopt;
}

// An unset name passes; whether one is required is for the caller to decide, as turnAndPlaces does
// for the turn.
Problem namesASeat(const TLGame& game, const SeatName& name, std::string_view field) {
  if (name && game.getPlayer(*name) == nullptr)
    return fmt::format("{} names \"{}\", which is no seat", field, *name);
  return std::nullopt;
}

Problem namesSeatsOnce(const TLGame& game, const std::vector<std::string>& names,
                       std::string_view field) {
  std::set<std::string> seen;
  for (const std::string& name : names) {
    if (Problem problem = namesASeat(game, name, field)) return problem;
    if (!seen.insert(name).second) return fmt::format("{} names \"{}\" twice", field, name);
  }
  return std::nullopt;
}

Problem seatsMatch(const SavedMatch& saved, const TLGame& game) {
  // Equal sizes come first because the loop below indexes both lists with the same i.
  if (saved.seats.size() != game.players.size())
    return fmt::format("it has {} seats, the table {}", saved.seats.size(), game.players.size());
  for (std::size_t i = 0; i < saved.seats.size(); ++i) {
    // Order counts as well as the names, since moves refer to seats by index: A, B saved against a
    // table of B, A fails at seat 1.
    if (saved.seats[i].name != game.players[i]->name) {
      return fmt::format("its seat {} is \"{}\", the table's is \"{}\"", i + 1, saved.seats[i].name,
                         game.players[i]->name);
    }
  }
  return std::nullopt;
}

Problem seatNames(const SavedMatch& saved, const TLGame& game) {
  for (const auto& [name, field] :
       {std::pair{&saved.waitForPlayer, "the turn"},
        std::pair{&saved.lastStandPlayer, "the table's play"},
        std::pair{&saved.lastTurn, "the last turn shown"},
        std::pair{&saved.pigKillInfo.victim, "the pig kill's victim"},
        std::pair{&saved.pigKillInfo.killer, "the pig kill's killer"}}) {
    if (Problem problem = namesASeat(game, *name, field)) return problem;
  }
  if (Problem problem = namesSeatsOnce(game, saved.lastRank, "the places taken")) return problem;
  return namesSeatsOnce(game, saved.ranks, "the previous match's places");
}

// Every card once: in a hand, in the deck or among the plays, the whole deck once dealt.
Problem deckSharedOut(const SavedMatch& saved) {
  DeckCount deck;
  for (const SavedSeat& seat : saved.seats) {
    if (Problem problem = deck.add(seat.hand, "the hand of " + seat.name)) return problem;
  }
  if (Problem problem = deck.add(saved.cards, "the deck")) return problem;
  for (const PublicMove& move : saved.history) {
    if (move.seat < 0 || move.seat >= static_cast<int>(saved.seats.size()))
      return fmt::format("a move names seat {}, which is no seat", move.seat);
    if (Problem problem = deck.add(move.cards, "the plays")) return problem;
  }
  // As no card can be counted twice by now, a full total means each card is placed exactly once:
  // 49 in hands and 3 played make 52. Zero is the state before a deal.
  if (deck.total() != 0 && deck.total() != cards::kDeckSize)
    return fmt::format("its hands, deck and plays hold {} cards, not the {} of a deck",
                       deck.total(), cards::kDeckSize);
  if (saved.isPlaying && deck.total() != cards::kDeckSize)
    return "a match is in play with no cards dealt";
  for (const SavedSeat& seat : saved.seats) {
    if (!std::is_sorted(seat.hand.begin(), seat.hand.end()))
      return "the hand of " + seat.name + " is not in order";
    if (seat.hand.size() > static_cast<std::size_t>(cards::kHandSize))
      return fmt::format("the hand of {} holds {} cards", seat.name, seat.hand.size());
  }
  if (Problem problem = realCards(saved.cardWin, "the instant win")) return problem;
  return realCards(saved.currentCard, "the table's combination");
}

// The combination on the table is the last play of the round, as the table shows it.
Problem tableIsLastPlay(const SavedMatch& saved) {
  // A start equal to the size is allowed, for a round with no move yet: with 5 moves, 5 passes and
  // 6 is refused.
  if (saved.roundStart > saved.history.size())
    return fmt::format("its round begins at move {} of {}", saved.roundStart, saved.history.size());
  if (saved.currentCard.empty()) return std::nullopt;
  // Walks back from the newest move over passes, and the first real play settles it. After a play
  // of one card and two passes, the table must hold that card. A history without plays falls
  // through to the problem below.
  for (auto move = saved.history.rbegin(); move != saved.history.rend(); ++move) {
    if (move->isPass()) continue;
    if (move->cards == saved.currentCard) return std::nullopt;
    break;
  }
  return std::string("the table's combination is not the last play");
}

Problem turnAndPlaces(const SavedMatch& saved) {
  const int seatCount = static_cast<int>(saved.seats.size());
  if (saved.isPlaying) {
    if (!saved.waitForPlayer) return "a match is in play with no seat to move";
    for (const SavedSeat& seat : saved.seats) {
      // seatNames has already shown that the name belongs to a seat, so this loop does reach the
      // seat to move.
      if (seat.name != *saved.waitForPlayer) continue;
      if (seat.hand.empty()) return fmt::format("the seat to move, {}, has no cards", seat.name);
      if (seat.rank > 0) return fmt::format("the seat to move, {}, has finished", seat.name);
    }
  }
  for (const SavedSeat& seat : saved.seats) {
    // Only the upper end is tested, because a rank of 0 or less means the seat is not ranked yet.
    if (seat.rank > seatCount)
      return fmt::format("{} has place {} at a table of {}", seat.name, seat.rank, seatCount);
  }
  std::set<int> free;
  for (int place : saved.freeRanks) {
    // The insert is reached only by places in range and fails on a repeat: with four seats, 1, 2,
    // 2 is refused at the second 2.
    if (place < 1 || place > seatCount || !free.insert(place).second)
      return fmt::format("its free places {} are not places of the table",
                         fmt::join(saved.freeRanks, ", "));
  }
  if (saved.countBig < 0 || saved.countBig > 4)
    return fmt::format("it counts {} 2s still to play", saved.countBig);
  return std::nullopt;
}

// Points are added to and stakes turned into whole points as the match goes on: a value no
// series of matches reaches would overflow there.
Problem plausibleAmounts(const SavedMatch& saved) {
  // Two amounts at this limit add up to 2,000,000,000, which still fits a 32-bit int.
  constexpr int kMostPoints = 1'000'000'000;
  for (const SavedSeat& seat : saved.seats) {
    if (seat.point < -kMostPoints || seat.point > kMostPoints || seat.total < -kMostPoints ||
        seat.total > kMostPoints)
      return fmt::format("{} has {} points and a total of {}", seat.name, seat.point, seat.total);
  }
  constexpr float kMostStake = 1000;
  const SavedPigKill& kill = saved.pigKillInfo;
  // Phrased as "not within range" so that a NaN is refused too: it fails every comparison, whereas
  // a test for being below 0 or above the limit would let it pass.
  if (!(kill.pigBase >= 0 && kill.pigBase <= kMostStake && kill.cacheBase >= 0 &&
        kill.cacheBase <= kMostStake))
    return fmt::format("the pig kill's stake of {} and {} is no stake", kill.pigBase,
                       kill.cacheBase);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> problemWith(const SavedMatch& saved, const TLGame& game) {
  if (Problem problem = seatsMatch(saved, game)) return problem;
  if (Problem problem = seatNames(saved, game)) return problem;
  if (Problem problem = deckSharedOut(saved)) return problem;
  if (Problem problem = tableIsLastPlay(saved)) return problem;
  if (Problem problem = turnAndPlaces(saved)) return problem;
  if (Problem problem = plausibleAmounts(saved)) return problem;
  Random source(0);
  // The state is tried on a local source, so an unreadable one leaves the given match untouched.
  if (!source.restore(saved.random)) return "its random source's state cannot be read";
  // Then the snapshot as a record of its own, seated like `game`, is held to every rule a live
  // match keeps: a save holds only what play can reach.
  TLGame record(game.getBetMoney(), game.getTimeout());
  record.setRandom(source);
  // Seats are rebuilt as new players in the table's order, which seatsMatch found equal to the
  // snapshot's, so seat indexes in the saved moves point at the same names here.
  for (std::size_t i = 0; i < game.players.size(); ++i) {
    const TLPlayer& seat = *game.seat(i);
    record.addPlayer(std::make_unique<TLPlayer>(seat.name, seat.nickName, seat.userId, seat.pxMoney,
                                                seat.position, seat.isBots));
  }
  record.applySaved(saved);
  if (invariants::Violation broken = invariants::checkRecord(record))
    return "no match reaches it: " + *broken;
  return std::nullopt;
}
