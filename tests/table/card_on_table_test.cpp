// The played groups in the table's centre and a seat's leftovers.
#include <gtest/gtest.h>

#include "table_fixture.h"

namespace {

class CardOnTableTest : public TableTest {
 protected:
  CardOnTable& table = makeTable();

  // A play as the controller and a hub make it: the newest group goes up, a new one gets the
  // cards at its slots and glides in from `from`.
  CardGroup& play(std::initializer_list<int> ids, Vec3 from = {0, 0, 0}) {
    table.OnEndTurn();
    CardGroup* group = table.CreateGroup();
    EXPECT_NE(group, nullptr);
    group->node().localPosition = from;
    for (int id : ids) makeCard(id, group->node()).OnCombat(*group);
    engine.tweens().moveLocal(group->node(), {0, 0, 0}, 0.5f);
    return *group;
  }
  float y(const CardGroup& group) const { return group.node().localPosition.y; }
};

TEST_F(CardOnTableTest, APlaysCardsSitAtItsSlotsWithThePlayCentredOnTheTable) {
  CardGroup& group = play({20, 21, 22});
  backend.advance(0.6);
  ASSERT_EQ(group.cards.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    Node& card = group.cards[k].second->node();
    EXPECT_EQ(card.localPosition.x, 90.0f * k);
    EXPECT_EQ(card.localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(card.localEuler, (Vec3{0, 0, 0}));
    // The middle card of three sits on the table's centre.
    EXPECT_NEAR(card.worldPosition().x, 90.0f * (k - 1), 1e-3) << k;
  }
  EXPECT_EQ(group.getPosition(), (Vec3{270, 0, 0}));
}

TEST_F(CardOnTableTest, TheNewestPlaySitsInTheMiddleAndEveryEarlierOneSeventyHigher) {
  CardGroup& first = play({4});
  CardGroup& second = play({8});
  CardGroup& third = play({12});
  backend.advance(0.6);
  EXPECT_EQ(y(first), 70);
  EXPECT_EQ(y(second), 70);
  EXPECT_EQ(y(third), 0);
}

TEST_F(CardOnTableTest, ARaiseDuringTheLandingGlideIsNotUndoneByIt) {
  CardGroup& first = play({4}, {300, -200, 0});
  backend.advance(0.2);  // still gliding in from its seat
  play({8});
  backend.advance(0.6);
  EXPECT_EQ(first.node().localPosition, (Vec3{0, 70, 0}));
}

TEST_F(CardOnTableTest, ANewRoundEmptiesTheTableASecondLaterOrAtTheNextPlay) {
  CardGroup& old = play({4});
  table.OnNewRound();
  backend.advance(0.9);
  EXPECT_TRUE(old.node().activeInHierarchy());
  backend.advance(0.2);
  EXPECT_EQ(table.groups.size(), 1u);
  EXPECT_FALSE(table.groups.front()) << "the round's group is gone, its entry reads null";

  Ref<CardGroup> before(play({8}));
  table.OnNewRound();
  backend.advance(0.3);
  CardGroup& fresh = play({12});
  backend.frames(1);
  EXPECT_FALSE(before);
  EXPECT_EQ(y(fresh), 0);
  backend.advance(1.0);  // the removal that was waiting finds nothing left to remove
  EXPECT_TRUE(fresh.node().activeInHierarchy());
}

TEST_F(CardOnTableTest, ClearingTakesEveryGroupAndLeavesNothingToRaise) {
  play({4});
  table.OnClear();
  table.OnEndTurn();
  backend.frames(1);
  EXPECT_TRUE(table.groups.empty());
  EXPECT_EQ(table.panelGroup->children().size(), 0u);
}

TEST_F(CardOnTableTest, LeftoversShowEveryCardInOrderFaceUpAndGoWithTheClear) {
  BaseHub& hub = makeHub();
  CardFinish& finish = *hub.finish;
  finish.OnFinish({});
  EXPECT_TRUE(finish.cards.empty());
  finish.OnFinish({3, 9, 17, 30, 51});
  ASSERT_EQ(finish.cards.size(), 5u);
  const int expected[] = {3, 9, 17, 30, 51};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(finish.cards[i]->cardId, expected[i]);
    EXPECT_FALSE(finish.cards[i]->onChoseCard) << "a leftover is not selectable";
  }
  finish.OnClear();
  backend.frames(1);
  EXPECT_TRUE(finish.cards.empty());
  EXPECT_TRUE(finish.panelFinish->children().empty());
}

}  // namespace
