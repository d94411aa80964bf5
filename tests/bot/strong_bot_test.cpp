#include "bot/strong_bot.h"
#include "bot/strong_search.h"

#include <gtest/gtest.h>

#include "base/log.h"
#include "bot/default_bot.h"
#include "rules/tl_game.h"
#include "support/match_fixture.h"

namespace {

constexpr StrongBotOptions kQuick{.seed = 11, .playouts = 300};
// The search without the tree: every candidate valued by the rule's playouts.
constexpr StrongBotOptions kQuickFlat{.seed = 11, .playouts = 300, .tree = false};
constexpr StrongBotOptions kBothSearches[] = {kQuick, kQuickFlat};
// Every part a search may use, each of which must keep to the seat's view.
constexpr StrongBotOptions kEveryPart[] = {
    kQuick, kQuickFlat, {.seed = 11, .playouts = 300, .endgameCards = 6},
    {.seed = 11, .playouts = 300, .endgameCards = 6, .ownPolicy = false},
    // Every other seat the guesses learned anything off the rule of plays the policy too.
    {.seed = 11, .playouts = 300, .strongerSeatChance = 0.01},
    {.seed = 11, .playouts = 300, .treeSharedNodes = false},
    {.seed = 11, .playouts = 300, .planPolicy = true},
    {.seed = 11, .playouts = 300, .fixedWork = false}};

// The deal of kPlainDeal with the unplayed cards of "Two", "Three" and "Four" traded among
// them: the same public history can be played on both.
const std::vector<std::string> kTradedDeal = {
    "3♠ 3♣ 4♠ 4♣ 4♥ 6♠ 10♠ J♣ Q♠ Q♦ K♣ A♣ 2♣",
    "5♦ 5♥ 6♦ 6♥ 7♣ 8♠ 10♣ J♦ J♥ Q♥ K♦ A♦ A♥",
    "3♥ 4♦ 5♠ 5♣ 7♦ 8♣ 8♥ 9♠ K♠ K♥ A♠ 2♥ 2♠",
    "3♦ 6♣ 7♠ 7♥ 8♦ 9♥ 9♣ 9♦ 10♦ 10♥ J♠ Q♣ 2♦",
};

void playOpening(Table& table) {
  table.play("One", "3♠ 3♣");
  table.play("Two", "5♦ 5♥");
  table.play("Three", "K♠ K♥");
  table.pass("Four");
  table.pass("One");
  table.pass("Two");  // "Three" leads the next round
  table.play("Three", "3♥");
  table.play("Four", "6♣");
}

TEST(StrongBot, DecidesFromWhatTheSeatCanSeeOnly) {
  Table dealt, traded;
  dealt.deal(kPlainDeal);
  traded.deal(kTradedDeal);
  playOpening(dealt);
  playOpening(traded);
  ASSERT_EQ(dealt.game.waitForPlayer, &dealt.seat("One"));
  ASSERT_NE(dealt.seat("Two").hand, traded.seat("Two").hand);

  const PublicView seen = dealt.game.publicView(dealt.seat("One"));
  EXPECT_EQ(seen, traded.game.publicView(traded.seat("One")));
  for (const StrongBotOptions& options : kEveryPart) {
    const StrongBot bot(options);
    const BotMove move = bot.decide(seen);
    EXPECT_EQ(move, bot.decide(traded.game.publicView(traded.seat("One"))))
        << options.tree << options.ownPolicy << options.treeSharedNodes;
    EXPECT_TRUE(move.isPass() || seen.acceptsPlay(move.cards));
  }
}

// Default bots play kPlainDeal until "One" is to move with at most `cards` cards; the same
// history is then replayed on a deal that trades the other seats' unplayed cards among them.
// Both tables show "One" the same view.
struct LateViews {
  PublicView seen;
  PublicView traded;
  std::vector<int> dealtTwo, tradedTwo;  // "Two"'s hidden cards at that point
};

LateViews lateViews(std::size_t cards) {
  logging::setLevel(logging::Level::Off);
  Table dealt;
  dealt.game.setBot(&defaultBot());
  dealt.deal(kPlainDeal);
  std::vector<PublicMove> history;
  while (dealt.game.isPlaying && !(dealt.game.waitForPlayer == &dealt.seat("One") &&
                                   dealt.seat("One").hand.size() <= cards)) {
    dealt.game.processForBot(dealt.game.waitForPlayer);
  }
  logging::setLevel(logging::Level::Info);
  LateViews out;
  if (!dealt.game.isPlaying) return out;
  out.seen = dealt.game.publicView(dealt.seat("One"));

  // The other seats' cards still held, pooled and dealt back in the reverse order.
  std::vector<int> pool;
  for (int seat = 1; seat < 4; ++seat) {
    const CardList& held = dealt.game.seat(static_cast<std::size_t>(seat))->hand;
    pool.insert(pool.end(), held.begin(), held.end());
  }
  std::reverse(pool.begin(), pool.end());
  std::vector<CardList> hands(4);
  std::size_t next = 0;
  for (std::size_t seat = 0; seat < 4; ++seat) {
    const CardList& held = dealt.game.seat(seat)->hand;
    hands[seat] = seat == 0 ? held
                            : CardList(pool.begin() + static_cast<long>(next),
                                       pool.begin() + static_cast<long>(next + held.size()));
    if (seat > 0) next += held.size();
    for (const PublicMove& move : out.seen.history) {
      if (move.seat == static_cast<int>(seat))
        hands[seat].insert(hands[seat].end(), move.cards.begin(), move.cards.end());
    }
    std::sort(hands[seat].begin(), hands[seat].end());
  }
  Table traded;
  for (int draw : riggedDeal(hands)) traded.random.push(draw);
  traded.game.startGame();
  for (const PublicMove& move : out.seen.history) {
    const std::vector<std::uint8_t> bytes(move.cards.begin(), move.cards.end());
    traded.game.logicMakeMove(traded.game.seat(static_cast<std::size_t>(move.seat))->name, bytes,
                              move.isPass(), false);
  }
  out.traded = traded.game.publicView(traded.seat("One"));
  out.dealtTwo = dealt.seat("Two").hand;
  out.tradedTwo = traded.seat("Two").hand;
  return out;
}

TEST(StrongBot, InTheEndgameStillDecidesFromWhatTheSeatCanSeeOnly) {
  // With six cards or fewer the playouts' own policy counts the cards still out, and the
  // endgame search tries its own lines on each guessed deal: still on guesses and on what
  // the seat has seen, never on the cards really held.
  const LateViews views = lateViews(6);
  ASSERT_FALSE(views.seen.hand.empty());
  ASSERT_LE(views.seen.hand.size(), 6u);
  ASSERT_EQ(views.seen, views.traded);
  ASSERT_NE(views.dealtTwo, views.tradedTwo);
  for (const StrongBotOptions& options : kEveryPart) {
    const StrongBot bot(options);
    EXPECT_EQ(bot.decide(views.seen), bot.decide(views.traded))
        << options.tree << options.ownPolicy << options.treeSharedNodes;
  }
}

// A view of a later match (no 3 of spades rule) in which "One" is to move with `own`, the other
// seats holding `counts` cards, after `table` was played by "Four" (empty: "One" leads).
PublicView spot(const std::string& own, const std::string& table, std::vector<int> counts) {
  PublicView view;
  view.seat = 0;
  view.toMove = 0;
  view.hand = hand(own);
  view.table = hand(table);
  view.lastStander = view.table.empty() ? 0 : 3;
  const char* names[] = {"One", "Two", "Three", "Four"};
  view.seats.push_back({names[0], static_cast<int>(view.hand.size())});
  for (int i = 1; i < 4; ++i)
    view.seats.push_back({names[i], counts[static_cast<std::size_t>(i - 1)]});
  // The lowest cards neither held nor on the table were played before, as singles by "Two";
  // the table is the last play, by "Four".
  const int others = counts[0] + counts[1] + counts[2];
  int played = 52 - static_cast<int>(view.hand.size() + view.table.size()) - others;
  for (int card = 0; played > 0; ++card) {
    const auto in = [card](const CardList& list) {
      return std::find(list.begin(), list.end(), card) != list.end();
    };
    if (in(view.hand) || in(view.table)) continue;
    view.history.push_back({1, {card}});
    --played;
  }
  if (!view.table.empty()) view.history.push_back({3, view.table});
  return view;
}

struct SpotCase {
  const char* name;
  const char* own;
  const char* table;
  std::vector<int> counts;
  const char* expected;  // "" for a pass
};

void PrintTo(const SpotCase& spotCase, std::ostream* out) { *out << spotCase.name; }

class StrongBotSpots : public testing::TestWithParam<SpotCase> {};

TEST_P(StrongBotSpots, FindsTheMoveThatWins) {
  const SpotCase& tried = GetParam();
  const PublicView view = spot(tried.own, tried.table, tried.counts);
  for (const StrongBotOptions& options : kBothSearches) {
    const BotMove move = StrongBot(options).decide(view);
    EXPECT_EQ(move.cards, hand(tried.expected))
        << TLUtils::showCard(move.cards) << (options.tree ? " (tree)" : "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StrongBotSpots,
    testing::Values(
        // The default bot keeps a play that empties its hand for last and leads the 9♠.
        SpotCase{"LeadsItsWholeHand", "9♠ 9♣", "", {8, 9, 10}, "9♠ 9♣"},
        // Going out is never lost to the noise of the other moves' playouts, however close.
        SpotCase{"GoesOutWithThePairBesideAOneCardSeat", "7♣ 7♥", "", {1, 6, 6}, "7♣ 7♥"},
        SpotCase{"GoesOutWithTheFlushNotASingle", "5♣ 6♠ 7♥", "", {2, 3, 4}, "5♣ 6♠ 7♥"},
        SpotCase{"AnswersWithItsLastCards", "J♦ J♥", "9♠ 9♥", {3, 4, 5}, "J♦ J♥"},
        // The top single keeps the lead for the last card.
        SpotCase{"TakesTheLeadWithThePig", "5♠ 2♥", "A♦", {6, 7, 8}, "2♥"},
        // Nothing else beats the flush, and a pair of 8s beats whatever is left to answer.
        SpotCase{
            "AnswersTheFlushAndGoesOutNext", "4♠ 5♣ 6♦ 8♠ 8♥", "3♣ 4♦ 5♥", {9, 9, 9}, "4♠ 5♣ 6♦"}),
    [](const testing::TestParamInfo<SpotCase>& info) { return info.param.name; });

TEST(StrongSearch, SlicedOrWholeGivesTheSameMove) {
  // A frame loop without threads runs the search a unit a step; the seeded work is the same.
  Table table;
  table.deal(kPlainDeal);
  playOpening(table);
  const PublicView view = table.game.publicView(table.seat("One"));
  for (const StrongBotOptions& options : kBothSearches) {
    StrongSearch sliced(options, view);
    int steps = 0;
    while (!sliced.step(StrongSearch::Clock::duration::zero())) ++steps;
    EXPECT_GT(steps, 100) << "a zero slice still works a unit at a time";
    EXPECT_EQ(sliced.result(), StrongBot(options).decide(view)) << options.tree;
    EXPECT_GE(sliced.playoutsPlayed(), options.playouts);
  }
}

TEST(StrongSearch, SpendsTheSeededWorkWhereTheDecisionsAreCheaper) {
  // With fixedWork the count is the fixed one at the deal's cost and grows as fewer cards are
  // held, never past maxWorkShare times it; off, every decision plays the fixed count.
  Table table;
  table.deal(kPlainDeal);
  const PublicView views[] = {table.game.publicView(table.seat("One")),  // 52 cards held
                              spot("4♠ 7♦ 9♥ J♣ Q♦ K♠ A♥", "", {7, 6, 8}),
                              spot("4♠ 9♥ J♣ K♠", "", {3, 2, 3})};
  constexpr int kPlayouts = 40;
  const auto countOf = [&](const PublicView& view, bool fixedWork, int maxWorkShare) {
    StrongSearch search({.seed = 3, .playouts = kPlayouts, .fixedWork = fixedWork,
                         .maxWorkShare = maxWorkShare},
                        view);
    while (!search.step(std::chrono::seconds(1))) {
    }
    EXPECT_GE(search.playoutsPlayed(), search.fixedPlayouts());
    return search.fixedPlayouts();
  };
  EXPECT_EQ(countOf(views[0], true, 16), kPlayouts);
  int before = kPlayouts;
  for (const PublicView& view : {views[1], views[2]}) {
    const int count = countOf(view, true, 16);
    EXPECT_GT(count, before) << view.hand.size();
    EXPECT_LE(count, 16 * kPlayouts);
    EXPECT_LE(countOf(view, true, 2), 2 * kPlayouts);
    EXPECT_EQ(countOf(view, false, 16), kPlayouts);
    before = count;
  }
}

TEST(StrongBot, UnderTheThreeOfSpadesRuleLeadsWithIt) {
  Table table;
  table.deal(kPlainDeal);
  const PublicView view = table.game.publicView(table.seat("One"));
  const BotMove move = StrongBot(kQuick).decide(view);
  EXPECT_TRUE(std::find(move.cards.begin(), move.cards.end(), 0) != move.cards.end())
      << TLUtils::showCard(move.cards);
}

TEST(StrongBot, AnswersWithAMoveTheMatchTakesWhenStoppedOrOnATimeBudget) {
  Table table;
  table.deal(kPlainDeal);
  table.play("One", "3♠ 3♣");
  const PublicView view = table.game.publicView(table.seat("Two"));
  std::stop_source stopped;
  stopped.request_stop();
  StrongBotOptions timed;
  timed.timeBudget = std::chrono::milliseconds(5);
  StrongBotOptions timedFlat = timed;
  timedFlat.tree = false;
  for (const BotMove& move :
       {StrongBot(kQuick).decide(view, stopped.get_token()), StrongBot(timed).decide(view),
        StrongBot(kQuickFlat).decide(view, stopped.get_token()),
        StrongBot(timedFlat).decide(view)}) {
    EXPECT_TRUE(move.isPass() || view.acceptsPlay(move.cards)) << TLUtils::showCard(move.cards);
  }
  // Not its turn: a pass, which the match ignores.
  EXPECT_TRUE(StrongBot(kQuick).decide(table.game.publicView(table.seat("Three"))).isPass());
}

}  // namespace
