// The default bot's choice of play: its candidate lists, the first one the match accepts, and
// one coin toss against a pig.
#include "bot/default_decision.h"

#include <algorithm>
#include <optional>

#include "base/random.h"
#include "bot/bot_choice.h"
#include "rules/card_id.h"
#include "rules/hand_split.h"
#include "rules/public_view.h"
#include "rules/tl_utils.h"

namespace {

bool holdsThreeOfSpades(const std::vector<int>& cardList) {
  return std::find(cardList.begin(), cardList.end(), cards::kThreeOfSpades) != cardList.end();
}

// The candidate that holds every double flush of the hand together, when they do not form one.
bool isMergedDoubleFlush(const std::vector<int>& candidate, const std::vector<int>& hand) {
  return TLUtils::checkCardType(candidate) != TLUtils::kDoubleFlush &&
         candidate == TLUtils::subList(hand, TLUtils::removeDoubleFlush(hand));
}

// The same on a list.
std::vector<int> lowestDoubleFlush(const std::vector<int>& merged) {
  std::vector<int> run;
  for (int card : merged) {
    if (!run.empty() && cards::rankOf(card) > cards::rankOf(run.back()) + 1) break;
    run.push_back(card);
  }
  return run;
}

// The cards at or below the first play's bound, one of which the first play must hold.
cards::Mask atOrBelow(int bound) {
  if (bound < 0) return 0;
  if (bound >= cards::kDeckSize - 1) return cards::kWholeDeck;
  return cards::bitOf(bound + 1) - 1;
}

// The lowest run of consecutive pairs inside a merged double-flush candidate.
cards::Mask lowestDoubleFlush(cards::Mask merged) {
  cards::Mask run = 0;
  for (; merged != 0; merged &= merged - 1) {
    const int card = cards::lowestOf(merged);
    if (run != 0 && cards::rankOf(card) > cards::rankOf(cards::highestOf(run)) + 1) break;
    run |= cards::bitOf(card);
  }
  return run;
}

// The choice on masks, with `holdBack()` tossing the coin against a pig when the choice comes
// to it.
template <class Coin>
DefaultMaskDecision decideOnMasks(const DefaultMaskSituation& situation, Coin holdBack) {
  using cards::Mask;
  const Mask hand = situation.hand;
  const std::vector<int>& table = situation.table;
  const bool firstBlood = situation.firstBlood;

  const bool pigOnTable = std::any_of(table.begin(), table.end(), cards::isPig);
  // Would the match take this play? The bot must never be left without a move.
  const TLUtils::TableToBeat toBeat(table);
  const cards::MaskList candidates = TLUtils::masks::prepareQuickChoice(table, toBeat, hand);
  const Mask bound =
      firstBlood && situation.isLastFirstBlood ? atOrBelow(situation.minCard) : cards::kWholeDeck;
  auto accepted = [&](Mask play) { return toBeat.beatenBy(play) && (play & bound) != 0; };

  std::size_t chosenAt = candidates.size();
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (!firstBlood || (candidates[i] & cards::bitOf(cards::kThreeOfSpades)) != 0) {
      chosenAt = i;
      break;
    }
  }
  const Mask lowestCard = hand & (~hand + 1);

  DefaultMaskDecision decision;
  Mask& play = decision.play;
  if (candidates.empty()) {
    // A pass.
  } else if (chosenAt < candidates.size()) {
    const Mask choice = candidates[chosenAt];
    if (pigOnTable && cards::countOf(hand) >= 10 && holdBack()) {
      decision.heldBackAgainstPig = true;
    } else if (accepted(choice)) {
      play = choice;
    } else if (table.empty() && TLUtils::maskType(choice) != TLUtils::kDoubleFlush &&
               choice == TLUtils::masks::doubleFlushes(hand) &&
               accepted(lowestDoubleFlush(choice))) {
      // Two separate double flushes merged into one candidate: lead the lower one alone.
      play = lowestDoubleFlush(choice);
    } else {
      for (std::size_t i = chosenAt + 1; i < candidates.size() && play == 0; ++i) {
        if (accepted(candidates[i])) play = candidates[i];
      }
      if (play == 0 && table.empty()) play = lowestCard;
    }
  } else if (situation.isLastFirstBlood) {
    decision.noLeadHeldThreeOfSpades = true;
    play = lowestCard;
  }
  return decision;
}

