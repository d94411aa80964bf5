#include "rules/match_invariants.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <utility>

#include "rules/card_id.h"
#include "rules/tl_utils.h"

namespace invariants {
namespace {

constexpr int kSeats = 4;
constexpr int kWinnerPoints = 3;
// More than every pig and every bomb of one deck could put at stake in a round.
constexpr float kMostStake = 100;

int pointSum(const TLGame& game) {
  int sum = 0;
  for (const auto& player : game.players) sum += player->point;
  return sum;
}

int cardsLeft(const TLGame& game) {
  int left = 0;
  for (const auto& player : game.players) left += static_cast<int>(player->hand.size());
  return left;
}

std::string nameOf(const TLPlayer* seat) { return seat ? seat->name : std::string("nobody"); }

Violation checkSeatCount(const TLGame& game) {
  if (game.players.size() != kSeats) {
    return fmt::format("the table has {} seats instead of {}", game.players.size(), kSeats);
  }
  return std::nullopt;
}

bool validSeat(const TLGame& game, int seat) {
  return seat >= 0 && static_cast<std::size_t>(seat) < game.players.size();
}

// Counts cards against the deck: each id once. Runs on every card of every check of every
// fuzzed match, so nothing is made for a card that is right; the place is named only once a
// card is wrong.
class CardTally {
 public:
  // False, and nothing counted, at the first card that is no card or is counted again.
  bool take(int card) {
    const std::uint64_t bit = cards::isValid(card) ? std::uint64_t{1} << card : 0;
    if (bit == 0 || (seen_ & bit) != 0) {
      validId_ = bit != 0;
      wrongCard_ = card;
      return false;
    }
    seen_ |= bit;
    ++count_;
    return true;
  }
  // What is wrong with the card take() refused, found in `where`.
  Violation wrongIn(const std::string& where) const {
    if (!validId_) return fmt::format("card id {} in {}", wrongCard_, where);
    return fmt::format("{} in {} is counted twice", TLUtils::cardString(wrongCard_), where);
  }
  // Once every card is taken: whether they were the whole deck.
  Violation whole() const {
    if (count_ != cards::kDeckSize)
      return fmt::format("{} cards in hands and plays instead of {}", count_, cards::kDeckSize);
    return std::nullopt;
  }

