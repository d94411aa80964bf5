/*
 * Checks what a match lets one seat see, and whether the questions a seat can ask beforehand are
 * answered the way the match then acts. The first group plays a fixed deal through a Table and
 * compares PublicView snapshots with the expected turn, table, history and stake. The second runs
 * one body over a list of plays, putting each to the record, to the view of the seat to move and
 * then to logicMakeMove, which comes last because an accepted play moves the turn on.
 */
#include "rules/public_view.h"

#include <gtest/gtest.h>

#include "base/log.h"
#include "rules/tl_game.h"
#include "support/match_fixture.h"

namespace {

class PublicViews : public testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the scripts below can count on
  // "One" having the lead.
  void SetUp() override {
    table.deal(kPlainDeal);
    ASSERT_EQ(table.game.waitForPlayer, &table.seat("One"));
  }
  // The lookup is dereferenced unchecked, so the name must be that of a seated player.
  PublicView viewOf(const std::string& name) const {
    return table.game.publicView(*table.game.getTLPlayer(name));
  }
  Table table;
};

TEST_F(PublicViews, ShowOwnHandTableHistoryAndWhatEverySeatShows) {
  table.play("One", "3♠ 3♣");
  table.play("Two", "5♦ 5♥");
  table.pass("Three");
  table.play("Four", "7♠ 7♥");

  const PublicView view = viewOf("One");
  EXPECT_EQ(view.seat, 0);
  EXPECT_EQ(view.hand, hand("4♠ 4♣ 4♥ 6♠ 10♠ J♣ Q♠ Q♦ K♣ A♣ 2♣"));
  EXPECT_EQ(view.toMove, 0);
  EXPECT_TRUE(view.isMyTurn());
  EXPECT_EQ(view.table, hand("7♠ 7♥"));
  EXPECT_EQ(view.lastStander, 3);
  EXPECT_EQ(view.history,
            (std::vector<PublicMove>{
                {0, hand("3♠ 3♣")}, {1, hand("5♦ 5♥")}, {2, {}}, {3, hand("7♠ 7♥")}}));
  ASSERT_EQ(view.seats.size(), 4u);
  const std::vector<int> counts = {view.seats[0].cardCount, view.seats[1].cardCount,
                                   view.seats[2].cardCount, view.seats[3].cardCount};
  // Three seats have each played a pair, 13 - 2 = 11, while the seat that passed keeps all 13.
  EXPECT_EQ(counts, (std::vector<int>{11, 11, 13, 11}));
  EXPECT_TRUE(view.seats[2].passed);
  EXPECT_FALSE(view.seats[1].passed);
  EXPECT_EQ(view.seats[3].name, "Four");
  EXPECT_FALSE(view.firstPlay);
  EXPECT_TRUE(view.threeOfSpadesRule);
  EXPECT_TRUE(view.mayPass());

  // Another seat's view differs only in whose it is and the hand it holds.
  PublicView other = viewOf("Three");
  EXPECT_EQ(other.hand, hand("3♥ 4♦ 5♠ 5♣ 7♦ 8♣ 8♥ 9♥ K♠ K♥ A♦ A♥ 2♦"));
  EXPECT_FALSE(other.isMyTurn());
  other.seat = view.seat;
  other.hand = view.hand;
  EXPECT_EQ(other, view);
}

TEST_F(PublicViews, RecordAPassWhileLeadingAsThePlayItBecomes) {
  logging::Capture log;
  table.pass("One");
  // An empty card list would stand for a pass, as it does for seat 2 in the test above.
  EXPECT_EQ(viewOf("Two").history, (std::vector<PublicMove>{{0, hand("3♠")}}));
  EXPECT_FALSE(viewOf("Two").firstPlay);
}

