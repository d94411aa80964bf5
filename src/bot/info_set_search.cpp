#include "bot/info_set_search.h"

#include <cmath>
#include <limits>

#include "base/random.h"
#include "bot/legal_plays.h"
#include "bot/playout.h"

namespace {

// No real match comes near this; a playout that does is cut short and scored as it stands.
constexpr int kMaxMoves = 500;

// Folds one move of `seat` into the key of the replies seen so far.
std::uint64_t withMove(std::uint64_t key, int seat, cards::Mask move) {
  key = splitMix64(key ^ (static_cast<std::uint64_t>(seat) + 1) * 0x100);
  for (; move != 0; move &= move - 1) {
    key = splitMix64(key ^ static_cast<std::uint64_t>(cards::lowestOf(move) + 1));
  }
  return key;
}

// What decides the seat's choice at its turn: its hand, the table and who played it, who has
// passed, and how many cards each seat holds.
std::uint64_t positionKey(const PlayoutMatch& match, int seat, int tableOwner) {
  const std::uint64_t mine = match.handMask(seat);
  const std::uint64_t table = cards::maskOf(match.table());
  std::uint64_t seats = static_cast<std::uint64_t>(tableOwner + 1);
  for (int other = 0; other < match.seatCount(); ++other) {
    seats = seats * 32 + static_cast<std::uint64_t>(match.cardCount(other));
    seats = seats * 2 + (match.passed(other) ? 1 : 0);
  }
  return splitMix64(splitMix64(splitMix64(mine) ^ table) ^ seats);
}

}  // namespace

InfoSetTree::InfoSetTree(const PublicView& view, std::vector<BotMove> rootMoves,
                         const Settings& settings)
    : view_(view),
      settings_(settings),
      rollout_{.seat = view.seat,
               .pointWeight = settings.pointWeight,
               .endgameCards = settings.endgameCards,
               .endgameNodes = settings.endgameNodes},
      endgame_(view.seat, settings.pointWeight) {
  Node root;
  for (BotMove& move : rootMoves) {
    const cards::Mask play = cards::maskOf(move.cards);
    root.edges.emplace_back(std::move(move), play);
  }
  nodes_.push_back(std::move(root));
}

double InfoSetTree::mean(std::size_t rootMove) const {
  const Edge& edge = nodes_.front().edges[rootMove];
  return edge.visits > 0 ? edge.total / edge.visits : 0.0;
}

double InfoSetTree::value(const PlayoutMatch& match) const {
  const auto seat = static_cast<std::size_t>(view_.seat);
  return (match.winner() == view_.seat ? 1.0 : 0.0) + settings_.pointWeight * match.points()[seat];
}

std::size_t InfoSetTree::select(const Node& node) const {
  const double logVisits = std::log(static_cast<double>(std::max(1, node.visits)));
  std::size_t best = 0;
  double bestScore = -std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < node.edges.size(); ++i) {
    const Edge& edge = node.edges[i];
    if (edge.visits == 0) return i;
    const double score = edge.total / edge.visits +
                         settings_.exploration * std::sqrt(logVisits / edge.visits);
    if (score > bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best;
}

// A node at the seat's turn in `match`: its plays the match takes and a pass where allowed,
// or only the play that empties its hand when there is one (nothing does better).
int InfoSetTree::addNode(const PlayoutMatch& match) {
  const cards::Mask hand = match.handMask(view_.seat);
  Node node;
  listLegalPlays(hand, plays_);
  for (const cards::Mask play : plays_) {
    if (!match.acceptsPlay(play)) continue;
    if (play == hand) {
      node.edges.clear();
      node.edges.emplace_back(BotMove{cards::listOf(play)}, play);
      break;
    }
    node.edges.emplace_back(BotMove{cards::listOf(play)}, play);
  }
  if (match.mayPass() && !(node.edges.size() == 1 && node.edges.front().play == hand)) {
    node.edges.emplace_back(BotMove{}, 0);
  }
  nodes_.push_back(std::move(node));
  return static_cast<int>(nodes_.size()) - 1;
}

int InfoSetTree::iterate(const std::vector<std::vector<int>>& hands, std::uint64_t seed) {
  PlayoutMatch match(view_, hands);
  if (settings_.ownPolicy) match.playByPolicy(view_.seat, settings_.planPolicy);
  for (int other = 0; other < match.seatCount(); ++other) {
    if (((settings_.policySeats >> other) & 1U) != 0) match.playByPolicy(other);
  }
  Random random(seed);
  const int seat = view_.seat;
  int cost = 0;
  // The walk, as (node, edge) pairs; nodes_ may grow under it, so indices only.
  std::vector<std::pair<int, std::size_t>>& walk = walk_;
  walk.clear();
  int node = 0;
  for (;;) {
    const std::size_t edge = select(nodes_[static_cast<std::size_t>(node)]);
    walk.emplace_back(node, edge);
    Edge& taken = nodes_[static_cast<std::size_t>(node)].edges[edge];
    const bool firstVisit = taken.visits == 0;
    if (!match.applyPlay(taken.play)) break;  // cannot happen: the node listed only moves it takes
    std::uint64_t key = 0;
    int tableOwner = seat;
    for (int moves = 0; moves < kMaxMoves && !match.over() && match.toMove() != seat; ++moves) {
      const int mover = match.toMove();
      const cards::Mask reply = match.nextPlay(random, seat);
      if (!match.applyPlay(reply)) break;
      key = withMove(key, mover, reply);
      if (reply != 0) tableOwner = mover;
    }
    if (match.over() || match.toMove() != seat || firstVisit) break;
    // The replies pick the child; a reply never seen below this edge adds its node.
    int child = -1;
    if (settings_.sharedNodes) {
      key = positionKey(match, seat, match.table().empty() ? -1 : tableOwner);
      if (const auto found = shared_.find(key); found != shared_.end()) child = found->second;
    } else {
      for (const auto& [replies, index] :
           nodes_[static_cast<std::size_t>(node)].edges[edge].children) {
        if (replies == key) child = index;
      }
    }
    if (child < 0) {
      child = addNode(match);
      if (settings_.sharedNodes) {
        shared_.emplace(key, child);
      } else {
        nodes_[static_cast<std::size_t>(node)].edges[edge].children.emplace_back(key, child);
      }
      node = child;
      // A new node: one edge of it is tried in this iteration, then the rollout.
      const std::size_t first = select(nodes_[static_cast<std::size_t>(node)]);
      walk.emplace_back(node, first);
      if (!match.applyPlay(nodes_[static_cast<std::size_t>(node)].edges[first].play)) break;
      break;
    }
    node = child;
  }
  double result = 0;
  if (match.over()) {
    result = value(match);
  } else {
    const RolloutResult rollout = rollOut(match, random, seed, rollout_, endgame_);
    result = rollout.value;
    cost += rollout.endgameMoves;
  }
  for (const auto& [index, edge] : walk) {
    Node& at = nodes_[static_cast<std::size_t>(index)];
    ++at.visits;
    at.edges[edge].total += result;
    ++at.edges[edge].visits;
  }
  return cost;
}
