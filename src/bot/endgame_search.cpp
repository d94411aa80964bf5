/*
 * Depth-first search over one seat's own moves, with the other seats played forward between its
 * turns. solve() resets the counters, then search() copies the match for each candidate move,
 * applies it, lets advance() run the other seats and recurses until the match is over. The cut_
 * flag is shared by the whole recursion: once set, every level unwinds and solve() returns
 * nothing, so a partial result never escapes.
 */
#include "bot/endgame_search.h"

#include <algorithm>

#include "base/random.h"
#include "bot/legal_plays.h"

namespace {

// A line longer than this is no endgame; the search gives up on it.
constexpr int kMaxMovesBetweenTurns = 64;

}  // namespace

int EndgameSearch::KeyedCoin::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  key_ = splitMix64(key_);
  return minInclusive +
         static_cast<int>(key_ % static_cast<std::uint64_t>(maxExclusive - minInclusive));
}

float EndgameSearch::KeyedCoin::range(float min, float max) {
  // The top 24 bits of the key fit a float exactly, so the fraction stays below 1.
  key_ = splitMix64(key_);
  return min + (max - min) * static_cast<float>(key_ >> 40) / static_cast<float>(1 << 24);
}

std::optional<EndgameSearch::Line> EndgameSearch::solve(const PlayoutMatch& match,
                                                        std::uint64_t coinKey, int nodeLimit) {
  coinKey_ = coinKey;
  nodeLimit_ = nodeLimit;
  nodes_ = 0;
  moves_ = 0;
  cut_ = false;
  if (match.over()) return Line{value(match), match.winner() == seat_};
  if (match.toMove() != seat_) return std::nullopt;
  const Line best = search(match);
  if (cut_) return std::nullopt;
  return best;
}

double EndgameSearch::value(const PlayoutMatch& match) const {
  return (match.winner() == seat_ ? 1.0 : 0.0) +
         pointWeight_ * match.points()[static_cast<std::size_t>(seat_)];
}

bool EndgameSearch::advance(PlayoutMatch& match) {
  for (int moves = 0; !match.over() && match.toMove() != seat_; ++moves) {
    if (moves >= kMaxMovesBetweenTurns) return false;
    int cardsLeft = 0;
    for (int seat = 0; seat < match.seatCount(); ++seat)
      cardsLeft += match.cardCount(seat);
    // Reseeding before each step makes the draw depend only on the total cards left and the seat
    // to move, not on earlier draws. With 9 cards left and seat 2 to move, the hashed number is 9
    // * 8 + 2 = 74.
    coin_.key(coinKey_ ^ splitMix64(static_cast<std::uint64_t>(cardsLeft) * 8 +
                                    static_cast<std::uint64_t>(match.toMove())));
    ++moves_;
    if (!match.step(coin_)) return false;
  }
  return true;
}

EndgameSearch::Line EndgameSearch::search(const PlayoutMatch& match) {
  // A limit of 400 lets 400 decisions through; the 401st cuts the search.
  if (++nodes_ > nodeLimit_) {
    cut_ = true;
    return {};
  }
  const std::vector<int>& hand = match.hand(seat_);
  std::vector<BotMove> moves;
  for (std::vector<int>& play : legalPlays(hand)) {
    if (match.accepts(play)) moves.push_back({std::move(play)});
  }
  // Longer plays first: the winning line, if there is one, tends to shed cards fastest.
  std::stable_sort(moves.begin(), moves.end(), [](const BotMove& a, const BotMove& b) {
    return a.cards.size() > b.cards.size();
  });
  if (match.mayPass()) moves.push_back({});

  std::optional<Line> best;
  for (const BotMove& move : moves) {
    PlayoutMatch next = match;
    ++moves_;
    // A move that is refused, or after which the other seats cannot be played through, is skipped
    // without ending the search.
    if (!next.apply(move) || !advance(next)) continue;
    const Line line = next.over() ? Line{value(next), next.winner() == seat_} : search(next);
    if (cut_) return {};
    if (!best || line.value > best->value) best = line;
    if (line.won) break;
  }
  if (!best) cut_ = true;  // no move the match takes: nothing to trust here
  return best.value_or(Line{});
}
