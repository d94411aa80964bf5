#include "rules/saved_match.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/log.h"
#include "base/random.h"
#include "rules/tl_game.h"
#include "support/match_fixture.h"

namespace {

// Plays the lowest single the match takes and, now and then, passes when it may: whole matches
// with pig stakes, passes and new rounds, and a draw of the record's own source at most turns.
class LowestSingleBot : public MatchBot {
 public:
  void moveFor(TLGame& game, TLPlayer& seat) override {
    const bool mayPass = !game.forceDuel && !game.firstBlood;
    if (mayPass && game.random().range(0, 4) == 0) {
      game.logicMakeMove(seat.name, {}, true, false);
      return;
    }
    for (int card : seat.hand) {
      if (!game.acceptsPlay(seat, {card})) continue;
      const std::uint8_t play[] = {static_cast<std::uint8_t>(card)};
      game.logicMakeMove(seat.name, play, false, false);
      return;
    }
    game.logicMakeMove(seat.name, {}, true, false);  // leading, this plays the lowest card
  }
};

// One table of the series, with its bot; a restore moves the series onto a fresh one.
struct BotTable : Table {
  LowestSingleBot bot;
  explicit BotTable(std::uint64_t seed) {
    random.seed(seed);
    game.setBot(&bot);
  }
};

// What the series did and how it ended: every event, then each seat's points, total and place.
std::vector<std::string> transcriptEnd(const TLGame& game) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < game.players.size(); ++i) {
    const TLPlayer& seat = *game.seat(i);
    lines.push_back(seat.name + " point " + std::to_string(seat.point) + " total " +
                    std::to_string(seat.total) + " rank " + std::to_string(seat.rank));
  }
  return lines;
}

// Plays `matches` matches on one record; before each step (a deal or a bot's move) whose number
// is in `hops`, the record is saved and the series goes on from a fresh record restored from it.
std::vector<std::string> playSeries(std::uint64_t seed, int matches, const std::set<int>& hops) {
  auto table = std::make_unique<BotTable>(seed);
  std::vector<std::string> transcript;
  int step = 0;
  auto hopIfDue = [&] {
    if (!hops.count(step++)) return;
    const SavedMatch saved = table->game.saveMatch();
    transcript.insert(transcript.end(), table->events.lines.begin(), table->events.lines.end());
    table = std::make_unique<BotTable>(seed + 1000);  // its own source, overwritten by the restore
    const std::optional<std::string> problem = table->game.restoreMatch(saved);
    ASSERT_FALSE(problem) << *problem;
    EXPECT_EQ(table->game.saveMatch(), saved) << "the restore lost a field";
  };
  for (int match = 0; match < matches; ++match) {
    hopIfDue();
    table->game.startGame();
    for (int moves = 0; table->game.isPlaying && moves < 400; ++moves) {
      hopIfDue();
      table->game.processForBot(table->game.waitForPlayer);
    }
    EXPECT_FALSE(table->game.isPlaying) << "match " << match << " never ended";
  }
  transcript.insert(transcript.end(), table->events.lines.begin(), table->events.lines.end());
  for (const std::string& line : transcriptEnd(table->game)) transcript.push_back(line);
  return transcript;
}

TEST(SavedMatch, ARestoredSeriesEndsExactlyAsTheUninterruptedOne) {
  Random hopPicker(2024);
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    const std::vector<std::string> uninterrupted = playSeries(seed, 3, {});
    ASSERT_GT(uninterrupted.size(), 100u);
    // Hops at random steps, and one at the first deal after a match (step counts vary, so a
    // few fall past the end and never happen).
    std::set<int> hops = {0};
    for (int i = 0; i < 6; ++i) hops.insert(hopPicker.range(1, 200));
    EXPECT_EQ(playSeries(seed, 3, hops), uninterrupted) << "seed " << seed;
  }
}

