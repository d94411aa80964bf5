#include "bot/own_policy.h"

#include <algorithm>
#include <array>
#include <bit>

#include "bot/bot_choice.h"
#include "bot/default_decision.h"
#include "bot/legal_plays.h"
#include "rules/card_id.h"
#include "rules/hand_split.h"
#include "rules/public_view.h"
#include "rules/tl_utils.h"

namespace {

using Plays = std::vector<std::vector<int>>;

constexpr int kHighestRunRank = cards::kPigRank - 1;  // runs stop at the ace
// Looking for a sure finish lists the hand's plays, and more: worth it only near the end.
constexpr std::size_t kFinishCheckCards = 9;
// Leads nobody can answer, before the last play, that the sure-finish check looks through.
constexpr int kSureLeads = 3;

// The cards still out, by rank.
struct Outside {
  std::array<int, cards::kRanks> count{};
  std::array<int, cards::kRanks> highest{};  // highest card of the rank still out, or -1
  std::uint64_t mask = 0;
};

Outside outsideOf(std::uint64_t mask) {
  Outside out;
  out.mask = mask;
  out.highest.fill(-1);
  for (std::uint64_t bits = mask; bits != 0; bits &= bits - 1) {
    const int card = std::countr_zero(bits);
    if (!cards::isValid(card)) continue;
    const auto rank = static_cast<std::size_t>(cards::rankOf(card));
    ++out.count[rank];
    out.highest[rank] = card;
  }
  return out;
}

// A run out there of `perRank` cards a rank and `length` ranks, ending at `lowestTop` or
// higher, that beats `topCard` (whose own rank it can reach only with a higher card).
bool runOutside(const Outside& out, int perRank, int length, int lowestTop, int topCard) {
  for (int top = std::max(lowestTop, length - 1); top <= kHighestRunRank; ++top) {
    bool whole = true;
    for (int rank = top - length + 1; rank <= top && whole; ++rank) {
      whole = out.count[static_cast<std::size_t>(rank)] >= perRank;
    }
    if (whole && (top > cards::rankOf(topCard) ||
                  out.highest[static_cast<std::size_t>(top)] > topCard)) {
      return true;
    }
  }
  return false;
}

bool fourOfAKindOutside(const Outside& out, int aboveRank) {
  for (int rank = aboveRank + 1; rank < cards::kRanks; ++rank) {
    if (out.count[static_cast<std::size_t>(rank)] == 4) return true;
  }
  return false;
}

bool sameRankOutside(const Outside& out, int size, int aboveRank) {
  for (int rank = aboveRank + 1; rank < cards::kRanks; ++rank) {
    if (out.count[static_cast<std::size_t>(rank)] >= size) return true;
  }
  return false;
}

// What beats a 2 or a pair of 2s besides a higher 2: the bombs.
bool bombOutside(const Outside& out, int pairsInRun) {
  return fourOfAKindOutside(out, -1) || runOutside(out, 2, pairsInRun, 0, -1);
}

bool beatable(const std::vector<int>& play, const Outside& out) {
  const int top = play.back();
  const int rank = cards::rankOf(top);
  switch (TLUtils::checkCardType(play)) {
    case TLUtils::kSingle:
      if (top + 1 < cards::kDeckSize && (out.mask >> (top + 1)) != 0) return true;
      return cards::isPig(top) && bombOutside(out, 3);
    case TLUtils::kPair:
      if (sameRankOutside(out, 2, rank)) return true;
      if (out.count[static_cast<std::size_t>(rank)] >= 2 &&
          out.highest[static_cast<std::size_t>(rank)] > top) {
        return true;
      }
      return cards::isPig(top) && bombOutside(out, 4);
    case TLUtils::kThreeKind:
      return sameRankOutside(out, 3, rank);
    case TLUtils::kFourKind:
      return fourOfAKindOutside(out, rank) || runOutside(out, 2, 4, 0, -1);
    case TLUtils::kFlush:
      return runOutside(out, 1, static_cast<int>(play.size()), rank, top);
    case TLUtils::kDoubleFlush: {
      const int pairs = static_cast<int>(play.size()) / 2;
      if (runOutside(out, 2, pairs, rank, top)) return true;
      return pairs == 3 && bombOutside(out, 4);
    }
    default:
      return true;
  }
}

// Can `hand` go out by leading plays nobody can answer, then any one play, within `leads`?
bool leadsOut(const std::vector<int>& hand, const Outside& out, int leads) {
  if (hand.empty() || TLUtils::checkCardType(hand) != TLUtils::kNone) return true;
  if (leads <= 0) return false;
  for (const std::vector<int>& play : legalPlays(hand)) {
    if (!beatable(play, out) && leadsOut(TLUtils::subList(hand, play), out, leads - 1)) {
      return true;
    }
  }
  return false;
}

bool isBomb(const std::vector<int>& play) {
  const int type = TLUtils::checkCardType(play);
  return type == TLUtils::kFourKind || type == TLUtils::kDoubleFlush;
}

}  // namespace