 private:
  static_assert(cards::kDeckSize <= 64, "a card is one bit of the mask");
  std::uint64_t seen_ = 0;
  int count_ = 0;
  bool validId_ = true;
  int wrongCard_ = 0;
};

// std::is_sorted, written out: the standard library's comparisons are traced for the fuzzer,
// and a hand's order is no guide to new rules code.
bool sortedHand(const std::vector<int>& hand) {
  for (std::size_t i = 1; i < hand.size(); ++i) {
    if (hand[i] < hand[i - 1]) return false;
  }
  return true;
}

Violation unsortedHand(const TLPlayer& player) {
  return fmt::format("the hand of {} is not sorted: {}", player.name,
                     TLUtils::showCard(player.hand));
}

// What the checks that read every card of the deal find, from one walk over the hands and the
// history (they ran on every check, and each walked them all).
struct DealWalk {
  // The cards conserved with the history's plays: checkCardsConserved's verdict.
  Violation conserved;
  // For the deal's marks: the lowest card besides the 3 of spades in hands and plays, the 2s
  // played as singles and pairs, whether anything was played.
  int lowestBesideSpades = cards::kDeckSize;
  int twosPlayed = 0;
  bool anyPlay = false;
  // The listener's plays handed to the walk are the history's own cards in order, so
  // conserving them is the count just made.
  bool heardIsHistory = false;
};

// `marks`: whether the deal's marks are wanted (only a match in play has them to check).
DealWalk walkDeal(const TLGame& game, const std::vector<int>* heard, bool marks) {
  DealWalk walk;
  CardTally tally;
  bool counting = true;  // until the first wrong card: the verdict is the first fault
  auto lowest = [&walk](int card) {
    if (card != cards::kThreeOfSpades) walk.lowestBesideSpades = std::min(walk.lowestBesideSpades, card);
  };
  for (const auto& seat : game.players) {
    const TLPlayer& player = static_cast<const TLPlayer&>(*seat);
    if (counting && !sortedHand(player.hand)) {
      walk.conserved = unsortedHand(player);
      counting = false;
    }
    for (int card : player.hand) {
      lowest(card);
      if (counting && !tally.take(card)) {
        walk.conserved = tally.wrongIn("the hand of " + player.name);
        counting = false;
      }
    }
  }
  bool same = heard != nullptr;
  std::size_t at = 0;
  for (const PublicMove& move : game.moveHistory()) {
    if (move.isPass()) continue;
    walk.anyPlay = true;
    for (int card : move.cards) {
      lowest(card);
      if (counting && !tally.take(card)) {
        walk.conserved = tally.wrongIn("the plays");
        counting = false;
      }
      same = same && at < heard->size() && (*heard)[at] == card;
      ++at;
    }
    // Only a play led by a 2 can be 2s; its kind is looked up only then.
    if (!marks || !cards::isPig(move.cards.front())) continue;
    const int type = TLUtils::checkCardType(move.cards);
    if (type == TLUtils::kSingle || type == TLUtils::kPair)
      walk.twosPlayed += static_cast<int>(move.cards.size());
  }
  walk.heardIsHistory = same && at == heard->size();
  if (counting) walk.conserved = tally.whole();
  return walk;
}

// The pending pig kill is one that plays build: a stake with its victim, a killer only with a
// kill and its bomb's value, whole points, the log's multiplier at 1.
Violation checkStake(const TLGame& game) {
  const TLPigKillInfo& kill = game.pigKillInfo;
  if (kill.multi != 1) return fmt::format("the pig kill's multiplier is {}, not 1", kill.multi);
  if (!(kill.pigBase >= 0 && kill.pigBase <= kMostStake) ||
      kill.pigBase != std::floor(kill.pigBase))
    return fmt::format("the pig kill's stake of {} is no stake", kill.pigBase);
  const bool bombValue = kill.cacheBase == TLConstant::THREE_DOUBLE_FLUSH ||
                         kill.cacheBase == TLConstant::FOUR_OF_KIND ||
                         kill.cacheBase == TLConstant::FOUR_DOUBLE_FLUSH;
  if (kill.victim == nullptr) {
    if (kill.killer != nullptr || kill.isActive || kill.pigBase != 0 || kill.cacheBase != 0)
      return std::string("a pig kill is recorded with nothing at stake");
    return std::nullopt;
  }
  if (kill.pigBase < 1)
    return fmt::format("{} is the pig kill's victim of no stake", nameOf(kill.victim));
  if (kill.isActive != (kill.killer != nullptr))
    return fmt::format("the pig kill is {} with {} as its killer",
                       kill.isActive ? "made" : "not made", nameOf(kill.killer));
  if (kill.killer == nullptr ? kill.cacheBase != 0 : !bombValue)
    return fmt::format("the pig killer's bomb is worth {}", kill.cacheBase);
  if (kill.killer == kill.victim)
    return fmt::format("{} is both the pig kill's killer and its victim", nameOf(kill.killer));
  return std::nullopt;
}

// std::equal on two plays, written out (the standard library's is traced for the fuzzer).
bool sameCards(const std::vector<int>& a, const std::vector<int>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// The moves of the current round agree with the table: the combination on it is the round's
// last play, made by the last stander, and the seats out of the round are those that passed.
Violation checkRound(const TLGame& game) {
  const std::vector<PublicMove>& history = game.moveHistory();
  const std::size_t start = game.roundStart();
  if (start > history.size())
    return fmt::format("the round begins at move {} of {}", start, history.size());
  // Run on every move of every fuzzed match: the lists live on from check to check, filled in
  // place.
  std::bitset<kSeats> passed;  // the seat count is checked before
  const PublicMove* lastPlay = nullptr;
  const PublicMove* lastJudged = nullptr;  // the play before, if it was not given to the judge
  thread_local std::vector<int> before, play;
  // The plays of a round as the last checks found them, each beating the one before (the
  // first: a combination). Whether a play beats another depends on nothing but the two, so a
  // round whose first plays are these holds them good again without weighing them: most
  // checks follow one more play of the same round.
  thread_local std::vector<std::vector<int>> judged;
  std::size_t plays = 0;  // plays of this round so far
  bool asJudged = true;   // every one of them the same as judged's
  before.clear();
  for (std::size_t i = start; i < history.size(); ++i) {
    if (!validSeat(game, history[i].seat))
      return fmt::format("a move names seat {}, which is no seat", history[i].seat);
    if (history[i].isPass()) {
      passed.set(static_cast<std::size_t>(history[i].seat));
      continue;
    }
    const std::vector<int>& cards = history[i].cards;
    ++plays;
    if (asJudged && plays <= judged.size() && sameCards(judged[plays - 1], cards)) {
      lastPlay = lastJudged = &history[i];
      continue;
    }
    if (asJudged) {
      asJudged = false;
      judged.resize(plays - 1);
      // The judge sorts the play it is given to beat, so the play as recorded will do.
      if (lastJudged != nullptr) before.assign(lastJudged->cards.begin(), lastJudged->cards.end());
    }
    // Each play of a round beats the one before it; the lead is any combination. The
    // comparison sorts its lists, so it is given copies; the copy of a play it has sorted is
    // what the next play must beat.
    play.assign(cards.begin(), cards.end());
    if (!TLUtils::checkCardValid(before, play))
      return fmt::format(
          "the round's play {}is no play on {}", TLUtils::showCard(play),
          before.empty() ? std::string("an empty table") : TLUtils::showCard(before));
    judged.emplace_back(cards.begin(), cards.end());
    lastPlay = &history[i];
    std::swap(before, play);
  }
  if (game.currentCard.empty()) {
    if (start != history.size()) return std::string("the table is empty in a round with moves");
  } else if (lastPlay == nullptr || lastPlay->cards != game.currentCard) {
    return std::string("the table's combination is not the round's last play");
  } else if (game.seat(static_cast<std::size_t>(lastPlay->seat)) != game.lastStandPlayer) {
    return fmt::format("the table's play is {}'s, but {} is recorded as its player",
                       game.seat(static_cast<std::size_t>(lastPlay->seat))->name,
                       nameOf(game.lastStandPlayer));
  }
  for (std::size_t i = 0; i < game.players.size(); ++i) {
    const TLPlayer* seat = game.seat(i);
    if (seat->isBanneds != passed.test(i)) {
      return fmt::format("{} is {} the round but {} in it", seat->name,
                         seat->isBanneds ? "out of" : "in",
                         passed.test(i) ? "passed" : "did not pass");
    }
  }
  return std::nullopt;
}

// The first-play rule, its bound and the count of 2s as the deal set them and the plays since
// changed them.
Violation checkDealMarks(const TLGame& game, const DealWalk& walk) {
  if (game.firstBlood && !game.isLastFirstBlood)
    return std::string("the first play is awaited outside the 3 of spades rule");
  if (game.firstBlood && walk.anyPlay)
    return std::string("the first play is awaited after a play");
  if (!game.firstBlood && game.isLastFirstBlood && !walk.anyPlay)
    return std::string("under the 3 of spades rule the first play is made but none is recorded");
  const int bound = game.isLastFirstBlood ? cards::kThreeOfSpades : walk.lowestBesideSpades;
  if (game.minCard != bound)
    return fmt::format("the first play's bound is card {}, where the deal makes it {}",
                       game.minCard, bound);
  if (game.countBig != 4 - walk.twosPlayed)
    return fmt::format("it counts {} 2s still to play after {} were played", game.countBig,
                       walk.twosPlayed);
  return std::nullopt;
}

// Out of play, as every end of a match leaves the record.
Violation checkOutOfPlay(const TLGame& game) {
  if (game.waitForPlayer != nullptr)
    return fmt::format("the turn is with {} while no match plays", game.waitForPlayer->name);
  if (!game.currentCard.empty() || game.lastStandPlayer != nullptr)
    return std::string("cards are on the table while no match plays");
  if (!game.forceDuel) return std::string("no match plays, yet a round is under way");
  if (!game.freeRanks.empty())
    return fmt::format("no match plays, yet places {} are free", fmt::join(game.freeRanks, ", "));
  if (!game.cards.empty())
    return fmt::format("the deck holds {} cards while no match plays", game.cards.size());
  return std::nullopt;
}

// A match left before its end: nobody caught, points only moved between seats.
Violation checkUnfinished(const TLGame& game) {
  for (std::size_t i = 0; i < game.players.size(); ++i) {
    if (game.seat(i)->isDead)
      return fmt::format("{} is caught in an unfinished match", game.seat(i)->name);
  }
  if (const int sum = pointSum(game); sum != 0)
    return fmt::format("points of an unfinished match sum to {}", sum);
  return std::nullopt;
}

// Places given out at a settlement: every seat once, in order of place, and the next match's
// order the same.
Violation checkPlacesInOrder(const TLGame& game) {
  if (game.lastRank.size() != game.players.size())
    return fmt::format("{} seats of {} are in the places", game.lastRank.size(),
                       game.players.size());
  for (std::size_t i = 1; i < game.lastRank.size(); ++i) {
    if (game.lastRank[i]->name == game.lastRank[i - 1]->name ||
        static_cast<const TLPlayer*>(game.lastRank[i])->rank <
            static_cast<const TLPlayer*>(game.lastRank[i - 1])->rank)
      return std::string("the places are not in order");
  }
  if (game.ranks != game.lastRank)
    return std::string("the next match's order is not this match's places");
  return std::nullopt;
}

}  // namespace

std::vector<TLWhiteWinType> instantWinKinds(const TLGame& game, bool firstMatchRule) {
  std::vector<TLWhiteWinType> kinds;
  std::vector<int> winning;
  for (std::size_t i = 0; i < game.players.size(); ++i) {
    kinds.push_back(game.checkEarlyWinGame(game.seat(i)->hand, winning, firstMatchRule));
  }
  return kinds;
}

namespace {

// The hands and every card `forEachPlayed` hands out hold each card of the deck once.
// `forEachPlayed(take)` calls `take(card)` for every card played and stops, returning false, at
// the first one `take` refuses.
template <class ForEachPlayed>
Violation cardsConserved(const TLGame& game, ForEachPlayed forEachPlayed) {
  CardTally tally;
  for (const auto& seat : game.players) {
    const TLPlayer& player = static_cast<const TLPlayer&>(*seat);
    if (!sortedHand(player.hand)) return unsortedHand(player);
    for (int card : player.hand) {
      if (!tally.take(card)) return tally.wrongIn("the hand of " + player.name);
    }
  }
  if (!forEachPlayed([&tally](int card) { return tally.take(card); }))
    return tally.wrongIn("the plays");
  return tally.whole();
}

}  // namespace

Violation checkCardsConserved(const TLGame& game, const std::vector<int>& played) {
  return cardsConserved(game, [&played](const auto& take) {
    for (int card : played) {
      if (!take(card)) return false;
    }
    return true;
  });
}

namespace {

Violation inPlay(const TLGame& game, const DealWalk& walk) {
  if (Violation wrong = checkSeatCount(game)) return wrong;
  const TLPlayer* turn = game.waitForPlayer;
  if (turn == nullptr) return std::string("the match plays but no seat has the turn");
  if (turn->hand.empty()) return fmt::format("the turn is with {}, who holds no card", turn->name);
  if (turn->isBanneds)
    return fmt::format("the turn is with {}, who has passed in this round", turn->name);
  if (game.lastTurn != turn)
    return fmt::format("the turn is {}'s but {}'s was shown", turn->name, nameOf(game.lastTurn));
  if (game.currentCard.empty() != game.forceDuel) {
    return fmt::format("the table holds {} cards while forceDuel is {}", game.currentCard.size(),
                       game.forceDuel);
  }
  if (!game.currentCard.empty()) {
    if (TLUtils::checkCardType(game.currentCard) == TLUtils::kNone) {
      return fmt::format("the table holds no combination: {}", TLUtils::showCard(game.currentCard));
    }
    if (game.lastStandPlayer == nullptr) {
      return std::string("cards are on the table but nobody played them");
    }
  }
  if (Violation wrong = checkRound(game)) return wrong;
  for (std::size_t i = 0; i < game.players.size(); ++i) {
    const TLPlayer* player = game.seat(i);
    if (player->rank > 0 || player->isDead) {
      return fmt::format("{} is ranked {} (caught: {}) while the match plays", player->name,
                         player->rank, player->isDead);
    }
    if (player->hand.empty())
      return fmt::format("{} holds no card while the match plays", player->name);
  }
  bool allPlacesFree = game.freeRanks.size() == game.players.size();
  for (std::size_t i = 0; allPlacesFree && i < game.freeRanks.size(); ++i) {
    allPlacesFree = game.freeRanks[i] == static_cast<int>(i) + 1;
  }
  if (!allPlacesFree)
    return fmt::format("the free places are [{}] while nobody is placed",
                       fmt::join(game.freeRanks, ", "));
  if (!game.lastRank.empty()) return std::string("places are taken while the match plays");
  if (!game.cards.empty())
    return fmt::format("the deck holds {} cards while the match plays", game.cards.size());
  if (const int sum = pointSum(game); sum != 0) {
    return fmt::format("points sum to {} while the match plays", sum);
  }
  if (Violation wrong = checkDealMarks(game, walk)) return wrong;
  if (Violation wrong = checkStake(game)) return wrong;
  // A round begins with nothing at stake: the last one's kill is settled or dropped.
  if (game.forceDuel && game.pigKillInfo.victim != nullptr)
    return std::string("a pig kill is at stake on an empty table");
  return std::nullopt;
}

}  // namespace

Violation checkInPlay(const TLGame& game) { return inPlay(game, walkDeal(game, nullptr, true)); }

Violation checkSettled(const TLGame& game) {
  if (Violation wrong = checkSeatCount(game)) return wrong;
  if (game.isPlaying || game.waitForPlayer != nullptr) {
    return std::string("the match was settled but is still in play");
  }
  const TLPlayer* first = nullptr;
  int firstPlaces = 0;
  for (std::size_t i = 0; i < game.players.size(); ++i) {
    const TLPlayer* player = game.seat(i);
    if (player->rank < 1 || player->rank > kSeats) {
      return fmt::format("{} ends with rank {}", player->name, player->rank);
    }
    if (player->rank == 1) {
      ++firstPlaces;
      first = player;
    }
  }
  if (firstPlaces != 1) return fmt::format("{} seats are ranked first", firstPlaces);
  if (!first->hand.empty()) {
    return fmt::format("{} is first but still holds {}", first->name,
                       TLUtils::showCard(first->hand));
  }
  // Penalties and pig kills only move points between seats; the winner's 3 and the two
  // points per card left (card pass and final pass) are the only points made or lost.
  const int expected = kWinnerPoints - 2 * cardsLeft(game);
  if (const int sum = pointSum(game); sum != expected) {
    return fmt::format("points sum to {} instead of {}", sum, expected);
  }
  return checkPlacesInOrder(game);
}

Violation checkInstantWin(const TLGame& game, const std::vector<TLWhiteWinType>& kinds) {
  if (Violation wrong = checkSeatCount(game)) return wrong;
  if (game.isPlaying || game.waitForPlayer != nullptr) {
    return std::string("an instant win left the match in play");
  }
  // With nobody left to pay, the winners gain nothing.
  const bool anyLoser = std::count(kinds.begin(), kinds.end(), TLWhiteWinType::NONE) > 0;
  for (std::size_t i = 0; i < game.players.size(); ++i) {
    const TLPlayer* player = game.seat(i);
    if (player->rank > 0) return fmt::format("{} is ranked after an instant win", player->name);
    if (player->hand.size() != cards::kHandSize) {
      return fmt::format("{} holds {} cards after an instant win", player->name,
                         player->hand.size());
    }
    const bool winner = kinds.at(i) != TLWhiteWinType::NONE;
    const bool pointsFit = !winner    ? player->point < 0
                           : anyLoser ? player->point > 0
                                      : player->point == 0;
    if (!pointsFit) {
      return fmt::format("{} ({}) ends an instant win with {} points", player->name,
                         whiteWinName(kinds.at(i)), player->point);
    }
  }
  if (const int sum = pointSum(game); sum != 0) {
    return fmt::format("instant-win points sum to {}", sum);
  }
  return std::nullopt;
}

namespace {

// checkRecord, and whether `heard` (when given) was found to be the history's own cards in
// order, all of them.
Violation record(const TLGame& game, const std::vector<int>* heard, bool& heardIsHistory) {
  if (Violation wrong = checkSeatCount(game)) return wrong;
  if (game.isPlaying) {
    const DealWalk walk = walkDeal(game, heard, true);
    if (Violation wrong = inPlay(game, walk)) return wrong;
    heardIsHistory = walk.heardIsHistory;
    return walk.conserved;
  }
  if (Violation wrong = checkOutOfPlay(game)) return wrong;
  if (Violation wrong = checkStake(game)) return wrong;
  const bool dealt = cardsLeft(game) > 0 || !game.moveHistory().empty();
  const bool anyRanked = std::any_of(game.players.begin(), game.players.end(), [](const auto& p) {
    return static_cast<const TLPlayer*>(p.get())->rank > 0;
  });
  if (!dealt) {
    // A table that has not dealt yet.
    if (anyRanked) return std::string("places are given out before any deal");
    if (const int sum = pointSum(game); sum != 0)
      return fmt::format("points sum to {} before any deal", sum);
    return std::nullopt;
  }
  const DealWalk walk = walkDeal(game, heard, false);
  if (walk.conserved) return walk.conserved;
  heardIsHistory = walk.heardIsHistory;
  if (anyRanked) return checkSettled(game);
  // Taken out of play before its end (a new series): nobody placed, points only moved.
  Violation unfinished = checkUnfinished(game);
  if (!unfinished) return std::nullopt;
  // Or an instant win, judged under either first-match rule: the record no longer says which
  // rule its deal was made under. A deal taken out of play before its first move is no win.
  // Judged only here, as it excuses nothing but what the check of an unfinished match found.
  if (game.moveHistory().empty()) {
    for (bool rule : {true, false}) {
      const std::vector<TLWhiteWinType> kinds = instantWinKinds(game, rule);
      const bool anyWinner = std::any_of(kinds.begin(), kinds.end(), [](TLWhiteWinType kind) {
        return kind != TLWhiteWinType::NONE;
      });
      if (anyWinner && !checkInstantWin(game, kinds)) return std::nullopt;
    }
  }
  return unfinished;
}

}  // namespace

Violation checkRecord(const TLGame& game) {
  bool heardIsHistory = false;
  return record(game, nullptr, heardIsHistory);
}

Violation checkRecordAndPlays(const TLGame& game, const std::vector<int>& heard) {
  bool heardIsHistory = false;
  if (Violation wrong = record(game, &heard, heardIsHistory)) return wrong;
  // The record's own walk counted these very cards, in this order, with these hands, and
  // found them conserved: checkCardsConserved would count the same.
  if (heardIsHistory) return std::nullopt;
  return checkCardsConserved(game, heard);
}

}  // namespace invariants
