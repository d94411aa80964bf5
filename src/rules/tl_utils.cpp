#include "rules/tl_utils.h"

#include <array>
#include <bit>
#include <string_view>

#include "rules/card_id.h"

namespace TLUtils {
namespace {

constexpr std::array<std::string_view, 13> kRankTexts = {"3",  "4", "5", "6", "7", "8", "9",
                                                         "10", "J", "Q", "K", "A", "2"};
constexpr std::array<std::string_view, 4> kSuitTexts = {"♠", "♣", "♦", "♥"};
constexpr std::array<std::string_view, 13> kPictureRanks = {"3",  "4",  "5",  "6",  "7", "8", "9",
                                                            "10", "11", "12", "13", "1", "2"};
constexpr std::array<std::string_view, 4> kPictureSuits = {"c", "a", "b", "d"};

// The mask table: entry i is bit i. Built at compile time, so concurrent matches (the
// simulator's threads) share it without any synchronisation.
constexpr std::array<std::int64_t, cards::kDeckSize> cardIndex = [] {
  std::array<std::int64_t, cards::kDeckSize> table{};
  for (int i = 0; i < cards::kDeckSize; ++i) table[i] = std::int64_t{1} << i;
  return table;
}();

bool sameRank(const std::vector<int>& cards, std::size_t a, std::size_t b) {
  return cards::rankOf(cards[a]) == cards::rankOf(cards[b]);
}

// Reads one UTF-8 code point starting at `pos`, advancing it; malformed bytes read as one
// unit each so that odd strings can never make the parser run past the end.
char32_t nextCodePoint(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  int length = lead < 0x80           ? 1
               : (lead >> 5) == 0x6  ? 2
               : (lead >> 4) == 0xE  ? 3
               : (lead >> 3) == 0x1E ? 4
                                     : 1;
  if (pos + length > text.size()) length = 1;
  char32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if ((next & 0xC0) != 0x80) {
      length = 1;
      value = lead;
      break;
    }
    value = (value << 6) | (next & 0x3F);
  }
  pos += length;
  return value;
}

int rankBaseOf(char32_t first) {
  switch (first) {
    case U'3':
      return 0;
    case U'4':
      return 4;
    case U'5':
      return 8;
    case U'6':
      return 12;
    case U'7':
      return 16;
    case U'8':
      return 20;
    case U'9':
      return 24;
    case U'1':
      return 28;
    case U'J':
      return 32;
    case U'Q':
      return 36;
    case U'K':
      return 40;
    case U'A':
      return 44;
    case U'2':
      return 48;
    default:
      return -1;
  }
}

int suitOffsetOf(char32_t suit) {
  switch (suit) {
    case U'♣':
      return 1;
    case U'♦':
      return 2;
    case U'♥':
      return 3;
    default:
      return 0;
  }
}

}  // namespace

void sortCard(std::vector<int>& baseCard) {
  // Most lists come sorted (hands, and plays cut from them), which one pass finds. Any other
  // list of distinct cards is sorted through a mask of its cards; anything else (repeats, ids
  // outside the deck) by exchanges. Either way the list ends in ascending order.
  bool sorted = true;
  for (std::size_t i = 1; sorted && i < baseCard.size(); ++i)
    sorted = baseCard[i - 1] <= baseCard[i];
  if (sorted) return;
  std::uint64_t held = 0;
  bool distinct = true;
  for (std::size_t i = 0; distinct && i < baseCard.size(); ++i) {
    const int card = baseCard[i];
    const std::uint64_t bit = cards::isValid(card) ? std::uint64_t{1} << card : 0;
    distinct = bit != 0 && (held & bit) == 0;
    held |= bit;
  }
  if (distinct) {
    for (int& card : baseCard) {
      card = std::countr_zero(held);
      held &= held - 1;
    }
    return;
  }
  for (std::size_t i = 0; i < baseCard.size(); ++i) {
    for (std::size_t j = i + 1; j < baseCard.size(); ++j) {
      if (baseCard[j] < baseCard[i]) std::swap(baseCard[i], baseCard[j]);
    }
  }
}

