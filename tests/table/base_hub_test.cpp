// A seat hub: its floating points, its timer bar, its rank, its deal flights and card count.
#include <gtest/gtest.h>

#include "base/log.h"
#include "table_fixture.h"

namespace {

class BaseHubTest : public TableTest {
 protected:
  // The seat stands away from the deck at the origin, so a dealt card has a real distance to fly.
  BaseHub& hub = makeHub({400, 100});
  Node* deck = &addNode(canvas(), "Deck", {.at = {0, 0}});
};

TEST_F(BaseHubTest, PointsFloatUpAHundredInASecondAndAHalfGreenOrRedThenGo) {
  hub.OnAddPoint(0);
  hub.OnAddPoint(-12);
  Label* gain = nullptr;
  Label* loss = nullptr;
  // The two labels are told apart by their text. Zero counts as a gain: it is written "+0" and
  // painted green.
  for (const auto& child : hub.node().children()) {
    if (Label* label = child->get<Label>(); label && label->text == "+0") gain = label;
    if (Label* label = child->get<Label>(); label && label->text == "-12") loss = label;
  }
  ASSERT_TRUE(gain && loss);
  EXPECT_EQ(gain->colour, Colour::green());
  EXPECT_EQ(loss->colour, Colour::red());
  // The label is destroyed at the end of its climb, so the last check asks this Ref, which then
  // reads false; `gain` itself must not be used after that.
  Ref<Label> rising(gain);
  backend.advance(0.75);
  // Half of the 1.5 seconds is half of the 100 units: from 40 up to 90.
  EXPECT_NEAR(gain->node().localPosition.y, 40 + 50, 1e-3);
  backend.advance(0.75);
  EXPECT_FALSE(rising);
}

TEST_F(BaseHubTest, TheTimerBarEmptiesOverTenSecondsStaysEmptyAndRefillsNextTurn) {
  BaseInfo& info = *hub.info;
  hub.OnTurn(nullptr, false);
  EXPECT_TRUE(hub.panelLight->activeSelf());
  backend.advance(4.0);
  // Four of the ten seconds are gone, which leaves 0.6. The next eight make twelve in all, two
  // past the end, so the exact zeros below prove that the bar stops at empty.
  EXPECT_NEAR(info.imgTimer->fill, 0.6f, 1e-4);
  backend.advance(8.0);
  EXPECT_EQ(info.imgTimer->fill, 0.0f);
  EXPECT_EQ(info.timeLeft(), 0.0f) << "never below empty";
  hub.OnEndTurn(nullptr);
  EXPECT_FALSE(info.imgTimer->node().activeSelf());
  EXPECT_FALSE(hub.panelLight->activeSelf());
  hub.OnTurn(nullptr, false);
  EXPECT_EQ(info.imgTimer->fill, 1.0f);
}

TEST_F(BaseHubTest, APlaceWithAPictureShowsItAndAnyOtherShowsNothingQuietly) {
  logging::Capture log;
  // Hidden by hand first, so a rank without a picture is seen to leave it hidden, and rank 2 is
  // seen to switch it on.
  hub.imgRank->node().setActive(false);
  for (int rank : {-2, 4, 9}) {
    hub.OnWin(rank);
    EXPECT_FALSE(hub.imgRank->node().activeSelf()) << rank;
  }
  hub.OnWin(2);
  EXPECT_TRUE(hub.imgRank->node().activeSelf());
  EXPECT_EQ(hub.imgRank->sprite, engine.sprites().get("Test/Rank2"));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(BaseHubTest, DealtCardsFlyToTheSeatGrowingAndTurningAndTheCountFollowsThem) {
  hub.OnStart(nullptr);
  // The seat is told its count before the cards leave, yet the shown count stays 0 until they
  // land.
  hub.OnUpdateCardNumber(2);
  hub.OnDealtCard(*deck);
  hub.OnDealtCard(*deck);
  EXPECT_EQ(hub.flightsInTheAir(), 2u);
  EXPECT_EQ(hub.shownCardCount(), 0);
  backend.advance(0.1);
  Node* flight = nullptr;
  // Two flights are in the air and share the name; the loop keeps the last one found, and either
  // would do.
  for (const auto& root : engine.scene().roots()) {
    if (root->name == "Flight") flight = root.get();
  }
  ASSERT_NE(flight, nullptr) << "a flight is a free object, outside every screen";
  EXPECT_GT(flight->localScale.x, 1.0f);
  EXPECT_LT(flight->localScale.x, 1.5f);
  backend.advance(0.15);
  EXPECT_EQ(hub.flightsInTheAir(), 0u);
  EXPECT_EQ(hub.shownCardCount(), 2);
  EXPECT_EQ(hub.txtCard->text, "2");

  // With no flight left in the air, a new number shows at once.
  hub.OnUpdateCardNumber(1);
  EXPECT_EQ(hub.txtCard->text, "1");
}

TEST_F(BaseHubTest, AFlightOfAClearedSeatNeverLands) {
  hub.OnStart(nullptr);
  hub.OnUpdateCardNumber(13);
  hub.OnDealtCard(*deck);
  backend.advance(0.19);  // it lands in the next frame
  // A new match: the seat is cleared and given its new hand before its first flight leaves.
  hub.OnClear();
  hub.OnStart(nullptr);
  hub.OnUpdateCardNumber(13);
  backend.advance(0.5);
  // A landing left over from the old match would have raised this count during the half second.
  EXPECT_EQ(hub.shownCardCount(), 0);
  for (const auto& root : engine.scene().roots()) EXPECT_NE(root->name, "Flight");
}

}  // namespace