TEST(SavedMatch, BetweenMatchesItKeepsTheTotalsAndThePlacesThatPickTheNextLeader) {
  BotTable played(9);
  played.game.startGame();
  while (played.game.isPlaying) played.game.processForBot(played.game.waitForPlayer);
  ASSERT_EQ(played.game.ranks.size(), 4u);

  BotTable restored(77);
  ASSERT_FALSE(restored.game.restoreMatch(played.game.saveMatch()));
  EXPECT_FALSE(restored.game.isLastFirstBlood);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(restored.game.seat(i)->total, played.game.seat(i)->total);
    EXPECT_EQ(restored.game.ranks[i]->name, played.game.ranks[i]->name);
    EXPECT_EQ(restored.game.ranks[i], restored.game.getPlayer(played.game.ranks[i]->name))
        << "the places must point at the restored record's own seats";
  }
  restored.game.startGame();
  EXPECT_EQ(restored.game.waitForPlayer->name, played.game.ranks.front()->name);
}

// How the record stood each time it said it was settled.
class SettledLog : public MatchEvents {
 public:
  explicit SettledLog(const TLGame& game) : game_(game) {}
  void OnRecordSettled() override {
    lines.push_back(std::string(game_.isPlaying ? "playing" : "over") + ", to move " +
                    (game_.waitForPlayer ? game_.waitForPlayer->name : "nobody") + ", moves " +
                    std::to_string(game_.moveHistory().size()));
  }
  std::vector<std::string> lines;

 private:
  const TLGame& game_;
};

TEST(SavedMatch, TheRecordSaysItIsSettledOnceAfterEachDealAndAcceptedMoveOnly) {
  Table table;
  SettledLog settled(table.game);
  table.game.setEvents(&settled);
  logging::Capture log;  // the refused first play's error line
  table.deal(kPlainDeal);
  table.play("Two", "5♦");     // not its turn
  table.play("One", "4♠ 4♣");  // the first play without the 3 of spades
  table.pass("One");           // a leading pass: the lowest card is played, one move
  table.play("Two", "5♦");
  table.pass("Three");
  EXPECT_EQ(settled.lines,
            (std::vector<std::string>{
                "playing, to move One, moves 0", "playing, to move Two, moves 1",
                "playing, to move Three, moves 2", "playing, to move Four, moves 3"}));

  // The last card out: told once the record has left play, not while it settles.
  Table ending;
  SettledLog ended(ending.game);
  ending.game.setEvents(&ended);
  ending.deal(kPlainDeal);
  ending.setHands({"3♠ 4♠", "5♦ 6♦", "7♦", "8♦ 9♦"});
  ending.play("One", "3♠");
  ending.play("Two", "5♦");
  ending.play("Three", "7♦");
  EXPECT_EQ(ended.lines.back(), "over, to move nobody, moves 3");
  EXPECT_EQ(ended.lines.size(), 4u);
}

// A valid snapshot of a match in play, a few moves in: One led a pair, Two beat it.
SavedMatch midMatch() {
  Table table;
  table.deal(kPlainDeal);
  table.play("One", "3♠ 3♣");
  table.play("Two", "5♦ 5♥");
  return table.game.saveMatch();
}

SavedSeat& seatNamed(SavedMatch& saved, const std::string& name) {
  for (SavedSeat& seat : saved.seats) {
    if (seat.name == name) return seat;
  }
  throw std::logic_error("no seat " + name);
}

struct Unfit {
  const char* what;
  std::function<void(SavedMatch&)> spoil;
  const char* problem;  // a fragment of the line that says why
};

