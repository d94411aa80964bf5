#include "bot/info_set_search.h"

#include <gtest/gtest.h>

#include "bot/legal_plays.h"
#include "base/random.h"
#include "bot/playout.h"
#include "rules/tl_utils.h"
#include "support/cards.h"

namespace {

// A later match's round that "One" leads, every hand known to the test (the tree is handed
// these hands as each iteration's deal).
struct KnownDeal {
  PublicView view;
  std::vector<std::vector<int>> hands;
  std::vector<BotMove> moves;  // "One"'s plays
};

KnownDeal leadFor(const std::vector<std::string>& hands) {
  KnownDeal deal;
  deal.view.seat = 0;
  deal.view.toMove = 0;
  deal.view.lastStander = 0;
  const char* names[] = {"One", "Two", "Three", "Four"};
  for (std::size_t i = 0; i < hands.size(); ++i) {
    deal.hands.push_back(hand(hands[i]));
    deal.view.seats.push_back({names[i], static_cast<int>(deal.hands.back().size())});
  }
  deal.view.hand = deal.hands.front();
  for (std::vector<int>& play : legalPlays(deal.view.hand)) deal.moves.push_back({play});
  return deal;
}

std::size_t mostTried(const InfoSetTree& tree, std::size_t moves) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < moves; ++i) {
    if (tree.visits(i) > tree.visits(best)) best = i;
  }
  return best;
}

// With no endgame search only the tree's own later decisions can find a line the default rule
// would not play: the rollouts below the tree follow the rule. On this deal every first move
// followed by the rule's line loses, yet a line that takes first place exists. Nodes shared by
// position find it too.
TEST(InfoSetTree, LearnsTheLineItsLaterMovesMustTake) {
  const KnownDeal deal = leadFor({"3♠ 6♦ Q♠ Q♥ 2♠", "5♠", "6♥ 10♥ A♦", "Q♣ K♦ K♥"});
  for (bool shared : {false, true}) {
    InfoSetTree tree(deal.view, deal.moves,
                     {.exploration = 0.7, .endgameCards = 0, .sharedNodes = shared});
    for (std::uint64_t i = 0; i < 2000; ++i) EXPECT_EQ(tree.iterate(deal.hands, i), 0);
    const std::size_t chosen = mostTried(tree, deal.moves.size());
    EXPECT_GT(tree.mean(chosen), 0.9) << TLUtils::showCard(deal.moves[chosen].cards) << shared;
  }

  for (const BotMove& lead : deal.moves) {
    PlayoutMatch byRule(deal.view, deal.hands);
    ASSERT_TRUE(byRule.apply(lead));
    Random random(1);
    byRule.playOut(random, 200, 0);
    EXPECT_NE(byRule.winner(), 0) << "the rule wins after " << TLUtils::showCard(lead.cards);
  }
}

}  // namespace
