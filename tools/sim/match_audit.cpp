#include "sim/match_audit.h"

#include <algorithm>
#include <bitset>

#include <fmt/format.h>

#include "rules/tl_utils.h"

namespace sim {
namespace {

constexpr int kDeckSize = 52;
constexpr int kSeats = 4;
constexpr int kWinnerPoints = 3;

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

Violation checkSeatCount(const TLGame& game) {
  if (game.players.size() != kSeats) {
    return fmt::format("the table has {} seats instead of {}", game.players.size(), kSeats);
  }
  return std::nullopt;
}

}  // namespace

void MatchAudit::beginDeal() { *this = MatchAudit{}; }

void MatchAudit::OnCombatSuccess(TLPlayer* /*player*/, const std::vector<int>& cards) {
  played_.insert(played_.end(), cards.begin(), cards.end());
  ++moves_;
}

void MatchAudit::OnPassTurnSuccess(TLPlayer* /*player*/) { ++moves_; }

void MatchAudit::OnDeadSuccess(TLPlayer* /*player*/) { ++caught_; }

void MatchAudit::OnWin(TLPlayer* /*player*/) { ++wins_; }

void MatchAudit::OnKillPig(TLPlayer* /*killer*/, TLPlayer* /*victim*/, int point) {
  ++pigKills_;
  pigKillPoints_ += point;
}

std::vector<TLWhiteWinType> instantWinKinds(TLGame& game, bool firstMatchRule) {
  // The check reads the first-match rule; judge the hands under the rule of their deal.
  const bool ruleNow = game.isLastFirstBlood;
  game.isLastFirstBlood = firstMatchRule;
  std::vector<TLWhiteWinType> kinds;
  std::vector<int> winning;
  for (std::size_t i = 0; i < game.players.size(); ++i) {
    kinds.push_back(game.checkEarlyWinGame(game.seat(i)->hand, winning));
  }
  game.isLastFirstBlood = ruleNow;
  return kinds;
}

Violation checkCardsConserved(const TLGame& game, const std::vector<int>& played) {
  std::bitset<kDeckSize> seen;
  int count = 0;
  // Runs on every move of every fuzzed match: the place is named only once a card is wrong.
  auto take = [&](int card, const auto& where) -> Violation {
    if (card < 0 || card >= kDeckSize) return fmt::format("card id {} in {}", card, where());
    if (seen.test(static_cast<std::size_t>(card))) {
      return fmt::format("{} in {} is counted twice", TLUtils::cardString(card), where());
    }
    seen.set(static_cast<std::size_t>(card));
    ++count;
    return std::nullopt;
  };
  for (const auto& player : game.players) {
    if (!std::is_sorted(player->hand.begin(), player->hand.end())) {
      return fmt::format("the hand of {} is not sorted: {}", player->name,
                         TLUtils::showCard(player->hand));
    }
    const auto hand = [&player] { return "the hand of " + player->name; };
    for (int card : player->hand) {
      if (Violation wrong = take(card, hand)) return wrong;
    }
  }
  const auto plays = [] { return std::string("the plays"); };
  for (int card : played) {
    if (Violation wrong = take(card, plays)) return wrong;
  }
  if (count != kDeckSize) {
    return fmt::format("{} cards in hands and plays instead of {}", count, kDeckSize);
  }
  return std::nullopt;
}

Violation checkInPlay(const TLGame& game) {
  if (Violation wrong = checkSeatCount(game)) return wrong;
  const TLPlayer* turn = game.waitForPlayer;
  if (turn == nullptr) return std::string("the match plays but no seat has the turn");
  if (turn->hand.empty()) return fmt::format("the turn is with {}, who holds no card", turn->name);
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
  for (std::size_t i = 0; i < game.players.size(); ++i) {
    const TLPlayer* player = game.seat(i);
    if (player->rank > 0 || player->isDead) {
      return fmt::format("{} is ranked {} (caught: {}) while the match plays", player->name,
                         player->rank, player->isDead);
    }
  }
  if (const int sum = pointSum(game); sum != 0) {
    return fmt::format("points sum to {} while the match plays", sum);
  }
  return std::nullopt;
}

Violation checkSettled(const TLGame& game) {
  if (Violation wrong = checkSeatCount(game)) return wrong;
  if (game.isPlaying || game.waitForPlayer != nullptr) {
    return std::string("the match was settled but is still in play");
  }
  int firstPlaces = 0;
  for (std::size_t i = 0; i < game.players.size(); ++i) {
    const TLPlayer* player = game.seat(i);
    if (player->rank < 1 || player->rank > kSeats) {
      return fmt::format("{} ends with rank {}", player->name, player->rank);
    }
    if (player->rank == 1) {
      ++firstPlaces;
      if (!player->hand.empty()) {
        return fmt::format("{} is first but still holds {}", player->name,
                           TLUtils::showCard(player->hand));
      }
    }
  }
  if (firstPlaces != 1) return fmt::format("{} seats are ranked first", firstPlaces);
  // Penalties and pig kills only move points between seats; the winner's 3 and the two
  // points per card left (card pass and final pass) are the only points made or lost.
  const int expected = kWinnerPoints - 2 * cardsLeft(game);
  if (const int sum = pointSum(game); sum != expected) {
    return fmt::format("points sum to {} instead of {}", sum, expected);
  }
  return std::nullopt;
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
    if (player->hand.size() != 13) {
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

}  // namespace sim