int checkCardType(const std::vector<int>& cards) {
  const std::size_t count = cards.size();
  if (count == 0) return kNone;
  if (count == 1) return kSingle;
  if (count == 2) return sameRank(cards, 0, 1) ? kPair : kNone;

  if (count == 3 || count == 4) {
    bool allSame = true;
    for (std::size_t i = 1; i < count; ++i) allSame = allSame && sameRank(cards, 0, i);
    if (allSame) return static_cast<int>(count);
  }

  if (!cards::isPig(cards.back())) {
    bool rising = true;
    for (std::size_t i = 1; i < count && rising; ++i) {
      rising = cards::rankOf(cards[i]) == cards::rankOf(cards[i - 1]) + 1;
    }
    if (rising) return kFlush;
  }

  if (count % 2 != 0 || count < 6) return kNone;
  for (int card : cards) {
    if (cards::isPig(card)) return kNone;
  }
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const int here = cards::rankOf(cards[i]);
    const int next = cards::rankOf(cards[i + 1]);
    if (i % 2 == 0 ? next != here : next != here + 1) return kNone;
  }
  return kDoubleFlush;
}

bool checkCardValid(std::vector<int>& baseCards, std::vector<int>& tryCard) {
  sortCard(baseCards);
  sortCard(tryCard);
  const int tryType = checkCardType(tryCard);
  if (baseCards.empty()) return tryType != kNone;

  const int baseType = checkCardType(baseCards);
  const bool tryIsFourKind = tryType == kFourKind;
  const bool tryIsBigDoubleFlush = tryType == kDoubleFlush && tryCard.size() > 7;

  // A bomb of the right size beats its case outright; anything else is compared like for like.
  if (baseCards.size() == 1 && cards::isPig(baseCards[0])) {
    if (tryIsFourKind || tryType == kDoubleFlush) return true;
  } else if (baseType == kPair && cards::isPig(baseCards[0])) {
    if (tryIsFourKind || tryIsBigDoubleFlush) return true;
  } else if (baseType == kDoubleFlush && baseCards.size() == 6) {
    if (tryIsFourKind || tryIsBigDoubleFlush) return true;
  } else if (baseType == kFourKind) {
    if (tryIsBigDoubleFlush) return true;
  }

  if (tryType != baseType || baseType < kSingle || baseType > kDoubleFlush) return false;
  switch (baseType) {
    case kSingle:
      return tryCard[0] > baseCards[0];
    case kPair:
      return tryCard[1] > baseCards[1];
    case kThreeKind:
    case kFourKind:
      return tryCard[0] > baseCards[0];
    case kFlush:
      return tryCard.size() == baseCards.size() && tryCard.back() > baseCards.back();
    case kDoubleFlush:
      return tryCard.size() >= baseCards.size() && tryCard.back() > baseCards.back();
    default:
      return false;
  }
}

int cardName(int numb) { return numb / 4; }

std::string cardString(int card) {
  // Moves arrive as raw bytes; an id outside the deck is shown, never looked up.
  if (!cards::isValid(card)) return "#" + std::to_string(card);
  std::string text(kRankTexts[cards::rankOf(card)]);
  text += kSuitTexts[cards::suitOf(card)];
  return text;
}

std::string showCard(const std::vector<int>& cards) {
  std::string text;
  for (int card : cards) {
    text += cardString(card);
    text += ' ';
  }
  return text;
}

std::string convertCardToString(int card) {
  if (!cards::isValid(card)) return {};
  std::string key(kPictureSuits[cards::suitOf(card)]);
  key += kPictureRanks[cards::rankOf(card)];
  return key;
}

std::vector<int> createCardArrayFromString(const std::vector<std::string>& arr) {
  std::vector<int> ids;
  ids.reserve(arr.size());
  int rankBase = 0;
  for (const std::string& entry : arr) {
    std::vector<char32_t> chars;
    for (std::size_t pos = 0; pos < entry.size();) chars.push_back(nextCodePoint(entry, pos));

    if (!chars.empty()) {
      const int base = rankBaseOf(chars[0]);
      if (base >= 0) rankBase = base;
    }
    // The suit follows the rank; for the ten it follows the "0".
    std::size_t suitAt = 1;
    if (chars.size() > 1 && chars[1] == U'0') suitAt = 2;
    const int suit = suitAt < chars.size() ? suitOffsetOf(chars[suitAt]) : 0;
    ids.push_back(rankBase + suit);
  }
  return ids;
}

void init() {
  // The table is a compile-time constant; nothing is left to build at run time.
  static_assert(cardIndex[cards::kDeckSize - 1] == std::int64_t{1} << 51);
}

std::int64_t createCardLong(const std::vector<int>& rummy) {
  std::int64_t mask = 0;
  for (int card : rummy) {
    if (cards::isValid(card)) mask |= cardIndex[card];
  }
  return mask;
}

}  // namespace TLUtils
