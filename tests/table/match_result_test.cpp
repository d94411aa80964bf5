// What the controller tells its listeners when a match is settled: once a match, with every
// seat's place and points, the instant winners and the pig kills paid; nothing for a match
// abandoned by a new game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cards.h"
#include "support/match_fixture.h"
#include "table/card_in_hand.h"
#include "table/tl_controller.h"
#include "table_fixture.h"

namespace {

// "One" holds six pairs; no other hand wins at once.
const std::vector<std::string> kOneWinsAtOnce = {
    "3♠ 3♣ 5♠ 5♣ 7♠ 7♣ 9♠ 9♣ J♠ J♣ K♠ K♣ A♦",
    "3♦ 4♠ 4♣ 5♦ 6♠ 8♠ 9♦ 10♠ J♦ Q♠ K♦ A♠ 2♠",
    "3♥ 4♦ 4♥ 5♥ 6♣ 6♦ 7♦ 7♥ 8♣ 8♦ 9♥ 10♣ 2♣",
    "6♥ 8♥ 10♦ 10♥ J♥ Q♣ Q♦ Q♥ K♥ A♣ A♥ 2♦ 2♥",
};

class MatchResultTest : public TableTest {
 protected:
  ScriptedRandom random;
  TLController& controller = addNode(canvas(), "Controller").add<TLController>();
  std::vector<MatchResult> results;

  MatchResultTest() {
    CardOnTable& table = makeTable();
    CardInHand& hand = canvas().addChild("Hand").add<CardInHand>();
    hand.tableCards = &table;
    hand.listenTo(controller.signals);
    table.listenTo(controller.signals);
    for (std::size_t seat = 0; seat < 4; ++seat) {
      BaseHub& hub = makeHub();
      hub.tableCards = &table;
      hub.listenTo(controller.seats[seat]);
      controller.hubs.emplace_back(&hub);
    }
    controller.useRandom(random);
    controller.matchSettled.add(Callback<const MatchResult&>::unowned(
        [this](const MatchResult& result) { results.push_back(result); }));
    backend.frames(1);  // the table is set up in the controller's first frame
  }

  TLGame& game() { return *controller.getGame(); }
  void deal(const std::vector<std::string>& hands) {
    std::vector<CardList> ids;
    for (const std::string& text : hands) ids.push_back(hand(text));
    for (int draw : riggedDeal(ids)) random.push(draw);
    controller.OnStartGame();
  }
  // A plain deal, then the hands of a short match in seat order.
  void dealShort(const std::vector<std::string>& hands) {
    deal(kPlainDeal);
    ASSERT_EQ(game().waitForPlayer, game().seat(0)) << "One holds the 3 of spades and leads";
    for (std::size_t i = 0; i < hands.size(); ++i) game().seat(i)->hand = hand(hands[i]);
  }
  void play(const std::string& seat, const std::string& cards) {
    const CardList ids = hand(cards);
    const std::vector<std::uint8_t> bytes(ids.begin(), ids.end());
    game().logicMakeMove(seat, bytes, false, false);
  }
  void pass(const std::string& seat) { game().logicMakeMove(seat, {}, true, false); }
  // The seats as the match record holds them now.
  std::vector<MatchResult::Seat> seatsNow() {
    std::vector<MatchResult::Seat> seats;
    for (int i = 0; i < 4; ++i) {
      seats.push_back({game().seat(i)->name, game().seat(i)->rank, game().seat(i)->point});
    }
    return seats;
  }
  // Two leads a pig, Three kills it with four 7s, the round closes and Three goes out.
  void playPigKill() {
    dealShort({"3♠ 5♠", "2♥ 6♦", "7♠ 7♣ 7♦ 7♥ 9♠", "8♦ 9♦"});
    play("One", "3♠");
    play("Two", "2♥");
    play("Three", "7♠ 7♣ 7♦ 7♥");
    for (const char* seat : {"Four", "One", "Two"}) pass(seat);
  }
};

TEST_F(MatchResultTest, APlayedOutMatchIsReportedOnceWithEveryPlaceAndThePointsOfTheSeats) {
  dealShort({"3♠", "5♦ 6♦", "7♣", "8♠ 9♠ 10♦"});
  play("One", "3♠");
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].seats, seatsNow());
  EXPECT_EQ(results[0].seat("One")->rank, 1);
  EXPECT_EQ(results[0].seat("One")->point, 3);
  EXPECT_EQ(results[0].seat("Four")->point, -6) << "two points a card left";
  EXPECT_TRUE(results[0].instantWinners.empty());
  EXPECT_TRUE(results[0].pigKills.empty());

  controller.OnEndGame();  // the same end announced again
  controller.OnNewGame();  // between matches: nothing to abandon
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(MatchResultTest, APigKillPaidOnTheWayIsPartOfTheResult) {
  playPigKill();
  EXPECT_TRUE(results.empty()) << "the kill is paid; the match goes on";
  play("Three", "9♠");
  ASSERT_EQ(results.size(), 1u);
  const std::vector<MatchResult::PigKill> kills = {{"Three", "Two", 4}};
  EXPECT_EQ(results[0].pigKills, kills);
  EXPECT_EQ(results[0].seats, seatsNow());
  EXPECT_EQ(results[0].seat("Three")->rank, 1);
}

TEST_F(MatchResultTest, AnInstantWinIsReportedAtTheDealWithItsWinnerAndNoPlaces) {
  deal(kOneWinsAtOnce);
  ASSERT_FALSE(game().isPlaying);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].instantWinners, std::vector<std::string>{"One"});
  EXPECT_TRUE(results[0].wonAtOnce("One"));
  EXPECT_FALSE(results[0].wonAtOnce("Two"));
  EXPECT_EQ(results[0].seats, seatsNow());
  EXPECT_EQ(results[0].seat("One")->rank, -1);
  EXPECT_GT(results[0].seat("One")->point, 0);
}

TEST_F(MatchResultTest, AMatchAbandonedByANewGameCountsNothingAndLeavesNothingToTheNext) {
  playPigKill();
  controller.OnNewGame();
  EXPECT_TRUE(results.empty());

  dealShort({"3♠", "5♦ 6♦", "7♣", "8♠ 9♠ 10♦"});
  play("One", "3♠");
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].pigKills.empty()) << "the abandoned match's kill stays with it";
}

}  // namespace