TEST_F(PublicViews, ShowThePendingPigKill) {
  table.setHands({"3♠ 2♦ K♠", "7♠ 7♣ 7♦ 7♥ 2♥ 4♠", "4♦ 5♦", "4♥ 5♥"});
  // The 3♠ has to go first under the opening rule; three passes then bring the lead back, so the
  // 2♦ can be led. The K♠ left over keeps the match running when the four 7s fall.
  table.play("One", "3♠");
  table.pass("Two");
  table.pass("Three");
  table.pass("Four");
  table.play("One", "2♦");
  // Read before "Two" answers: the 2♦ already puts 3 points at stake against seat 0, while the
  // fields not named here keep their defaults.
  EXPECT_EQ(viewOf("Two").stake, (PublicStake{.victim = 0, .points = 3}));
  table.play("Two", "7♠ 7♣ 7♦ 7♥");
  EXPECT_EQ(viewOf("Three").stake,
            (PublicStake{.victim = 0, .killer = 1, .points = 3, .killerBomb = 4, .active = true}));
}

TEST_F(PublicViews, StartEmptyAtEveryDeal) {
  table.play("One", "3♠ 3♣");
  table.deal(kPlainDeal);
  EXPECT_TRUE(viewOf("One").history.empty());
}

// Each case starts from the deal, "One" to lead under the 3 of spades rule; `before` is played
// first. The match record's check, the view's check and logicMakeMove must agree.
struct AcceptCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> before;
  const char* seat;
  const char* cards;
  bool accepted;
};

// GoogleTest finds this overload by argument type and prints the case's name in its output instead
// of the bytes of the struct.
void PrintTo(const AcceptCase& tried, std::ostream* out) { *out << tried.name; }

class PlayAcceptance : public testing::TestWithParam<AcceptCase> {};

TEST_P(PlayAcceptance, AgreesWithWhatTheMatchTakes) {
  const AcceptCase& tried = GetParam();
  logging::Capture log;
  Table table;
  table.deal(kPlainDeal);
  for (const auto& [seat, cards] : tried.before) table.play(seat, cards);
  const CardList cards = hand(tried.cards);
  TLPlayer& seat = table.seat(tried.seat);

  EXPECT_EQ(table.game.acceptsPlay(seat, cards), tried.accepted);
  // The view's check is asked only of the seat to move, so NotThisSeatsTurn rests on the other two
  // checks.
  if (table.game.waitForPlayer == &seat) {
    EXPECT_EQ(table.game.publicView(seat).acceptsPlay(cards), tried.accepted);
  }
  const std::size_t movesBefore = table.game.moveHistory().size();
  const std::vector<std::uint8_t> bytes(cards.begin(), cards.end());
  // The first flag marks a pass and stays false even for the empty selection. Were that selection
  // taken as a leading pass, the lowest card would be played and the history would grow.
  table.game.logicMakeMove(seat.name, bytes, false, false);
  EXPECT_EQ(table.game.moveHistory().size() != movesBefore, tried.accepted);
}

const std::vector<std::pair<const char*, const char*>> kOnePlaysThrees = {{"One", "3♠ 3♣"}};

// The name becomes the test's suffix, so it must be unique and made of letters and digits. "3♠ 3♠"
// has the shape of a pair, but the deck has one such card, so it is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayAcceptance,
    testing::Values(AcceptCase{"FirstPlayWithTheThreeOfSpades", {}, "One", "3♠ 3♣", true},
                    AcceptCase{"FirstPlayWithoutIt", {}, "One", "4♠ 4♣", false},
                    AcceptCase{"NotThisSeatsTurn", {}, "Two", "5♦", false},
                    AcceptCase{"ACardNotHeld", {}, "One", "3♠ 5♦", false},
                    AcceptCase{"TheSameCardTwice", {}, "One", "3♠ 3♠", false},
                    AcceptCase{"NotACombination", {}, "One", "3♠ 4♠", false},
                    AcceptCase{"NothingSelected", {}, "One", "", false},
                    AcceptCase{"AHigherPair", kOnePlaysThrees, "Two", "5♦ 5♥", true},
                    AcceptCase{"ASingleOnAPair", kOnePlaysThrees, "Two", "5♦", false},
                    AcceptCase{"APigOnAPair", kOnePlaysThrees, "Two", "2♥", false}),
    [](const testing::TestParamInfo<AcceptCase>& info) { return info.param.name; });

}  // namespace