const Unfit kUnfit[] = {
    {"another table's seats", [](SavedMatch& s) { s.seats[1].name = "Five"; },
     "its seat 2 is \"Five\""},
    {"a seat missing", [](SavedMatch& s) { s.seats.pop_back(); }, "it has 3 seats, the table 4"},
    {"a card in two hands",
     [](SavedMatch& s) {
       seatNamed(s, "Two").hand.push_back(seatNamed(s, "One").hand.back());
       std::sort(seatNamed(s, "Two").hand.begin(), seatNamed(s, "Two").hand.end());
     },
     "and somewhere else too"},
    {"a card lost", [](SavedMatch& s) { seatNamed(s, "Three").hand.pop_back(); },
     "hold 51 cards, not the 52 of a deck"},
    {"a card that is no card", [](SavedMatch& s) { seatNamed(s, "Four").hand.back() = 52; },
     "holds 52, which is no card"},
    {"a hand out of order",
     [](SavedMatch& s) { std::swap(s.seats[2].hand.front(), s.seats[2].hand.back()); },
     "the hand of Three is not in order"},
    {"a played card still in a hand",
     [](SavedMatch& s) {
       s.history.push_back({3, {seatNamed(s, "Four").hand.front()}});
     },
     "and somewhere else too"},
    {"a turn that names no seat", [](SavedMatch& s) { s.waitForPlayer = "Five"; },
     "the turn names \"Five\", which is no seat"},
    {"a match in play with nobody to move", [](SavedMatch& s) { s.waitForPlayer.reset(); },
     "no seat to move"},
    {"a move by no seat", [](SavedMatch& s) { s.history.front().seat = 4; }, "a move names seat 4"},
    {"a table that is not the last play", [](SavedMatch& s) { s.currentCard = {51}; },
     "not the last play"},
    {"a round that begins after the moves", [](SavedMatch& s) { s.roundStart = 9; },
     "its round begins at move 9 of 2"},
    {"a place beyond the table", [](SavedMatch& s) { s.seats[3].rank = 5; },
     "Four has place 5 at a table of 4"},
    {"free places that are no places",
     [](SavedMatch& s) {
       s.freeRanks = {1, 2, 2, 4};
     },
     "free places 1, 2, 2, 4"},
    {"a previous order naming a seat twice",
     [](SavedMatch& s) {
       s.ranks = {"Two", "Two"};
     },
     "names \"Two\" twice"},
    {"a pig kill on no seat", [](SavedMatch& s) { s.pigKillInfo.victim = "Nobody"; },
     "the pig kill's victim names \"Nobody\""},
    {"more 2s to play than a deck holds", [](SavedMatch& s) { s.countBig = 7; }, "it counts 7 2s"},
    {"points no series of matches reaches", [](SavedMatch& s) { s.seats[0].total = 2147483647; },
     "One has 0 points and a total of 2147483647"},
    {"a pig stake that is no stake", [](SavedMatch& s) { s.pigKillInfo.pigBase = 1e30f; },
     "is no stake"},
    {"a random state that is no state", [](SavedMatch& s) { s.random.engine = "12 34 x"; },
     "random source's state cannot be read"},
};

TEST(SavedMatch, AnUnfitSnapshotIsRefusedWithItsReasonAndChangesNothing) {
  const SavedMatch valid = midMatch();
  for (const Unfit& unfit : kUnfit) {
    SCOPED_TRACE(unfit.what);
    SavedMatch spoilt = valid;
    unfit.spoil(spoilt);
    // A record in the middle of a match of its own, which a refusal must leave as it is.
    Table table;
    table.deal(kPlainDeal);
    table.play("One", "3♠");
    const SavedMatch before = table.game.saveMatch();

    const std::optional<std::string> problem = table.game.restoreMatch(spoilt);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find(unfit.problem), std::string::npos) << *problem;
    EXPECT_EQ(table.game.saveMatch(), before);
  }
}

TEST(SavedMatch, AFreshTableAndAMatchInPlayAreFit) {
  Table fresh;
  EXPECT_FALSE(problemWith(fresh.game.saveMatch(), fresh.game));
  EXPECT_FALSE(problemWith(midMatch(), fresh.game));
}

// Snapshots that read and fit the table but that no match reaches: each breaks one rule a live
// match keeps, and the refusal names it.
SavedMatch justDealt() {
  Table table;
  table.deal(kPlainDeal);
  return table.game.saveMatch();
}

SavedMatch settledMatch() {
  BotTable played(9);
  played.game.startGame();
  while (played.game.isPlaying) played.game.processForBot(played.game.waitForPlayer);
  return played.game.saveMatch();
}

void replaceInHand(SavedMatch& s, const std::string& seat, int out, int in) {
  std::vector<int>& held = seatNamed(s, seat).hand;
  std::erase(held, out);
  held.push_back(in);
  std::sort(held.begin(), held.end());
}

struct Impossible {
  const char* what;
  SavedMatch (*base)();
  std::function<void(SavedMatch&)> spoil;
  const char* problem;
};

