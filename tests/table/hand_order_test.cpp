// The hand's layouts: by rank, and grouped by the combinations it holds.
#include "table/hand_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "rules/tl_utils.h"
#include "support/cards.h"

namespace {

std::vector<std::string> shown(const std::vector<std::vector<int>>& groups) {
  std::vector<std::string> texts;
  for (const std::vector<int>& group : groups) {
    std::string text = TLUtils::showCard(group);
    if (!text.empty() && text.back() == ' ') text.pop_back();
    texts.push_back(text);
  }
  return texts;
}

TEST(HandOrder, GroupsSinglesPairsSetsFlushesBombsAndTwosInThatOrder) {
  struct Case {
    const char* hand;
    std::vector<std::string> groups;
  };
  const Case cases[] = {
      // Every kind once: the 2s go last whatever they hold.
      {"3♠ 3♥ 4♦ 5♣ 6♠ 8♠ 8♣ 8♥ J♦ Q♠ Q♣ Q♦ Q♥",
       {"3♥", "J♦", "8♠ 8♣ 8♥", "3♠ 4♦ 5♣ 6♠", "Q♠ Q♣ Q♦ Q♥"}},
      {"9♠ 9♥ 10♠ 10♦ J♣ J♥ 2♠ 2♥ K♦ 4♠ 6♣ 6♦ A♥",
       {"4♠", "K♦", "A♥", "6♣ 6♦", "9♠ 9♥ 10♠ 10♦ J♣ J♥", "2♠ 2♥"}},
      // A flush and sets competing for cards: the split with fewer groups. Three 5s and two
      // singles lose to a pair and a flush; two pairs and two singles to a flush and two singles.
      {"5♠ 5♣ 5♥ 6♦ 7♠", {"5♣ 5♥", "5♠ 6♦ 7♠"}},
      {"3♠ 3♣ 4♦ 5♥ 6♠ 6♣", {"3♣", "6♠", "3♠ 4♦ 5♥ 6♣"}},
      // As many groups either way: the flush is kept.
      {"3♠ 3♣ 4♦ 5♥ 5♠", {"3♣", "5♠", "3♠ 4♦ 5♥"}},
      // Two flushes apart, and nothing but singles.
      {"3♠ 4♠ 5♠ 9♦ 10♦ J♦", {"3♠ 4♠ 5♠", "9♦ 10♦ J♦"}},
      {"3♠ 7♦ J♥", {"3♠", "7♦", "J♥"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hand);
    EXPECT_EQ(shown(combinationGroups(hand(c.hand))), c.groups);
  }
}

TEST(HandOrder, EitherLayoutKeepsEveryCardOnceAndByRankIsAscending) {
  std::mt19937 shuffle(7);
  std::vector<int> deck(52);
  for (int id = 0; id < 52; ++id) deck[id] = id;
  for (int deal = 0; deal < 300; ++deal) {
    std::shuffle(deck.begin(), deck.end(), shuffle);
    const std::vector<int> dealt(deck.begin(), deck.begin() + 13);
    std::vector<int> sorted = dealt;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(arrangeHand(dealt, HandOrder::ByRank), sorted);
    std::vector<int> grouped = arrangeHand(dealt, HandOrder::ByCombination);
    std::sort(grouped.begin(), grouped.end());
    EXPECT_EQ(grouped, sorted) << TLUtils::showCard(dealt);
    for (const std::vector<int>& group : combinationGroups(dealt)) {
      EXPECT_NE(TLUtils::checkCardType(group), TLUtils::kNone) << TLUtils::showCard(group);
    }
  }
}

}  // namespace
