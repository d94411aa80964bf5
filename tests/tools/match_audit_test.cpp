/*
 * Damages a real match record in one known way and requires the invariant checks to report that
 * very damage. The cases are tables of Breakage entries; a case gets its own SimTable, brought to
 * a known state by dealIntoPlay or playUntilSettled, then altered and checked. A violation is an
 * optional text, empty when the rules hold, and expectCaught looks for the expected fragment in
 * it. The first test shows that undamaged records pass, so what the other tests find comes from
 * the damage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/log.h"
#include "sim/match_audit.h"
#include "sim/sim_table.h"

namespace {

// The fragment matters as much as the finding: a breakage caught by some other check would still
// give a violation, but with the wrong words.
struct Breakage {
  const char* name;
  std::function<void(TLGame&)> apply;
  const char* expected;  // a fragment of the violation
};

// A bot table whose record is broken on purpose, one way per case, to see the checks notice.
class MatchAuditTest : public ::testing::Test {
 protected:
  // The level belongs to the logging module, not to a test, so TearDown has to put it back for
  // whatever runs next in the same program.
  void SetUp() override { logging::setLevel(logging::Level::Off); }
  void TearDown() override { logging::setLevel(logging::Level::Info); }

  // Leaves `table` right after a deal that starts play.
  static void dealIntoPlay(sim::SimTable& table) {
    // deal() is false when the deal was an instant win and nothing is left to play, so it deals
    // again. FAIL only leaves this helper; the calling test carries on, marked as failed.
    for (int tries = 0; tries < 50; ++tries) {
      if (table.deal()) return;
    }
    FAIL() << "every deal was an instant win";
  }

  // Leaves `table` right after a played-out, settled match.
  static void playUntilSettled(sim::SimTable& table) {
    for (int tries = 0; tries < 50; ++tries) {
      // An instant win ends a match without play, so its result would not suit the settlement
      // checks; the loop goes on to the next match.
      const sim::MatchOutcome outcome = table.playMatch();
      ASSERT_FALSE(outcome.violation) << *outcome.violation;
      if (!outcome.instantWin) return;
    }
    FAIL() << "no played-out match in 50 deals";
  }

  // Cards are counted first, with those already played taken from the audit, and the checks of
  // play are reached only when the count is right. A breakage meant for checkInPlay must therefore
  // leave the 52 cards intact.
  static sim::Violation inPlayViolation(sim::SimTable& table) {
    if (sim::Violation found =
            invariants::checkCardsConserved(table.game(), table.audit().played())) {
      return found;
    }
    return invariants::checkInPlay(table.game());
  }

  static void expectCaught(const sim::Violation& found, const Breakage& breakage) {
    // ASSERT because the next line dereferences the violation.
    ASSERT_TRUE(found) << "not noticed";
    EXPECT_NE(found->find(breakage.expected), std::string::npos) << *found;
  }
};

TEST_F(MatchAuditTest, ARealDealAndARealSettlementPassEveryCheck) {
  sim::SimTable table(21);
  dealIntoPlay(table);
  EXPECT_FALSE(inPlayViolation(table));
  playUntilSettled(table);
  EXPECT_FALSE(invariants::checkCardsConserved(table.game(), table.audit().played()));
  EXPECT_FALSE(invariants::checkSettled(table.game()));
}

TEST_F(MatchAuditTest, InPlayChecksNoticeABrokenRecord) {
  const Breakage cases[] = {
      {"a card vanishes", [](TLGame& g) { g.seat(1)->hand.pop_back(); }, "51 cards"},
      {"a card held twice", [](TLGame& g) { g.seat(2)->hand.back() = g.seat(1)->hand.back(); },
       "counted twice"},
      {"an id outside the deck", [](TLGame& g) { g.seat(0)->hand.back() = 60; }, "card id 60"},
      {"an unsorted hand", [](TLGame& g) { std::swap(g.seat(3)->hand[0], g.seat(3)->hand[1]); },
       "not sorted"},
      {"nobody has the turn", [](TLGame& g) { g.waitForPlayer = nullptr; }, "no seat has the turn"},
      {"the turn with an empty hand",
       [](TLGame& g) {
         // The cards move to another seat, so only the turn is wrong.
         std::vector<int>& other = g.seat(g.waitForPlayer == g.seat(0) ? 1 : 0)->hand;
         other.insert(other.end(), g.waitForPlayer->hand.begin(), g.waitForPlayer->hand.end());
         // The receiving hand is sorted again, or the check for unsorted hands could answer in
         // place of the one wanted.
         std::sort(other.begin(), other.end());
         g.waitForPlayer->hand.clear();
       },
       "holds no card"},
      {"an empty table that must not be led", [](TLGame& g) { g.forceDuel = false; }, "forceDuel"},
      {"a non-combination on the table",
       [](TLGame& g) {
         // The flag and the last player are set to agree with cards on the table, as if seat 0 had
         // just played them, which leaves the pair itself as the only thing wrong.
         g.currentCard = {0, 5};
         g.forceDuel = false;
         g.lastStandPlayer = g.seat(0);
       },
       "no combination"},
      {"a seat ranked mid-match", [](TLGame& g) { g.seat(2)->rank = 2; }, "while the match plays"},
      {"points out of nowhere", [](TLGame& g) { g.seat(0)->point = 3; }, "points sum to 3"},
  };
  for (const Breakage& breakage : cases) {
    SCOPED_TRACE(breakage.name);
    // A new table from the same seed for every case: they all break the same deal, and none
    // inherits the damage of the one before.
    sim::SimTable table(33);
    dealIntoPlay(table);
    breakage.apply(table.game());
    expectCaught(inPlayViolation(table), breakage);
  }
}

TEST_F(MatchAuditTest, SettlementChecksNoticeABrokenResult) {
  const Breakage cases[] = {
      {"an unranked seat", [](TLGame& g) { g.seat(0)->rank = -1; }, "ends with rank -1"},
      {"a rank past the last", [](TLGame& g) { g.seat(1)->rank = 5; }, "ends with rank 5"},
      {"two first places",
       [](TLGame& g) {
         for (const auto& p : g.players) static_cast<TLPlayer*>(p.get())->rank = 1;
       },
       "4 seats are ranked first"},
      {"no first place",
       [](TLGame& g) {
         for (const auto& p : g.players) static_cast<TLPlayer*>(p.get())->rank = 4;
       },
       "0 seats are ranked first"},
      {"a first place that still holds cards",
       [](TLGame& g) {
         // The places change hands: the winner last, a seat with cards first.
         bool moved = false;
         // The old winner drops to 4 and the first other seat with cards becomes 1; `moved` stops
         // a second seat from following. Exactly one first place remains, so the check that counts
         // them stays quiet and the one about held cards has to speak.
         for (const auto& p : g.players) {
           auto* seat = static_cast<TLPlayer*>(p.get());
           if (seat->rank == 1) {
             seat->rank = 4;
           } else if (!moved && !seat->hand.empty()) {
             seat->rank = 1;
             moved = true;
           }
         }
       },
       "is first but still holds"},
      {"a point lost", [](TLGame& g) { g.seat(3)->point -= 1; }, "points sum to"},
      {"still in play", [](TLGame& g) { g.isPlaying = true; }, "still in play"},
  };
  for (const Breakage& breakage : cases) {
    SCOPED_TRACE(breakage.name);
    sim::SimTable table(45);
    playUntilSettled(table);
    breakage.apply(table.game());
    expectCaught(invariants::checkSettled(table.game()), breakage);
  }
}

TEST_F(MatchAuditTest, InstantWinCheckWantsWinnersPaidByEveryoneElse) {
  using Kind = TLWhiteWinType;
  // One kind per seat, in seat order; NONE marks a seat that did not win.
  const std::vector<Kind> oneWinner = {Kind::SAU_DOI, Kind::NONE, Kind::NONE, Kind::NONE};
  struct Case {
    const char* name;
    std::vector<Kind> kinds;
    std::vector<int> points;
    bool holds;
  };
  // The first row balances, 20 - 6 - 7 - 7 = 0, while the third leaves 2 over. Zero for everyone
  // is wrong with one winner, who must gain, but right with four, as no loser is left to pay.
  const Case cases[] = {
      {"one winner paid by three", oneWinner, {20, -6, -7, -7}, true},
      {"a winner who gained nothing", oneWinner, {0, 0, 0, 0}, false},
      {"points that do not balance", oneWinner, {20, -6, -6, -6}, false},
      {"every seat a winner", std::vector<Kind>(4, Kind::DONG_MAU), {0, 0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimTable table(57);
    dealIntoPlay(table);
    TLGame& game = table.game();
    game.onReplayGame();  // out of play, hands still dealt
    for (std::size_t i = 0; i < 4; ++i) game.seat(i)->point = c.points[i];
    // The check returns a violation or nothing, so its negation says whether the rules hold.
    EXPECT_EQ(!invariants::checkInstantWin(game, c.kinds), c.holds);
  }
}

}  // namespace