// The choice, with `holdBack()` tossing the coin against a pig when the choice comes to it.
template <class Coin>
DefaultDecision decide(const DefaultBotSituation& situation, Coin holdBack) {
  if (const std::optional<cards::Mask> hand = cards::asMask(situation.hand)) {
    const DefaultMaskDecision onMasks =
        decideOnMasks({.hand = *hand,
                       .table = situation.table,
                       .firstBlood = situation.firstBlood,
                       .isLastFirstBlood = situation.isLastFirstBlood,
                       .minCard = situation.minCard},
                      holdBack);
    DefaultDecision decision;
    decision.move.cards = cards::listOf(onMasks.play);
    decision.heldBackAgainstPig = onMasks.heldBackAgainstPig;
    decision.noLeadHeldThreeOfSpades = onMasks.noLeadHeldThreeOfSpades;
    return decision;
  }
  // Any other list (never a dealt hand) is taken apart as it is.
  const std::vector<int>& hand = situation.hand;
  const std::vector<int>& table = situation.table;
  const bool firstBlood = situation.firstBlood;

  const bool pigOnTable = std::any_of(table.begin(), table.end(), cards::isPig);
  const std::vector<std::vector<int>> candidates = TLUtils::prepareQuickChoice(table, hand);

  // Would the match take this play? The bot must never be left without a move.
  auto accepted = [&](const std::vector<int>& play) {
    return playBeatsTable(table, play, firstBlood && situation.isLastFirstBlood, situation.minCard);
  };

  std::optional<std::vector<int>> choice;
  std::size_t chosenAt = 0;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (!firstBlood || holdsThreeOfSpades(candidates[i])) {
      choice = candidates[i];
      chosenAt = i;
      break;
    }
  }

  DefaultDecision decision;
  std::vector<int>& play = decision.move.cards;
  if (candidates.empty()) {
    // A pass.
  } else if (choice) {
    if (pigOnTable && hand.size() >= 10 && holdBack()) {
      decision.heldBackAgainstPig = true;
    } else if (accepted(*choice)) {
      play = *choice;
    } else if (table.empty() && isMergedDoubleFlush(*choice, hand) &&
               accepted(lowestDoubleFlush(*choice))) {
      // Two separate double flushes merged into one candidate: lead the lower one alone.
      play = lowestDoubleFlush(*choice);
    } else {
      for (std::size_t i = chosenAt + 1; i < candidates.size() && play.empty(); ++i) {
        if (accepted(candidates[i])) play = candidates[i];
      }
      if (play.empty() && table.empty() && !hand.empty()) play = {hand.front()};
    }
  } else if (situation.isLastFirstBlood) {
    decision.noLeadHeldThreeOfSpades = true;
    if (!hand.empty()) play = {hand.front()};
  }
  TLUtils::sortCard(play);
  return decision;
}

}  // namespace

DefaultDecision decideDefaultMove(const DefaultBotSituation& situation, Random& random) {
  return decide(situation, [&random] { return random.range(0, 10) % 2 == 0; });
}

BotMove defaultMoveFor(const PublicView& view, Random& random) {
  return decideDefaultMove({.hand = view.hand,
                            .table = view.table,
                            .firstBlood = view.firstPlay,
                            .isLastFirstBlood = view.threeOfSpadesRule,
                            .minCard = view.firstPlayBound},
                           random)
      .move;
}

DefaultOdds defaultMoveOdds(const DefaultBotSituation& situation) {
  DefaultOdds odds;
  odds.played = decide(situation, [&odds] {
                  odds.mayHoldBack = true;
                  return false;
                }).move;
  return odds;
}

double DefaultOdds::chanceOf(const std::vector<int>& move) const {
  const double held = mayHoldBack ? 0.5 : 0.0;
  return (move.empty() ? held : 0.0) + (move == played.cards ? 1.0 - held : 0.0);
}

DefaultMaskDecision decideDefaultMove(const DefaultMaskSituation& situation, Random& random) {
  return decideOnMasks(situation, [&random] { return random.range(0, 10) % 2 == 0; });
}

DefaultMaskOdds defaultMoveOdds(const DefaultMaskSituation& situation) {
  DefaultMaskOdds odds;
  odds.played = decideOnMasks(situation, [&odds] {
                  odds.mayHoldBack = true;
                  return false;
                }).play;
  return odds;
}

double DefaultMaskOdds::chanceOf(cards::Mask move) const {
  const double held = mayHoldBack ? 0.5 : 0.0;
  return (move == 0 ? held : 0.0) + (move == played ? 1.0 - held : 0.0);
}
