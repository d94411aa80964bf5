#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bot/bot_move.h"
#include "bot/endgame_search.h"
#include "bot/playout.h"
#include "rules/public_view.h"

// A tree of the seat's own decisions over what it knows, grown one guessed deal at a time.
//
// A node is a position as the seat will see it at its turn: its own hand and every move made
// since the view. Its edges are the seat's moves there, and below an edge the node it reaches
// is picked by the other seats' replies, which on each iteration's deal are their modelled
// choice (the default bot's rule, with its coin against a pig). So a later decision of the
// seat is valued from the moves it will have seen, never from the deal's hidden cards: the
// same node gathers every deal that leads to it, and each of its edges is valued across them.
// Since a node fixes the seat's hand and the table, its moves are the same on every deal that
// reaches it, so each edge's visits are also its chances to be picked (no availability counts).
//
// Each iteration walks down from the root by UCB1 (an edge never tried goes first, in the
// order they were listed), adds at most one node, and plays the match out from there: the
// default rule for every seat, the seat going out whenever it can, and with few cards left
// the seat's own line on that deal searched exactly (bot/endgame_search.h), if asked for. The
// result, 1 for first place plus `pointWeight` a point, is added to every edge of the walk.
//
//   InfoSetTree tree(view, rootMoves, settings);
//   for (...) cost += tree.iterate(sampler.next(), seed);
//   pick(tree.visits(i), tree.mean(i));
class InfoSetTree {
 public:
  struct Settings {
    double exploration = 0.7;  // UCB1's weight of the uncertainty
    double pointWeight = 0.01;
    int endgameCards = 0;  // 0: the rollouts play the rule to the end
    int endgameNodes = 300;
    bool ownPolicy = false;  // the seat's own moves in rollouts: bot/own_policy.h, not the rule
    bool planPolicy = false;  // ... by its plan of the whole hand (OwnSituation::plan)
    std::uint32_t policySeats = 0;  // bit s: other seat s plays the policy too, replies included
    // A node is what decides the seat's choice there, not every move since the view: its hand,
    // the table and who played it, who has passed, and every seat's count. Positions reached
    // by other replies then share their statistics.
    bool sharedNodes = false;
  };

  // `rootMoves` are the seat's candidate moves in the view, each one the match takes.
  InfoSetTree(const PublicView& view, std::vector<BotMove> rootMoves, const Settings& settings);

  // One iteration on `hands` (every seat's cards in seat order), its coins drawn from `seed`.
  // Returns the moves the endgame search made in it (0 without one), which is what a playout
  // costs beyond its own length.
  int iterate(const std::vector<std::vector<int>>& hands, std::uint64_t seed);

  int visits(std::size_t rootMove) const { return nodes_.front().edges[rootMove].visits; }
  double mean(std::size_t rootMove) const;
  int nodeCount() const { return static_cast<int>(nodes_.size()); }

 private:
  struct Edge {
    Edge(BotMove played, cards::Mask asMask) : move(std::move(played)), play(asMask) {}
    BotMove move;
    cards::Mask play = 0;  // `move` as a mask, 0 for a pass
    double total = 0;
    int visits = 0;
    // The node each reply of the other seats leads to, by the replies' key.
    std::vector<std::pair<std::uint64_t, int>> children;
  };
  struct Node {
    std::vector<Edge> edges;
    int visits = 0;
  };

  std::size_t select(const Node& node) const;
  int addNode(const PlayoutMatch& match);
  double value(const PlayoutMatch& match) const;

  const PublicView& view_;
  Settings settings_;
  RolloutSettings rollout_;
  EndgameSearch endgame_;
  std::vector<Node> nodes_;
  // With sharedNodes: the node of each position, by its key.
  std::unordered_map<std::uint64_t, int> shared_;
  // Buffers an iteration reuses: its walk, and the plays of a node it adds.
  std::vector<std::pair<int, std::size_t>> walk_;
  std::vector<cards::Mask> plays_;
};
