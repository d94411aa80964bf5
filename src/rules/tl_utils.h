#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Card vocabulary shared by the rules, the bot and the views: classification of a card list
// into a combination, the beating rule, and the text forms of a card.
namespace TLUtils {

// Combination codes returned by checkCardType.
enum CardType : int {
  kNone = 0,
  kSingle = 1,
  kPair = 2,
  kThreeKind = 3,
  kFourKind = 4,
  kFlush = 5,
  kDoubleFlush = 6,
};

// Ordering and classification
void sortCard(std::vector<int>& baseCard);
int checkCardType(const std::vector<int>& cards);  // expects ascending order
// True when `tryCard` may be played on `baseCards` (empty: a lead). Sorts both lists first.
bool checkCardValid(std::vector<int>& baseCards, std::vector<int>& tryCard);

// Text forms
int cardName(int numb);                               // rank index
std::string cardString(int card);                     // "3♠", "10♦"
std::string showCard(const std::vector<int>& cards);  // each display text followed by a blank
std::string convertCardToString(int card);            // picture key: "c3", "d1", "a13", "b2"
std::vector<int> createCardArrayFromString(const std::vector<std::string>& arr);

// Card masks (bit i stands for card id i)
void init();
std::int64_t createCardLong(const std::vector<int>& rummy);

}  // namespace TLUtils
