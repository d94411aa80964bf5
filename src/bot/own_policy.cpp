#include "bot/own_policy.h"

#include <algorithm>
#include <array>
#include <bit>

#include "bot/bot_choice.h"
#include "bot/default_decision.h"
#include "bot/hand_plan.h"
#include "bot/legal_plays.h"
#include "rules/card_id.h"
#include "rules/hand_split.h"
#include "rules/public_view.h"
#include "rules/tl_utils.h"

namespace {

using Plays = std::vector<std::vector<int>>;

// Looking for a sure finish lists the hand's plays, and more: worth it only near the end.
constexpr std::size_t kFinishCheckCards = 9;
// Leads nobody can answer, before the last play, that the sure-finish check looks through.
constexpr int kSureLeads = 3;

using Outside = OutsideCards;

bool beatable(const std::vector<int>& play, const Outside& out) {
  return beatableShape(TLUtils::checkCardType(play), static_cast<int>(play.size()), play.back(),
                       out);
}

bool beatable(cards::Mask play, const Outside& out) {
  return beatableShape(TLUtils::maskType(play), cards::countOf(play), cards::highestOf(play), out);
}

bool isBomb(cards::Mask play) {
  const int type = TLUtils::maskType(play);
  return type == TLUtils::kFourKind || type == TLUtils::kDoubleFlush;
}

// The plays listed at each depth of a decision (0 for the decision's own, then one for each
// lead the sure-finish check still has), kept per thread: once grown, listing allocates nothing.
std::vector<cards::Mask>& playsAt(int depth) {
  thread_local std::array<std::vector<cards::Mask>, kSureLeads + 1> plays;
  return plays[static_cast<std::size_t>(depth)];
}

// Can `hand` go out by leading plays nobody can answer, then any one play, within `leads`?
bool leadsOut(cards::Mask hand, const Outside& out, int leads) {
  if (hand == 0 || TLUtils::maskType(hand) != TLUtils::kNone) return true;
  if (leads <= 0) return false;
  std::vector<cards::Mask>& plays = playsAt(leads);
  listLegalPlays(hand, plays);
  for (const cards::Mask play : plays) {
    if (!beatable(play, out) && leadsOut(hand & ~play, out, leads - 1)) return true;
  }
  return false;
}

std::uint64_t maskOf(const std::vector<int>& cards) {
  std::uint64_t mask = 0;
  for (int card : cards) {
    if (cards::isValid(card)) mask |= std::uint64_t{1} << card;
  }
  return mask;
}

// A lead that follows the plan: its lowest loser (the tricks it must give up come first,
// while its winners still wait to win the lead back), a longer one before a shorter from
// about the same rank, or with none, its biggest winner. A loser that would let a seat on one
// card (two) out with a single (pair) goes last; with nothing else, the highest single.
BotMove planLead(const HandPlan& plan, std::uint64_t hand, const OwnSituation& situation) {
  // A card of a combination counts as much as this share of a rank lower.
  constexpr int kRankWeight = 64;
  constexpr int kCardWeight = 40;
  auto order = [&](const PlanCombo& combo) {
    const bool risky =
        !combo.winner && ((situation.fewestOther == 1 && combo.type == TLUtils::kSingle) ||
                          (situation.fewestOther == 2 && combo.type == TLUtils::kPair));
    const int size = (combo.high - combo.low + 1) * combo.per;
    if (risky) return 3000 + (cards::kDeckSize - combo.top);
    if (combo.winner) return 2000 - size * kRankWeight + combo.top;
    return 1000 + combo.low * kRankWeight - size * kCardWeight;
  };
  const PlanCombo* pick = nullptr;
  int pickOrder = 0;
  for (int i = 0; i < plan.count; ++i) {
    const PlanCombo& combo = plan.combos[static_cast<std::size_t>(i)];
    const int at = order(combo);
    if (pick == nullptr || at < pickOrder) {
      pick = &combo;
      pickOrder = at;
    }
  }
  if (pick == nullptr) return {};
  if (pickOrder >= 3000 && situation.fewestOther == 1 && pick->type == TLUtils::kSingle) {
    return BotMove{{situation.hand.back()}};
  }
  return BotMove{comboCards(hand, *pick)};
}

// An answer whenever the match takes one (passing hands the lead away, which measured worse
// at every threshold tried): the play whose leftover plans cheapest, a trick it surely wins
// counting one lead back; against a seat on one card, the highest.
BotMove planAnswer(std::uint64_t hand, const Outside& out, const OwnSituation& situation) {
  const bool highest = situation.tableOwnerCards == 1;
  const std::vector<int>* best = nullptr;
  double bestScore = 0;
  const Plays plays = legalPlays(situation.hand);
  for (const std::vector<int>& play : plays) {
    if (!playBeatsTable(situation.table, play, false, situation.minCard)) continue;
    const double score = highest ? -play.back()
                                 : planHand(hand & ~maskOf(play), out).cost -
                                       (beatable(play, out) ? 0.0 : 1.0);
    if (best == nullptr || score < bestScore) {
      best = &play;
      bestScore = score;
    }
  }
  return best != nullptr ? BotMove{*best} : BotMove{};
}

}  // namespace