bool beatableFrom(const std::vector<int>& play, std::uint64_t outside) {
  return beatable(play, outsideOf(outside));
}

BotMove decideOwnMove(const OwnSituation& situation, Random& random) {
  const std::vector<int>& hand = situation.hand;
  const std::vector<int>& table = situation.table;
  const DefaultDecision rule = decideDefaultMove({.hand = hand,
                                                  .table = table,
                                                  .firstBlood = situation.firstBlood,
                                                  .isLastFirstBlood = situation.isLastFirstBlood,
                                                  .minCard = situation.minCard},
                                                 random);
  // The match's first play has its own rule, which the default bot already keeps.
  if (situation.firstBlood || hand.empty()) return rule.move;
  auto accepted = [&](const std::vector<int>& play) {
    return playBeatsTable(table, play, false, situation.minCard);
  };
  if (accepted(hand)) return BotMove{hand};
  const Outside out = outsideOf(situation.outside);

  // A sure finish: nobody can answer this play, and what is left goes out from the lead.
  if (hand.size() <= kFinishCheckCards) {
    for (const std::vector<int>& play : legalPlays(hand)) {
      if (!accepted(play) || beatable(play, out)) continue;
      if (leadsOut(TLUtils::subList(hand, play), out, kSureLeads)) return BotMove{play};
    }
  }

  if (table.empty()) {
    const std::vector<int>& lead = rule.move.cards;
    const bool answerable = !lead.empty() && beatable(lead, out);
    if (situation.fewestOther == 1 && lead.size() == 1 && answerable) {
      // A single would let the last card out: a combination, or the highest single.
      for (const std::vector<int>& candidate : TLUtils::prepareQuickChoice(table, hand)) {
        if (candidate.size() > 1 && accepted(candidate)) return BotMove{candidate};
      }
      return BotMove{{hand.back()}};
    }
    if (situation.fewestOther == 2 && lead.size() == 2 && answerable) {
      for (const std::vector<int>& candidate : TLUtils::prepareQuickChoice(table, hand)) {
        if (candidate.size() != 2 && accepted(candidate)) return BotMove{candidate};
      }
    }
    return rule.move;
  }

  if (!rule.move.isPass()) return rule.move;
  // The rule passes when only a combination it keeps could answer; passing hands the lead
  // away, which costs more than the broken combination. The lowest answer, a bomb last;
  // against a seat left with one card, the highest, which it is least likely to top.
  const bool highest = situation.tableOwnerCards == 1;
  const Plays plays = legalPlays(hand);
  const std::vector<int>* best = nullptr;
  for (const std::vector<int>& play : plays) {
    if (!accepted(play)) continue;
    if (best == nullptr || (isBomb(*best) && !isBomb(play)) ||
        (isBomb(*best) == isBomb(play) &&
         (highest ? play.back() > best->back() : play.back() < best->back()))) {
      best = &play;
    }
  }
  return best != nullptr ? BotMove{*best} : rule.move;
}

BotMove ownMoveFor(const PublicView& view, Random& random) {
  std::uint64_t outside = (std::uint64_t{1} << cards::kDeckSize) - 1;
  for (int card : view.hand) {
    if (cards::isValid(card)) outside &= ~(std::uint64_t{1} << card);
  }
  for (const PublicMove& move : view.history) {
    for (int card : move.cards) {
      if (cards::isValid(card)) outside &= ~(std::uint64_t{1} << card);
    }
  }
  int fewest = cards::kHandSize;
  for (std::size_t i = 0; i < view.seats.size(); ++i) {
    if (static_cast<int>(i) == view.seat || view.seats[i].cardCount == 0) continue;
    fewest = std::min(fewest, view.seats[i].cardCount);
  }
  const bool owned = !view.table.empty() && view.lastStander >= 0 &&
                     view.lastStander < static_cast<int>(view.seats.size());
  const int owner = owned ? view.seats[static_cast<std::size_t>(view.lastStander)].cardCount
                          : cards::kHandSize;
  return decideOwnMove({.hand = view.hand,
                        .table = view.table,
                        .firstBlood = view.firstPlay,
                        .isLastFirstBlood = view.threeOfSpadesRule,
                        .minCard = view.firstPlayBound,
                        .outside = outside,
                        .fewestOther = fewest,
                        .tableOwnerCards = owner},
                       random);
}
