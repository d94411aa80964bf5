/*
 * Converts card lists to masks and back, then classifies and compares plays directly on the masks.
 * maskType finds a play's kind from its card count, its rank span and how many cards each rank
 * holds. TableToBeat classifies the table's list once and keeps its size, kind and the few ids a
 * comparison needs. beatenBy then sets each candidate mask against those fields, trying the bomb
 * cases before the like-for-like comparison.
 */
#include "rules/card_mask.h"

#include <algorithm>

#include "rules/tl_utils.h"

namespace cards {

bool isAscendingSet(const std::vector<int>& list) { return asMask(list).has_value(); }

std::optional<Mask> asMask(const std::vector<int>& list) {
  Mask mask = 0;
  int previous = -1;
  for (int card : list) {
    // Starting from -1, the first test rejects negative ids, duplicates and descending steps
    // alike, so bitOf only shifts by 0 to 51. An empty list gives the empty mask, not nullopt.
    if (card <= previous || card >= kDeckSize) return std::nullopt;
    mask |= bitOf(card);
    previous = card;
  }
  return mask;
}

Mask maskOf(const std::vector<int>& list) {
  Mask mask = 0;
  for (int card : list) {
    if (isValid(card)) mask |= bitOf(card);
  }
  return mask;
}

std::vector<int> listOf(Mask cards) {
  std::vector<int> list;
  assignList(list, cards);
  return list;
}

void assignList(std::vector<int>& list, Mask cards) {
  list.resize(static_cast<std::size_t>(countOf(cards)));
  for (int& card : list) {
    card = lowestOf(cards);
    cards &= cards - 1;
  }
}

int sumOf(Mask cards) {
  int sum = 0;
  for (; cards != 0; cards &= cards - 1) sum += lowestOf(cards);
  return sum;
}

}  // namespace cards

namespace TLUtils {
namespace {

using cards::Mask;

// The number of ranks from the lowest card's to the highest card's, both counted.
int rankSpan(Mask cards) {
  // Needs at least one card. Cards 0 and 9 have ranks 0 and 2, a span of 3.
  return cards::rankOf(cards::highestOf(cards)) - cards::rankOf(cards::lowestOf(cards)) + 1;
}

}  // namespace

int maskType(Mask cards) {
  const int count = cards::countOf(cards);
  if (count == 0) return kNone;
  if (count == 1) return kSingle;
  const int span = rankSpan(cards);
  if (count == 2) return span == 1 ? kPair : kNone;
  // The count doubles as the type, so the three and four of a kind constants must equal 3 and 4.
  if ((count == 3 || count == 4) && span == 1) return count;
  // One card a rank over `count` consecutive ranks, below the 2s.
  if ((cards & cards::kPigs) == 0 && span == count &&
      cards::countOf(cards::ranksHolding(cards, 1)) == count) {
    return kFlush;
  }
  // Two cards a rank over `count / 2` consecutive ranks, no 2s.
  if (count % 2 != 0 || count < 6 || (cards & cards::kPigs) != 0) return kNone;
  const int ranks = count / 2;
  // Cards 0, 1, 4, 5, 8, 9 give 3 ranks, span 3 and two cards in each; 0, 1, 2, 4, 8, 9 fail
  // because rank 1 holds only one.
  return span == ranks && cards::countOf(cards::ranksHolding(cards, 2)) == ranks &&
                 cards::countOf(cards::ranksHolding(cards, 1)) == ranks
             ? kDoubleFlush
             : kNone;
}

TableToBeat::TableToBeat(const std::vector<int>& table) : size_(table.size()) {
  if (table.empty()) return;
  std::vector<int> copy;
  const std::vector<int>* sorted = &table;
  if (!std::is_sorted(table.begin(), table.end())) {
    copy = table;
    sortCard(copy);
    sorted = &copy;
  }
  type_ = checkCardType(*sorted);
  first_ = sorted->front();
  second_ = sorted->size() > 1 ? (*sorted)[1] : 0;
  last_ = sorted->back();
}

bool TableToBeat::beatenBy(Mask play) const {
  const int tryType = maskType(play);
  if (size_ == 0) return tryType != kNone;

  const bool tryIsFourKind = tryType == kFourKind;
  const bool tryIsBigDoubleFlush = tryType == kDoubleFlush && cards::countOf(play) > 7;
  // The same order of cases as checkCardValid: a bomb of the right size beats its case outright.
  if (size_ == 1 && cards::isPig(first_)) {
    // Without a bomb, control falls to the ordinary comparison, where 49 still beats 48.
    if (tryIsFourKind || tryType == kDoubleFlush) return true;
  } else if (type_ == kPair && cards::isPig(first_)) {
    if (tryIsFourKind || tryIsBigDoubleFlush) return true;
  } else if (type_ == kDoubleFlush && size_ == 6) {
    if (tryIsFourKind || tryIsBigDoubleFlush) return true;
  } else if (type_ == kFourKind) {
    if (tryIsBigDoubleFlush) return true;
  }

  if (tryType != type_ || type_ < kSingle || type_ > kDoubleFlush) return false;
  const auto count = static_cast<std::size_t>(cards::countOf(play));
  switch (type_) {
    case kSingle:
    case kThreeKind:
    case kFourKind:
      return cards::lowestOf(play) > first_;
    case kPair:
      // The higher top card decides between pairs of one rank: 4 and 7 beat 5 and 6.
      return cards::highestOf(play) > second_;
    case kFlush:
      return count == size_ && cards::highestOf(play) > last_;
    case kDoubleFlush:
      // Unlike a flush, a longer run may answer a shorter one, if its top card is higher.
      return count >= size_ && cards::highestOf(play) > last_;
    default:
      return false;
  }
}

}  // namespace TLUtils