bool beatableFrom(const std::vector<int>& play, std::uint64_t outside) {
  return beatable(play, outsideCardsOf(outside));
}

namespace {

// A sure finish: a play nobody can answer, after which what is left goes out from the lead; 0
// when there is none or the hand is too long to look.
cards::Mask sureFinish(cards::Mask hand, const TLUtils::TableToBeat& toBeat, const Outside& out) {
  if (static_cast<std::size_t>(cards::countOf(hand)) > kFinishCheckCards) return 0;
  std::vector<cards::Mask>& plays = playsAt(0);
  listLegalPlays(hand, plays);
  for (const cards::Mask play : plays) {
    if (!toBeat.beatenBy(play) || beatable(play, out)) continue;
    if (leadsOut(hand & ~play, out, kSureLeads)) return play;
  }
  return 0;
}

}  // namespace

// The plays are weighed on masks: a hand is distinct cards in ascending order, and past the
// match's first play the first play's bound no longer applies.
cards::Mask decideOwnPlay(const OwnSituation& situation, Random& random) {
  if (situation.plan) return cards::maskOf(decideOwnMove(situation, random).cards);
  const std::vector<int>& table = situation.table;
  const cards::Mask hand = cards::maskOf(situation.hand);
  const cards::Mask ruled = decideDefaultMove(DefaultMaskSituation{.hand = hand,
                                                                   .table = table,
                                                                   .firstBlood = situation.firstBlood,
                                                                   .isLastFirstBlood =
                                                                       situation.isLastFirstBlood,
                                                                   .minCard = situation.minCard},
                                              random)
                                .play;
  // The match's first play has its own rule, which the default bot already keeps.
  if (situation.firstBlood || hand == 0) return ruled;
  const TLUtils::TableToBeat toBeat(table);
  if (toBeat.beatenBy(hand)) return hand;
  const Outside out = outsideCardsOf(situation.outside);
  if (const cards::Mask finish = sureFinish(hand, toBeat, out)) return finish;

  if (table.empty()) {
    const bool answerable = ruled != 0 && beatable(ruled, out);
    if (situation.fewestOther == 1 && cards::countOf(ruled) == 1 && answerable) {
      // A single would let the last card out: a combination, or the highest single.
      for (const cards::Mask candidate : TLUtils::masks::prepareQuickChoice(table, toBeat, hand)) {
        if (cards::countOf(candidate) > 1 && toBeat.beatenBy(candidate)) return candidate;
      }
      return cards::bitOf(cards::highestOf(hand));
    }
    if (situation.fewestOther == 2 && cards::countOf(ruled) == 2 && answerable) {
      for (const cards::Mask candidate : TLUtils::masks::prepareQuickChoice(table, toBeat, hand)) {
        if (cards::countOf(candidate) != 2 && toBeat.beatenBy(candidate)) return candidate;
      }
    }
    return ruled;
  }

  if (ruled != 0) return ruled;
  // The rule passes when only a combination it keeps could answer; passing hands the lead
  // away, which costs more than the broken combination. The lowest answer, a bomb last;
  // against a seat left with one card, the highest, which it is least likely to top.
  const bool highest = situation.tableOwnerCards == 1;
  std::vector<cards::Mask>& plays = playsAt(0);
  listLegalPlays(hand, plays);
  cards::Mask best = 0;
  for (const cards::Mask play : plays) {
    if (!toBeat.beatenBy(play)) continue;
    const int top = cards::highestOf(play);
    if (best == 0 || (isBomb(best) && !isBomb(play)) ||
        (isBomb(best) == isBomb(play) &&
         (highest ? top > cards::highestOf(best) : top < cards::highestOf(best)))) {
      best = play;
    }
  }
  return best;
}

BotMove decideOwnMove(const OwnSituation& situation, Random& random) {
  if (!situation.plan) return BotMove{cards::listOf(decideOwnPlay(situation, random))};
  const std::vector<int>& hand = situation.hand;
  const std::vector<int>& table = situation.table;
  // The match's first play has its own rule, which the default bot already keeps. The plan
  // needs the rule nowhere else.
  if (situation.firstBlood || hand.empty()) {
    return decideDefaultMove({.hand = hand,
                              .table = table,
                              .firstBlood = situation.firstBlood,
                              .isLastFirstBlood = situation.isLastFirstBlood,
                              .minCard = situation.minCard},
                             random)
        .move;
  }
  const cards::Mask mask = cards::maskOf(hand);
  const TLUtils::TableToBeat toBeat(table);
  if (toBeat.beatenBy(mask)) return BotMove{hand};
  const Outside out = outsideCardsOf(situation.outside);
  if (const cards::Mask finish = sureFinish(mask, toBeat, out)) return BotMove{cards::listOf(finish)};
  return table.empty() ? planLead(planHand(mask, out), mask, situation)
                       : planAnswer(mask, out, situation);
}

BotMove ownMoveFor(const PublicView& view, Random& random, bool plan) {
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
                        .tableOwnerCards = owner,
                        .plan = plan},
                       random);
}
