// Instant (white) wins: the check of a dealt hand and the payment at the deal.
#include <algorithm>
#include <array>
#include <optional>

#include "base/log.h"
#include "rules/card_id.h"
#include "rules/card_mask.h"
#include "rules/deck_draw.h"
#include "rules/hand_split.h"
#include "rules/tl_game.h"
#include "rules/tl_utils.h"

namespace {
bool holds(const std::vector<int>& cardList, int card) {
  return std::find(cardList.begin(), cardList.end(), card) != cardList.end();
}
}  // namespace

// Uses the match's own first-match flag; the overload below lets a caller choose it.
TLWhiteWinType TLGame::checkEarlyWinGame(const std::vector<int>& tryCards,
                                         std::vector<int>& card) const {
  return checkEarlyWinGame(tryCards, card, isLastFirstBlood);
}

// Tries the kinds in a fixed order and returns the first that fits, so a hand that fits several
// gets the earliest. The cards that form the win go to card, which is left unchanged when the
// result is NONE.
TLWhiteWinType TLGame::checkEarlyWinGame(const std::vector<int>& tryCards, std::vector<int>& card,
                                         bool firstMatchRule) const {
  bool oneColour = true;
  bool rising = true;
  // Comparing neighbours is enough for both tests, and the loop stops once both have failed. A
  // list of fewer than two cards never enters it and counts as one colour.
  for (std::size_t i = 1; i < tryCards.size() && (oneColour || rising); ++i) {
    oneColour = oneColour && cards::isRed(tryCards[i]) == cards::isRed(tryCards[i - 1]);
    // The rank must rise strictly, so a single pair ends the run, and the cards have to arrive in
    // ascending order.
    rising = rising && cards::rankOf(tryCards[i]) > cards::rankOf(tryCards[i - 1]);
  }
  if (oneColour || rising) {
    card = tryCards;
    return oneColour ? TLWhiteWinType::DONG_MAU : TLWhiteWinType::SANH_RONG;
  }

  // A dealt hand (distinct cards, ascending) is taken apart on its mask: the same cards the
  // list splits take out, found with a few word operations (every deal checks four hands).
  if (const std::optional<cards::Mask> hand = cards::asMask(tryCards)) {
    const cards::Mask fourKinds = TLUtils::masks::fourKinds(*hand);
    // The mask holds only complete fours, so testing one card of the rank tells whether all four
    // are there.
    if ((fourKinds & cards::bitOf(cards::kFirstPig)) != 0) {
      card = cards::listOf(fourKinds);
      return TLWhiteWinType::TU_QUY_HEO;
    }
    // Four threes win only under the first-match rule; otherwise the hand goes on to the later
    // tests.
    if (firstMatchRule && (fourKinds & cards::bitOf(cards::kThreeOfSpades)) != 0) {
      card = cards::listOf(fourKinds);
      return TLWhiteWinType::TU_QUY_BA;
    }
    const cards::Mask doubleFlushes = TLUtils::masks::doubleFlushes(*hand);
    // Ten cards are five pairs.
    if (cards::countOf(doubleFlushes) == 10) {
      card = cards::listOf(doubleFlushes);
      return TLWhiteWinType::NAM_DOI_THONG;
    }
    if (firstMatchRule && (doubleFlushes & cards::bitOf(cards::kThreeOfSpades)) != 0) {
      card = cards::listOf(doubleFlushes);
      return TLWhiteWinType::BA_BON_DOI_THONG_CO_BA;
    }
    // The pairs take all but one card exactly when one rank holds an odd number of cards.
    const cards::Mask oddRanks =
        (*hand ^ (*hand >> 1) ^ (*hand >> 2) ^ (*hand >> 3)) & cards::kRankLows;
    // The shifts fold the four suit bits of a rank into its lowest bit, which ends up 1 for an odd
    // count: 0111 gives 1, 0011 gives 0. Six pairs and a single card leave one such bit, and so do
    // five pairs and a triple.
    if (cards::countOf(oddRanks) == 1) {
      card = tryCards;
      return TLWhiteWinType::SAU_DOI;
    }
    return TLWhiteWinType::NONE;
  }

  // Any other list is taken apart as it is.
  const cards::RankCounts counts = cards::countRanks(tryCards);
  // The counts come first so that the list is split only when there is a four to take out.
  const std::vector<int> fourKinds =
      counts.fours > 0 ? TLUtils::subList(tryCards, TLUtils::removeFourKind(tryCards))
                       : std::vector<int>();
  if (!fourKinds.empty()) {
    if (holds(fourKinds, cards::kFirstPig)) {
      card = fourKinds;
      return TLWhiteWinType::TU_QUY_HEO;
    }
    if (firstMatchRule && holds(fourKinds, cards::kThreeOfSpades)) {
      card = fourKinds;
      return TLWhiteWinType::TU_QUY_BA;
    }
  }

  // A run needs at least three pairs in a row, so with fewer the split is skipped and the list
  // stays empty.
  const std::vector<int> doubleFlushes =
      counts.pairRun >= 3 ? TLUtils::subList(tryCards, TLUtils::removeDoubleFlush(tryCards))
                          : std::vector<int>();
  if (!doubleFlushes.empty()) {
    if (doubleFlushes.size() == 10) {
      card = doubleFlushes;
      return TLWhiteWinType::NAM_DOI_THONG;
    }
    if (firstMatchRule && holds(doubleFlushes, cards::kThreeOfSpades)) {
      card = doubleFlushes;
      return TLWhiteWinType::BA_BON_DOI_THONG_CO_BA;
    }
  }

  // With known counts, one rank of odd size is the same test as one card left after the pairs are
  // removed; otherwise the pairs really are taken out.
  const bool allButOnePaired =
      counts.known ? counts.odd == 1 : TLUtils::removePair(tryCards).size() == 1;
  if (allButOnePaired) {
    card = tryCards;
    return TLWhiteWinType::SAU_DOI;
  }
  return TLWhiteWinType::NONE;
}

