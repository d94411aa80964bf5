#include "bot/playout.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/log.h"
#include "base/random.h"
#include "bot/default_decision.h"
#include "bot/legal_plays.h"
#include "rules/tl_game.h"
#include "support/match_fixture.h"

namespace {

// A table of four seats on a seeded deal, and a playout match that shadows it from the deal on.
struct ShadowedMatch {
  TLGame game{100, 10};
  Random deal;
  std::unique_ptr<PlayoutMatch> shadow;

  explicit ShadowedMatch(std::uint64_t seed) : deal(seed) {
    const char* names[] = {"One", "Two", "Three", "Four"};
    for (int i = 0; i < 4; ++i) {
      game.addPlayer(std::make_unique<TLPlayer>(names[i], names[i], i + 1, 100, i, true));
    }
    game.setRandom(deal);
    game.startGame();
    if (!game.isPlaying) return;
    std::vector<std::vector<int>> hands;
    for (std::size_t i = 0; i < 4; ++i) hands.push_back(game.seat(i)->hand);
    shadow = std::make_unique<PlayoutMatch>(game.publicView(*game.seat(0)), hands);
  }

  void restartFromView() {
    std::vector<std::vector<int>> hands;
    for (std::size_t i = 0; i < 4; ++i) hands.push_back(game.seat(i)->hand);
    const auto points = shadow->points();
    shadow = std::make_unique<PlayoutMatch>(game.publicView(*game.waitForPlayer), hands);
    EXPECT_EQ(shadow->points(), points);
  }

  int seatOf(const TLPlayer* player) const {
    for (int i = 0; i < 4; ++i) {
      if (game.seat(static_cast<std::size_t>(i)) == player) return i;
    }
    return -1;
  }

  // The default bot's move two times in three; otherwise any play the hand holds, whether the
  // match takes it or not, or a pass, so refusals, bombs and forced plays all come up.
  BotMove pickMove(Random& random) const {
    const TLPlayer& mover = *game.waitForPlayer;
    if (random.range(0, 3) != 0) {
      return decideDefaultMove({.hand = mover.hand,
                                .table = game.currentCard,
                                .firstBlood = game.firstBlood,
                                .isLastFirstBlood = game.isLastFirstBlood,
                                .minCard = game.minCard},
                               random)
          .move;
    }
    const std::vector<std::vector<int>> plays = legalPlays(mover.hand);
    const int pick = random.range(0, static_cast<int>(plays.size()) + 1);
    return pick == static_cast<int>(plays.size()) ? BotMove{} : BotMove{plays[pick]};
  }

  void expectSameState(const std::string& where) const {
    SCOPED_TRACE(where);
    if (!game.isPlaying) {
      ASSERT_TRUE(shadow->over());
      EXPECT_EQ(game.seat(static_cast<std::size_t>(shadow->winner()))->rank, 1);
    } else {
      ASSERT_FALSE(shadow->over());
      EXPECT_EQ(shadow->toMove(), seatOf(game.waitForPlayer));
      EXPECT_EQ(shadow->table(), game.currentCard);
    }
    for (int i = 0; i < 4; ++i) {
      const TLPlayer& seat = *game.seat(static_cast<std::size_t>(i));
      EXPECT_EQ(shadow->hand(i), seat.hand) << seat.name;
      EXPECT_EQ(shadow->points()[static_cast<std::size_t>(i)], seat.point) << seat.name;
      if (game.isPlaying) {
        EXPECT_EQ(shadow->passed(i), seat.isBanneds) << seat.name;
      }
    }
  }
};

TEST(PlayoutMatch, FollowsTheMatchRecordMoveForMove) {
  int settled = 0, withCaughtSeats = 0, withPigKills = 0;
  for (std::uint64_t seed = 1; seed <= 400; ++seed) {
    ShadowedMatch match(seed);
    if (!match.shadow) continue;
    Random random(seed * 7919);
    int killsPaid = 0;
    for (int step = 0; step < 3000 && match.game.isPlaying; ++step) {
      const TLPlayer& mover = *match.game.waitForPlayer;
      const BotMove move = match.pickMove(random);
      const bool acceptedHere = move.isPass() || match.game.acceptsPlay(mover, move.cards);
      const std::size_t movesBefore = match.game.moveHistory().size();
      const auto pointsBefore = match.shadow->points();

      const std::vector<std::uint8_t> bytes = move.bytes();
      {
        logging::Capture refusals;  // a refused first play is an error line
        match.game.logicMakeMove(mover.name, bytes, move.isPass(), false);
      }
      const bool moved = match.game.moveHistory().size() != movesBefore;
      ASSERT_EQ(match.shadow->apply(move), moved) << "seed " << seed << " step " << step;
      if (!move.isPass()) {
        EXPECT_EQ(acceptedHere, moved) << "seed " << seed << " " << TLUtils::showCard(move.cards);
      }
      if (match.game.isPlaying && match.shadow->points() != pointsBefore) ++killsPaid;
      match.expectSameState("seed " + std::to_string(seed) + " step " + std::to_string(step));
      if (testing::Test::HasFailure()) return;
      // From time to time the shadow starts afresh from the view of the seat to move, as a
      // search does: a match picked up in the middle must go on the same way.
      if (match.game.isPlaying && random.range(0, 4) == 0) match.restartFromView();
    }
    ASSERT_FALSE(match.game.isPlaying) << "seed " << seed << " did not end";
    ++settled;
    for (std::size_t i = 0; i < 4; ++i) withCaughtSeats += match.game.seat(i)->isDead ? 1 : 0;
    withPigKills += killsPaid > 0 ? 1 : 0;
  }
  // The comparison only means something if the rarer endings came up.
  EXPECT_GT(settled, 300);
  EXPECT_GT(withCaughtSeats, 0);
  EXPECT_GT(withPigKills, 10);
}

}  // namespace

namespace {

TEST(PlayoutMatch, PlaysTheSeatByThePolicyOnlyOnceAsked) {
  // "Four" led 8♦; "One" holds its 9s as a pair, which the default bot's rule keeps and passes.
  PublicView view;
  view.seat = 0;
  view.toMove = 0;
  view.table = hand("8♦");
  view.lastStander = 3;
  const std::vector<std::vector<int>> hands = {
      hand("5♣ 9♠ 9♥ K♦ K♣"), hand("3♠ 4♠ 6♠"), hand("3♣ 4♣ 6♣"), hand("10♦ A♠")};
  const char* names[] = {"One", "Two", "Three", "Four"};
  for (std::size_t i = 0; i < 4; ++i)
    view.seats.push_back({names[i], static_cast<int>(hands[i].size())});
  view.hand = hands[0];
  PlayoutMatch match(view, hands);
  Random random(1);
  EXPECT_TRUE(match.nextMove(random, 0).isPass());
  match.playByPolicy(0);
  EXPECT_EQ(match.nextMove(random, 0).cards, hand("9♠"));
}

}  // namespace
