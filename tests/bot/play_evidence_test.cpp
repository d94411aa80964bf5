#include "bot/play_evidence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "base/log.h"
#include "base/random.h"
#include "bot/default_bot.h"
#include "bot/default_decision.h"
#include "bot/hand_sampler.h"
#include "bot/hidden_hands.h"
#include "rules/card_id.h"
#include "rules/tl_game.h"
#include "support/match_fixture.h"

namespace {

struct OddsCase {
  const char* name;
  const char* hand;
  const char* table;
  const char* move;  // "" for a pass
  double chance;
};

void PrintTo(const OddsCase& odds, std::ostream* out) { *out << odds.name; }

class DefaultOddsCases : public testing::TestWithParam<OddsCase> {};

TEST_P(DefaultOddsCases, GiveEachMoveTheDefaultBotsChanceOfMakingIt) {
  const OddsCase& tried = GetParam();
  const CardList held = hand(tried.hand);
  const CardList table = hand(tried.table);
  const DefaultOdds odds = defaultMoveOdds({.hand = held, .table = table});
  EXPECT_DOUBLE_EQ(odds.chanceOf(hand(tried.move)), tried.chance);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultOddsCases,
    testing::Values(OddsCase{"ItsLowestLoneSingle", "4♠ 7♦ 9♣ 9♥ K♠", "5♣", "7♦", 1.0},
                    OddsCase{"NotAHigherOne", "4♠ 7♦ 9♣ 9♥ K♠", "5♣", "K♠", 0.0},
                    OddsCase{"NotAPassWhileItCanPlay", "4♠ 7♦ 9♣ 9♥ K♠", "5♣", "", 0.0},
                    OddsCase{"APassWhenOnlyAPairCouldBeat", "4♠ 9♣ 9♥", "5♣", "", 1.0},
                    OddsCase{"ItsTwoOnALowSingle", "4♠ 2♥", "5♣", "2♥", 1.0},
                    // Against a pig with ten cards or more the coin holds it back half the time.
                    OddsCase{"HeldBackAgainstAPig", "3♠ 4♦ 5♣ 6♥ 8♠ 9♦ 10♣ J♥ Q♠ 2♣", "2♠", "",
                             0.5},
                    OddsCase{"ItsTwoOverAPig", "3♠ 4♦ 5♣ 6♥ 8♠ 9♦ 10♣ J♥ Q♠ 2♥", "2♠", "2♥", 0.5},
                    OddsCase{"APassAgainstAPigWithNothingAbove", "3♠ 4♦ 5♣ 6♥ 8♠ 9♦ 10♣ J♥ Q♠ 2♣",
                             "2♥", "", 1.0}),
    [](const testing::TestParamInfo<OddsCase>& info) { return info.param.name; });

// One move of a real match, taken down before it was made.
struct Recorded {
  int seat;
  CardList table;
  bool firstPlay;
  CardList hand;
};

// Default bots play seeded matches on one record (the first under the 3 of spades rule, the
// rest led by the last winner). From the view of the seat to move, at every turn, each other
// seat's past decisions are read back with the table, the first-play rule and the hand it had.
TEST(PlayEvidence, ReadsBackEveryDecisionAsTheTableSawIt) {
  logging::setLevel(logging::Level::Off);
  TLGame game{100, 10};
  Random random(17);
  game.setRandom(random);
  game.setBot(&defaultBot());
  const char* names[] = {"One", "Two", "Three", "Four"};
  for (int i = 0; i < 4; ++i)
    game.addPlayer(std::make_unique<TLPlayer>(names[i], names[i], i + 1, 100, i, true));

  logging::Capture botErrors;  // the default bot's lowest-card fallback logs an error line
  int checked = 0;
  for (int match = 0; match < 12; ++match) {
    game.startGame();
    std::vector<Recorded> recorded;
    while (game.isPlaying) {
      TLPlayer& mover = *game.waitForPlayer;
      const PublicView view = game.publicView(mover);
      const PlayEvidence evidence(view, 1e-3);
      for (int seat = 0; seat < 4; ++seat) {
        std::vector<const Recorded*> expected;
        for (const Recorded& move : recorded) {
          if (move.seat == seat && seat != view.seat) expected.push_back(&move);
        }
        const std::vector<PastDecision>& decisions = evidence.decisionsOf(seat);
        ASSERT_EQ(decisions.size(), expected.size()) << "match " << match << " seat " << seat;
        const CardList& now = game.seat(static_cast<std::size_t>(seat))->hand;
        for (std::size_t i = 0; i < decisions.size(); ++i) {
          const PastDecision& decision = decisions[i];
          CardList held;
          std::merge(now.begin(), now.end(), decision.heldAfter.begin(), decision.heldAfter.end(),
                     std::back_inserter(held));
          ASSERT_EQ(decision.table, expected[i]->table) << "match " << match << " move " << i;
          ASSERT_EQ(decision.firstPlay, expected[i]->firstPlay);
          ASSERT_EQ(held, expected[i]->hand);
          // A default bot's real hand explains every one of its moves.
          const double chance = defaultMoveOdds({.hand = held,
                                                 .table = decision.table,
                                                 .firstBlood = decision.firstPlay,
                                                 .isLastFirstBlood = view.threeOfSpadesRule,
                                                 .minCard = view.firstPlayBound})
                                    .chanceOf(decision.move);
          ASSERT_GT(chance, 0.0) << TLUtils::showCard(held) << " on "
                                 << TLUtils::showCard(decision.table);
          ++checked;
        }
        if (seat != view.seat) {
          EXPECT_GT(evidence.logLikelihood(seat, now), std::log(1e-3));
        }
      }
      recorded.push_back({view.seat, game.currentCard, game.firstBlood, mover.hand});
      game.processForBot(&mover);
    }
  }
  logging::setLevel(logging::Level::Info);
  EXPECT_GT(checked, 1000);
}

// A later match (no 3 of spades rule): "One" led every card it no longer holds, then the 9♥,
// on which "Two", holding 4 cards, passed. The unseen cards are seven low ones, a king, an ace
// and two 2s: a default bot that passes there holds no 2 and no king or ace alone.
PublicView afterAPassOnASingle() {
  PublicView view;
  view.seat = 0;
  view.hand = hand("9♠ 10♣ J♦");
  view.seats = {{"One", 3}, {"Two", 4}, {"Three", 4}, {"Four", 3}};
  const CardList unseen = hand("3♦ 3♥ 4♣ 5♦ 6♠ 7♣ 8♦ K♠ A♦ 2♠ 2♦");
  const int single = hand("9♥").front();
  for (int card = 0; card < 52; ++card) {
    const auto in = [card](const CardList& list) {
      return std::find(list.begin(), list.end(), card) != list.end();
    };
    if (!in(view.hand) && !in(unseen) && card != single) view.history.push_back({0, {card}});
  }
  view.history.push_back({0, {single}});
  view.history.push_back({1, {}});
  view.table = {single};
  view.toMove = 2;
  view.lastStander = 0;
  return view;
}

bool holdsATwo(const CardList& held) { return std::any_of(held.begin(), held.end(), cards::isPig); }

TEST(HandSampler, AfterAPassOnASingleGuessesRarelyGiveThatSeatATwo) {
  const PublicView view = afterAPassOnASingle();
  const CardList unseen = unseenCards(view);
  ASSERT_EQ(unseen.size(), 11u);
  constexpr int kGuesses = 400;

  Random uniformRandom(3);
  int uniformTwos = 0;
  for (int guess = 0; guess < kGuesses; ++guess) {
    uniformTwos += holdsATwo((*guessHands(view, unseen, uniformRandom))[1]) ? 1 : 0;
  }

  Random random(3);
  HandSampler sampler(view, random, {.offModelChance = 0.05});
  ASSERT_TRUE(sampler.valid());
  int weightedTwos = 0;
  for (int guess = 0; guess < kGuesses; ++guess) {
    const HandSampler::Hands& hands = sampler.next();
    ASSERT_EQ(hands[0], view.hand);
    CardList dealt;
    for (int seat : {1, 2, 3}) {
      const CardList& cards = hands[static_cast<std::size_t>(seat)];
      ASSERT_EQ(static_cast<int>(cards.size()),
                view.seats[static_cast<std::size_t>(seat)].cardCount);
      ASSERT_TRUE(std::is_sorted(cards.begin(), cards.end()));
      dealt.insert(dealt.end(), cards.begin(), cards.end());
    }
    std::sort(dealt.begin(), dealt.end());
    ASSERT_EQ(dealt, unseen);
    weightedTwos += holdsATwo(hands[1]) ? 1 : 0;
  }
  // Four cards of eleven with two 2s among them: most uniform deals give "Two" a 2 (62%),
  // against about 20% of deals weighed by the pass when an off-model move keeps a 5% chance.
  EXPECT_GT(uniformTwos, kGuesses / 2);
  EXPECT_LT(weightedTwos, uniformTwos / 2) << uniformTwos;
}

// "Two" led six hearts from the ace down, each time passed by everybody: the default bot leads
// its lowest card, so no guess at its hand explains those leads, while "Three" and "Four" pass
// as a default bot does with low cards.
PublicView sixHeartLeads() {
  PublicView view;
  view.seat = 0;
  view.hand = hand("3♠ 3♣ 4♠ 4♣ 5♠ 5♣ 6♠ 6♣ 7♠ 7♣ 8♠ 8♣ 9♠");
  view.seats = {{"One", 13}, {"Two", 7}, {"Three", 13}, {"Four", 13}};
  for (const char* lead : {"A♥", "K♥", "Q♥", "J♥", "10♥", "9♥"}) {
    view.history.push_back({1, hand(lead)});
    for (int seat : {2, 3, 0}) view.history.push_back({seat, {}});
  }
  view.toMove = 1;
  view.lastStander = 1;
  return view;
}

// A count told to stop past a limit is the whole count while it stays within the limit, and
// stops at the first decision past it otherwise.
TEST(PlayEvidence, FitCutPastItsLimitAgreesWithTheWholeFit) {
  const PublicView view = sixHeartLeads();
  const PlayEvidence evidence(view, 0.1);
  for (const char* held : {"10♦ J♠ Q♣ K♦ A♠ 2♣ 2♦", "3♦ 4♦ 5♦ 6♦ 7♦ 8♦ 9♦"}) {
    const DecisionFit whole = evidence.fit(1, hand(held));
    ASSERT_FALSE(whole.cut);
    ASSERT_GT(whole.offModel, 1) << held;
    for (int limit = 0; limit <= whole.offModel + 1; ++limit) {
      const DecisionFit fit = evidence.fit(1, hand(held), limit);
      if (whole.offModel <= limit) {
        EXPECT_FALSE(fit.cut) << held << " limit " << limit;
        EXPECT_EQ(fit.offModel, whole.offModel);
        EXPECT_EQ(fit.heldBack, whole.heldBack);
      } else {
        EXPECT_TRUE(fit.cut) << held << " limit " << limit;
        EXPECT_EQ(fit.offModel, limit + 1);
      }
    }
  }
}

// Views of seeded all-default matches, one at every turn: a table of histories of every length.
std::vector<PublicView> viewsOfDefaultMatches(int matches) {
  TLGame game{100, 10};
  Random random(29);
  game.setRandom(random);
  game.setBot(&defaultBot());
  const char* names[] = {"One", "Two", "Three", "Four"};
  for (int i = 0; i < 4; ++i)
    game.addPlayer(std::make_unique<TLPlayer>(names[i], names[i], i + 1, 100, i, true));
  std::vector<PublicView> views;
  for (int match = 0; match < matches; ++match) {
    game.startGame();
    while (game.isPlaying) {
      views.push_back(game.publicView(*game.waitForPlayer));
      game.processForBot(game.waitForPlayer);
    }
  }
  return views;
}

// The guesses' chain takes a hand's count up where an earlier one stopped past a lower limit:
// at every limit of a rising ladder, the count carried on gives what a fresh count gives, and
// at the top the whole fit, over guessed hands on the histories of real matches.
TEST(PlayEvidence, FitTakenUpWhereItStoppedAgreesWithAFreshOne) {
  logging::setLevel(logging::Level::Off);
  logging::Capture botErrors;  // the default bot's lowest-card fallback logs an error line
  std::vector<PublicView> views = viewsOfDefaultMatches(4);
  views.push_back(sixHeartLeads());
  views.push_back(afterAPassOnASingle());
  Random random(31);
  int checked = 0;
  for (const PublicView& view : views) {
    const PlayEvidence evidence(view, 0.1);
    for (int guess = 0; guess < 3; ++guess) {
      const auto hands = guessHands(view, unseenCards(view), random);
      ASSERT_TRUE(hands);
      for (int seat = 0; seat < 4; ++seat) {
        if (!evidence.informs(seat)) continue;
        const CardList& held = (*hands)[static_cast<std::size_t>(seat)];
        const DecisionFit whole = evidence.fit(seat, held);
        FitProgress progress;
        CardList buffer;
        for (int limit = 0; limit <= whole.offModel; ++limit) {
          const DecisionFit fresh = evidence.fit(seat, held, limit);
          for (int again = 0; again < 2; ++again) {
            const DecisionFit carried = evidence.fit(seat, held, limit, progress, buffer);
            ASSERT_EQ(carried.cut, fresh.cut) << "limit " << limit;
            ASSERT_EQ(carried.offModel, fresh.offModel) << "limit " << limit;
            if (!fresh.cut) {
              ASSERT_EQ(carried.heldBack, fresh.heldBack);
            }
          }
        }
        ASSERT_TRUE(progress.whole);
        EXPECT_EQ(progress.fit.offModel, whole.offModel);
        EXPECT_EQ(progress.fit.heldBack, whole.heldBack);
        ++checked;
      }
    }
  }
  logging::setLevel(logging::Level::Info);
  EXPECT_GT(checked, 300);
}

// What the chain learns of each seat: "Two"'s leads stay off the rule whatever it holds, while
// hands that explain every pass of "Three" and "Four" are easy to meet, which sharpens their
// guesses to the floor.
TEST(HandSampler, LearnsWhichSeatsPlayLikeTheDefaultBot) {
  const PublicView view = sixHeartLeads();
  Random random(5);
  HandSampler sampler(view, random, {});
  ASSERT_TRUE(sampler.valid());
  for (int guess = 0; guess < 100; ++guess) sampler.next();
  const HandSamplerOptions options;
  // At least five of its six leads are off the rule (only the last can be its lowest card):
  // the most the guesses allow for.
  EXPECT_DOUBLE_EQ(sampler.offModelChance(1), options.ceilingChance);
  for (int seat : {2, 3}) {
    EXPECT_DOUBLE_EQ(sampler.offModelChance(seat), options.floorChance) << seat;
  }

  HandSamplerOptions fixed;
  fixed.learnOffModel = false;
  HandSampler unlearned(view, random, fixed);
  for (int guess = 0; guess < 100; ++guess) unlearned.next();
  for (int seat : {1, 2, 3}) EXPECT_EQ(unlearned.offModelChance(seat), options.offModelChance);
}

}  // namespace