// Unlike handPenalty, this charges the COLD_RATIO points whatever the hand size, applies no match
// ratio and takes the pigs out before looking for fours, so four pigs are charged as pigs only.
TLGame::HandPenalty TLGame::whiteWinPenalty(const VNPlayer& player) const {
  HandPenalty penalty;
  const auto stake = static_cast<double>(betMoney);
  penalty.points = static_cast<int>(TLConstant::COLD_RATIO);
  for (int card : player.hand) {
    if (!cards::isPig(card)) continue;
    penalty.points += getPointPig(card);
    const float perPig =
        cards::isRed(card) ? TLConstant::RED_PIG_MONEY : TLConstant::BLACK_PIG_MONEY;
    penalty.coins += static_cast<std::int64_t>(stake * perPig);
  }
  std::size_t fourKindCards = 0;
  std::size_t doubleFlushCards = 0;
  // Both branches yield the same two card counts; the mask is used when the hand can be written as
  // one, and the lists serve for any other hand.
  if (const std::optional<cards::Mask> hand = cards::asMask(player.hand)) {
    const cards::Mask withoutPigs = *hand & ~TLUtils::masks::pigs(*hand);
    const cards::Mask fourKinds = TLUtils::masks::fourKinds(withoutPigs);
    fourKindCards = static_cast<std::size_t>(cards::countOf(fourKinds));
    // The fours are masked out first, so their cards cannot also count towards a run of pairs.
    doubleFlushCards = static_cast<std::size_t>(
        cards::countOf(TLUtils::masks::doubleFlushes(withoutPigs & ~fourKinds)));
  } else {
    const std::vector<int> withoutPigs = TLUtils::removePig(player.hand);
    const std::vector<int> afterFourKinds = TLUtils::removeFourKind(withoutPigs);
    fourKindCards = withoutPigs.size() - afterFourKinds.size();
    doubleFlushCards = afterFourKinds.size() - TLUtils::removeDoubleFlush(afterFourKinds).size();
  }
  if (fourKindCards > 0) {
    penalty.points += static_cast<int>(TLConstant::FOUR_OF_KIND);
    // Four cards give a factor of 1, eight give 2.
    penalty.coins += static_cast<std::int64_t>(stake * TLConstant::FOUR_OF_KIND *
                                               static_cast<double>(fourKindCards / 4));
  }
  if (doubleFlushCards > 0) {
    // Six cards are three pairs; the longer runs, such as 8 or 10 cards, take the other value.
    const float value =
        doubleFlushCards == 6 ? TLConstant::THREE_DOUBLE_FLUSH : TLConstant::FOUR_DOUBLE_FLUSH;
    penalty.points += static_cast<int>(value);
    penalty.coins += static_cast<std::int64_t>(stake * value);
  }
  return penalty;
}

// Each winner collects from each loser separately, and winners do not pay one another. With two
// winners, a loser whose penalty is 13 points drops 26, and each winner gains 13 from that seat.
void TLGame::payWhiteWins(const std::vector<TLPlayer*>& winners) {
  for (TLPlayer* winner : winners) {
    std::vector<int> winning;
    // The hand is checked again to name the kind of win; the cards go into a local list so that
    // cardWin is not overwritten.
    const TLWhiteWinType kind = checkEarlyWinGame(winner->hand, winning);
    logging::info("Player {} tới trắng kiểu: {}", winner->name, whiteWinName(kind));
    int collected = 0;
    for (std::size_t i = 0; i < players.size(); ++i) {
      TLPlayer* loser = seat(i);
      if (std::find(winners.begin(), winners.end(), loser) != winners.end()) continue;
      const HandPenalty penalty = whiteWinPenalty(*loser);
      loser->point -= penalty.points;
      collected += penalty.points;
      logging::info("Player {} bị phạt thêm tiền hàng họ là: {}(trên lý thuyết)", loser->name,
                    penalty.coins);
      // Coins are only worked out for the log here; pxMoney itself is not changed, and only the
      // points move.
      logging::info("Player {} bị trừ tiền: {}", loser->name,
                    loser->pxMoney - 2 * betMoney - penalty.coins);
    }
    winner->point += collected;
    TL_LOG_INFO("{}", TLUtils::showCard(winner->hand));
  }
}

// Checks each dealt hand before play. With no instant win the match starts normally; otherwise it
// is paid and ended here, without startPlay being called.
void TLGame::processDrawCard() {
  logging::info("PROCRESSDRAWCARD:");
  std::vector<TLPlayer*> winners;
  for (std::size_t i = 0; i < players.size(); ++i) {
    // cardWin is written only by a winning hand, so with several winners it keeps the cards of the
    // last one in seat order.
    if (checkEarlyWinGame(seat(i)->hand, cardWin) != TLWhiteWinType::NONE) {
      winners.push_back(seat(i));
    }
  }
  if (winners.empty()) {
    startPlay();
    return;
  }
  logging::info("------------------------- KET THUC THANG TRANG ------------------");
  payWhiteWins(winners);
  // Has to come before endGame, which copies lastRank into ranks; an instant win therefore leaves
  // both lists without places from an earlier match.
  lastRank.clear();
  ranks.clear();
  forceDuel = true;
  endGame();
  // An instant win makes the next match a first match again.
  firstBlood = true;
  // Must follow endGame, which sets this flag to false.
  isLastFirstBlood = true;
}