const Impossible kImpossible[] = {
    {"a first play bounded past every card", justDealt, [](SavedMatch& s) { s.minCard = 999; },
     "the first play's bound is card 999, where the deal makes it 0"},
    {"a first play still awaited after plays", midMatch, [](SavedMatch& s) { s.firstBlood = true; },
     "the first play is awaited after a play"},
    {"a table combination that is no combination", midMatch,
     [](SavedMatch& s) {
       // Two played 5♦ 6♦ instead of its pair.
       replaceInHand(s, "Two", hand("6♦")[0], hand("5♥")[0]);
       s.history.back().cards = hand("5♦ 6♦");
       s.currentCard = hand("5♦ 6♦");
     },
     "the table holds no combination: 5♦ 6♦"},
    {"a play that does not beat the one before", midMatch,
     [](SavedMatch& s) {
       std::swap(s.history[0].cards, s.history[1].cards);
       s.currentCard = s.history[1].cards;
     },
     "the round's play 3♠ 3♣ is no play on 5♦ 5♥"},
    {"a seat to move that has passed", midMatch,
     [](SavedMatch& s) {
       s.history.push_back({2, {}});
       seatNamed(s, "Three").isBanneds = true;
     },
     "the turn is with Three, who has passed in this round"},
    {"every seat passed", midMatch,
     [](SavedMatch& s) {
       for (SavedSeat& seat : s.seats) seat.isBanneds = true;
     },
     "who has passed in this round"},
    {"a seat out of the round that never passed", midMatch,
     [](SavedMatch& s) { seatNamed(s, "Four").isBanneds = true; },
     "Four is out of the round but did not pass"},
    {"a seat to move that has finished", midMatch,
     [](SavedMatch& s) { seatNamed(s, "Three").rank = 1; },
     "the seat to move, Three, has finished"},
    {"three empty hands in a match in play", midMatch,
     [](SavedMatch& s) {
       for (const char* name : {"One", "Two", "Four"}) {
         std::vector<int>& held = seatNamed(s, name).hand;
         s.cards.insert(s.cards.end(), held.begin(), held.end());
         held.clear();
       }
     },
     "One holds no card while the match plays"},
    {"no free place in a match in play", midMatch, [](SavedMatch& s) { s.freeRanks.clear(); },
     "the free places are [] while nobody is placed"},
    {"a count of 2s the plays do not give", midMatch, [](SavedMatch& s) { s.countBig = 3; },
     "it counts 3 2s still to play after 0 were played"},
    {"a pig-kill multiplier of 2^31 - 1", midMatch,
     [](SavedMatch& s) { s.pigKillInfo.multi = 2147483647; },
     "the pig kill's multiplier is 2147483647, not 1"},
    {"a stake with no victim", midMatch, [](SavedMatch& s) { s.pigKillInfo.pigBase = 4; },
     "a pig kill is recorded with nothing at stake"},
    {"a kill without a killer", midMatch,
     [](SavedMatch& s) {
       s.pigKillInfo.victim = "Two";
       s.pigKillInfo.pigBase = 4;
       s.pigKillInfo.isActive = true;
     },
     "the pig kill is made with nobody as its killer"},
    {"two seats in first place", settledMatch,
     [](SavedMatch& s) {
       // Every seat without a place when the first went out is placed last.
       std::find_if(s.seats.begin(), s.seats.end(), [](const SavedSeat& seat) {
         return seat.rank > 1;
       })->rank = 1;
     },
     "2 seats are ranked first"},
    {"a settled match with a free place", settledMatch, [](SavedMatch& s) { s.freeRanks = {4}; },
     "no match plays, yet places 4 are free"},
    {"a settled match whose points do not add up", settledMatch,
     [](SavedMatch& s) { s.seats[0].point += 5; }, "points sum to"},
};

TEST(SavedMatch, ASnapshotNoMatchReachesIsRefusedNamingTheRuleItBreaks) {
  for (const Impossible& impossible : kImpossible) {
    SCOPED_TRACE(impossible.what);
    const SavedMatch valid = impossible.base();
    Table table;
    ASSERT_FALSE(problemWith(valid, table.game)) << "the unspoilt snapshot must fit";
    SavedMatch spoilt = valid;
    impossible.spoil(spoilt);
    const SavedMatch before = table.game.saveMatch();
    const std::optional<std::string> problem = table.game.restoreMatch(spoilt);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find(impossible.problem), std::string::npos) << *problem;
    EXPECT_EQ(table.game.saveMatch(), before);
  }
}

}  // namespace
