/*
 * Checks that the cards a seat cannot see are worked out from its view and dealt at random into
 * full guesses of all four hands. The tests share one mid-match view, and the last breaks a seat's
 * count.
 */
#include "bot/hidden_hands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/random.h"
#include "support/cards.h"

namespace {

// Seat 1's view after seat 0 led 3♠ 3♣ and seat 1 answered 5♦ 5♥: 11, 11, 13 and 13 cards.
PublicView midMatchView() {
  PublicView view;
  view.seat = 1;
  view.hand = hand("6♦ 6♥ 7♣ 8♠ 10♣ J♦ J♥ Q♥ K♦ A♠ 2♥");
  view.toMove = 2;
  view.table = hand("5♦ 5♥");
  view.lastStander = 1;
  view.history = {{0, hand("3♠ 3♣")}, {1, hand("5♦ 5♥")}};
  view.seats = {{"One", 11}, {"Two", 11}, {"Three", 13}, {"Four", 13}};
  return view;
}

TEST(HiddenHands, UnseenCardsLeaveOutTheOwnHandAndEveryPlayedCard) {
  const std::vector<int> unseen = unseenCards(midMatchView());
  EXPECT_EQ(unseen.size(), 52u - 11u - 4u);
  for (int card : hand("3♠ 3♣ 5♦ 5♥ 2♥ 6♦")) {
    // The binary search relies on the unseen cards coming back in ascending order.
    EXPECT_FALSE(std::binary_search(unseen.begin(), unseen.end(), card)) << card;
  }
}

TEST(HiddenHands, AGuessDealsTheUnseenCardsByEachSeatsCount) {
  const PublicView view = midMatchView();
  const std::vector<int> unseen = unseenCards(view);
  Random random(5);
  // Over many guesses every unseen card lands in every other seat: nothing is pinned.
  std::set<std::pair<int, int>> placed;
  for (int guess = 0; guess < 300; ++guess) {
    const auto hands = guessHands(view, unseen, random);
    ASSERT_TRUE(hands);
    ASSERT_EQ(hands->size(), 4u);
    EXPECT_EQ((*hands)[1], view.hand);
    std::vector<int> dealt;
    for (int seat : {0, 2, 3}) {
      const CardList& cards = (*hands)[static_cast<std::size_t>(seat)];
      EXPECT_EQ(static_cast<int>(cards.size()),
                view.seats[static_cast<std::size_t>(seat)].cardCount);
      EXPECT_TRUE(std::is_sorted(cards.begin(), cards.end()));
      for (int card : cards) placed.insert({seat, card});
      dealt.insert(dealt.end(), cards.begin(), cards.end());
    }
    std::sort(dealt.begin(), dealt.end());
    // Equality with the 11 + 13 + 13 = 37 unseen cards rules out one dealt twice or left over.
    EXPECT_EQ(dealt, unseen);
  }
  // 37 cards in three seats make 111 pairs, which 300 random deals are all but certain to reach.
  EXPECT_EQ(placed.size(), 3 * unseen.size());
}

TEST(HiddenHands, AViewWhoseCountsDoNotAddUpGetsNoGuess) {
  PublicView view = midMatchView();
  // The other seats now need 11 + 13 + 12 = 36 cards, one fewer than are unseen.
  view.seats[3].cardCount = 12;
  Random random(5);
  EXPECT_FALSE(guessHands(view, unseenCards(view), random));
}

}  // namespace
