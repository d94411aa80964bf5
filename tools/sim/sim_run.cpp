/*
 * Plays a run of matches over several threads and adds up what they found. runSimulation lets each
 * thread claim block numbers from a shared counter; playBlock plays a claimed block on its own
 * SimTable and fills that block's slot, and the slots are merged in block order after the threads
 * have joined. All seeds come from the run's seed and the block or match number, so the split
 * between threads leaves the results unchanged. replayMatch goes through the same
 * playBlockMatches, which is why it reaches the same cards and moves as the run did.
 */
#include "sim/sim_run.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include "base/log.h"

namespace sim {
namespace {

// One step of splitmix64: spreads neighbouring inputs over the whole 64-bit range.
std::uint64_t mix(std::uint64_t value) {
  value += 0x9E3779B97F4A7C15ULL;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
  return value ^ (value >> 31);
}

// What one block yields. It is written by the one thread that plays the block and read only after
// the join, so it needs no lock.
struct BlockResult {
  SimTotals totals;
  double strongSeconds = 0;
  std::optional<FoundViolation> violation;
  std::vector<MatchLine> matches;
};

// Rounds up so that a last, partly filled block counts: 2001 matches in blocks of 1000 make 3
// blocks. A negative number of matches counts as none.
std::int64_t blockCount(const SimOptions& options) {
  const std::int64_t size = blockSize(options);
  return (std::max<std::int64_t>(options.matches, 0) + size - 1) / size;
}

// Plays the matches of `block` in order, up to match `last`, handing each outcome to `visit`
// before the next is dealt; stops early when `visit` returns false.
template <class Visit>
void playBlockMatches(const SimOptions& options, std::int64_t block, std::int64_t last,
                      Visit visit) {
  const std::uint64_t seed = blockSeed(options.seed, block);
  SimTable table(seed);
  SimTable::Carry carry;
  std::uint64_t dealSeed = 0;
  // Matches count from 1 and blocks from 0: with blocks of 40, block 2 starts at match 81.
  for (std::int64_t match = block * blockSize(options) + 1; match <= last; ++match) {
    if (options.rotate) {
      // True at matches 1, 5, 9 and so on. Both block sizes are multiples of four, so a block
      // starts on a new deal; with another size it could start in mid-deal, before any carry or
      // deal seed was taken.
      if ((match - 1) % kRotations == 0) {
        carry = table.carry();
        dealSeed = mix(seed ^ static_cast<std::uint64_t>(match));
      }
      // Puts back both the record and the shuffle before each rotation, so the four differ in who
      // sits where and not in the cards.
      table.restore(carry);
      table.reseed(dealSeed);
    }
    // Seeded by the match, not the deal, so each rotation gives the strong bots a seed of their
    // own. It rests on no earlier match, so a replay arrives at the same one.
    const StrongPlay strong{.playouts = options.playouts,
                            .seed = mix(seed ^ mix(static_cast<std::uint64_t>(match)))};
    if (!visit(match, table.playMatch(seatKinds(options, match), strong))) return;
  }
}

// The last block may be cut short: 100 matches in blocks of 40 leave matches 81 to 100 for block
// 2.
BlockResult playBlock(const SimOptions& options, std::int64_t block) {
  BlockResult result;
  const std::int64_t last = std::min(options.matches, (block + 1) * blockSize(options));
  playBlockMatches(options, block, last, [&](std::int64_t match, const MatchOutcome& outcome) {
    // Checked before anything is added, so a match that broke a rule never enters the totals.
    if (outcome.violation) {
      result.violation = FoundViolation{match, *outcome.violation};
      return false;
    }
    result.totals.add(outcome, match);
    result.strongSeconds += outcome.strongSeconds;
    if (options.keepMatches) {
      result.matches.push_back({.match = match,
                                .deal = dealOf(options, match),
                                .kinds = outcome.kinds,
                                .ranks = outcome.ranks,
                                .points = outcome.points,
                                .won = outcome.won});
    }
    return true;
  });
  return result;
}

}  // namespace

// The seed is mixed before the block number goes in. With a plain XOR, seed 1 with block 0 and
// seed 0 with block 1 would both come to mix(1) and play the same cards.
std::uint64_t blockSeed(std::uint64_t seed, std::int64_t block) {
  return mix(mix(seed) ^ static_cast<std::uint64_t>(block));
}

const char* kindName(BotKind kind) {
  switch (kind) {
    case BotKind::Strong:
      return "strong";
    case BotKind::StrongFirst:
      return "strong-1";
    case BotKind::OwnPolicy:
      return "own";
    case BotKind::StrongExact:
      return "strong-exact";
    case BotKind::PlanPolicy:
      return "plan";
    case BotKind::StrongPlan:
      return "strong-plan";
    case BotKind::StrongCount:
      return "strong-count";
    case BotKind::Default:
      break;
  }
  return "default";
}

// Compares with the words of kindName, so the two cannot disagree; a new kind has to join this
// list too, or its word is not recognised.
std::optional<BotKind> kindNamed(const std::string& name) {
  for (BotKind kind :
       {BotKind::Default, BotKind::Strong, BotKind::StrongFirst, BotKind::OwnPolicy,
        BotKind::StrongExact, BotKind::PlanPolicy, BotKind::StrongPlan, BotKind::StrongCount}) {
    if (name == kindName(kind)) return kind;
  }
  return std::nullopt;
}

// The block size decides which matches share a table and a seed, so it is part of the result:
// changing it, or replaying with other bots that lead to the other size, gives different cards.
std::int64_t blockSize(const SimOptions& options) {
  const bool anyStrong = std::any_of(options.bots.begin(), options.bots.end(),
                                     [](BotKind kind) { return kind != BotKind::Default; });
  return anyStrong ? kStrongBlockSize : kBlockSize;
}

// With rotation matches 1 to 4 are deal 1 and match 5 opens deal 2.
std::int64_t dealOf(const SimOptions& options, std::int64_t match) {
  return options.rotate ? (match - 1) / kRotations + 1 : match;
}

SeatKinds seatKinds(const SimOptions& options, std::int64_t match) {
  if (!options.rotate) return options.bots;
  const auto rotation = static_cast<std::size_t>((match - 1) % kRotations);
  SeatKinds kinds{};
  // Rotation r seats the first kind in seat r, and the others after it in order.
  for (std::size_t seat = 0; seat < kSeatCount; ++seat) {
    // In rotation 1, seat 0 gets (0 + 4 - 1) % 4 = 3, the last kind, and seat 1 gets the first.
    // Adding the seat count keeps the unsigned difference from wrapping below zero.
    kinds[seat] = options.bots[(seat + kSeatCount - rotation) % kSeatCount];
  }
  return kinds;
}

// A rank of 0 marks an instant win, which ranks nobody, so the rank sums and their count leave it
// out. The squares are widened before multiplying so that they do not overflow an int.
void KindTotals::add(bool first, int point, int rank) {
  ++seats;
  firsts += first ? 1 : 0;
  points += point;
  pointSquares += static_cast<std::int64_t>(point) * point;
  if (rank > 0) {
    ++ranked;
    ranks += rank;
    rankSquares += static_cast<std::int64_t>(rank) * rank;
  }
}

void KindTotals::merge(const KindTotals& other) {
  seats += other.seats;
  firsts += other.firsts;
  points += other.points;
  pointSquares += other.pointSquares;
  ranked += other.ranked;
  ranks += other.ranks;
  rankSquares += other.rankSquares;
}

// Instant wins are counted twice over: by winning hand for each kind, and once for the match
// however many seats won.
void SimTotals::add(const MatchOutcome& outcome, std::int64_t match) {
  ++matches;
  moves += outcome.moves;
  for (int i = 0; i < kSeatCount; ++i) {
    wins[i] += outcome.won[i] ? 1 : 0;
    points[i] += outcome.points[i];
    if (outcome.instantKinds[i] != TLWhiteWinType::NONE) ++instantWins[outcome.instantKinds[i]];
    kinds[outcome.kinds[i]].add(outcome.won[i], outcome.points[i], outcome.ranks[i]);
  }
  instantWinMatches += outcome.instantWin ? 1 : 0;
  pigKills += outcome.pigKills;
  pigKillPoints += outcome.pigKillPoints;
  caught += outcome.caught;
  strongPlayouts += outcome.strongPlayouts;
  if (outcome.moves > longestMatchMoves) {
    longestMatchMoves = outcome.moves;
    longestMatch = match;
  }
}

void SimTotals::merge(const SimTotals& other) {
  matches += other.matches;
  moves += other.moves;
  for (int i = 0; i < kSeatCount; ++i) {
    wins[i] += other.wins[i];
    points[i] += other.points[i];
  }
  instantWinMatches += other.instantWinMatches;
  for (const auto& [kind, count] : other.instantWins) instantWins[kind] += count;
  pigKills += other.pigKills;
  pigKillPoints += other.pigKillPoints;
  caught += other.caught;
  strongPlayouts += other.strongPlayouts;
  for (const auto& [kind, totals] : other.kinds) kinds[kind].merge(totals);
  // Blocks merge in match order, so a tie keeps the earlier match.
  if (other.longestMatchMoves > longestMatchMoves) {
    longestMatchMoves = other.longestMatchMoves;
    longestMatch = other.longestMatch;
  }
}

SimResult runSimulation(const SimOptions& options) {
  SimResult result;
  result.options = options;
  const std::int64_t blocks = blockCount(options);
  // Sized once before the threads start, so a reference to a slot stays valid while others are
  // being filled.
  std::vector<BlockResult> results(static_cast<std::size_t>(blocks));

  // Blocks are handed out in order; once a block has found a violation no later block is
  // started, while earlier ones finish, so the first violation in match order is the one kept.
  std::atomic<std::int64_t> nextBlock{0};
  // The largest value stands for no violation yet, so that no block number is above it.
  std::atomic<std::int64_t> firstBadBlock{std::numeric_limits<std::int64_t>::max()};
  auto work = [&] {
    for (;;) {
      const std::int64_t block = nextBlock.fetch_add(1);
      if (block >= blocks || block > firstBadBlock.load()) return;
      BlockResult& slot = results[static_cast<std::size_t>(block)];
      slot = playBlock(options, block);
      if (slot.violation) {
        std::int64_t seen = firstBadBlock.load();
        // Keeps the lowest block number. A failed exchange reloads what another thread stored, and
        // the loop ends once that is no higher: if blocks 3 and 5 both find a violation, 3 remains
        // in either order.
        while (block < seen && !firstBadBlock.compare_exchange_weak(seen, block)) {
        }
      }
    }
  };

  const auto start = std::chrono::steady_clock::now();
  // At least one thread, and no more than there are blocks to hand out.
  const int threads = static_cast<int>(
      std::clamp<std::int64_t>(options.threads, 1, std::max<std::int64_t>(blocks, 1)));
  std::vector<std::thread> workers;
  for (int i = 1; i < threads; ++i) workers.emplace_back(work);
  work();
  for (std::thread& worker : workers) worker.join();
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  // Stops at the first bad block, whose own matches before the violation still count. Later blocks
  // that were already played are dropped, as how many there are depends on timing.
  for (const BlockResult& block : results) {
    result.totals.merge(block.totals);
    result.strongSeconds += block.strongSeconds;
    result.matches.insert(result.matches.end(), block.matches.begin(), block.matches.end());
    if (block.violation) {
      result.violation = block.violation;
      break;
    }
  }
  return result;
}

// Needs the options of the run it repeats. The earlier matches of the block are played as well,
// because the record they leave and the random numbers they use shape the asked match.
std::optional<MatchOutcome> replayMatch(const SimOptions& options, std::int64_t match,
                                        logging::Level level) {
  if (match < 1) return std::nullopt;
  const logging::Level before = logging::level();
  logging::setLevel(logging::Level::Off);
  std::optional<MatchOutcome> replayed;
  // The level changes before the asked match is dealt: the visit of the match before it.
  const std::int64_t block = (match - 1) / blockSize(options);
  // The first match of a block has no earlier visit in which to raise the level, so it is raised
  // here.
  if (match == block * blockSize(options) + 1) logging::setLevel(level);
  playBlockMatches(options, block, match, [&](std::int64_t played, const MatchOutcome& outcome) {
    if (played == match) {
      replayed = outcome;
      return false;
    }
    if (played + 1 == match) logging::setLevel(level);
    return true;
  });
  // Gives the caller back the level it had set.
  logging::setLevel(before);
  return replayed;
}

}  // namespace sim
