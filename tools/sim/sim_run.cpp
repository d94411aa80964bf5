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

struct BlockResult {
  SimTotals totals;
  std::optional<FoundViolation> violation;
};

std::int64_t blockCount(std::int64_t matches) { return (matches + kBlockSize - 1) / kBlockSize; }

BlockResult playBlock(std::uint64_t seed, std::int64_t block, std::int64_t matches) {
  BlockResult result;
  SimTable table(blockSeed(seed, block));
  const std::int64_t first = block * kBlockSize + 1;
  const std::int64_t last = std::min(matches, first + kBlockSize - 1);
  for (std::int64_t match = first; match <= last; ++match) {
    const MatchOutcome outcome = table.playMatch();
    if (outcome.violation) {
      result.violation = FoundViolation{match, *outcome.violation};
      break;
    }
    result.totals.add(outcome, match);
  }
  return result;
}

}  // namespace

std::uint64_t blockSeed(std::uint64_t seed, std::int64_t block) {
  return mix(mix(seed) ^ static_cast<std::uint64_t>(block));
}

void SimTotals::add(const MatchOutcome& outcome, std::int64_t match) {
  ++matches;
  moves += outcome.moves;
  for (int i = 0; i < kSeatCount; ++i) {
    wins[i] += outcome.won[i] ? 1 : 0;
    points[i] += outcome.points[i];
    if (outcome.instantKinds[i] != TLWhiteWinType::NONE) ++instantWins[outcome.instantKinds[i]];
  }
  instantWinMatches += outcome.instantWin ? 1 : 0;
  pigKills += outcome.pigKills;
  pigKillPoints += outcome.pigKillPoints;
  caught += outcome.caught;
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
  // Blocks merge in match order, so a tie keeps the earlier match.
  if (other.longestMatchMoves > longestMatchMoves) {
    longestMatchMoves = other.longestMatchMoves;
    longestMatch = other.longestMatch;
  }
}

SimResult runSimulation(const SimOptions& options) {
  SimResult result;
  result.options = options;
  const std::int64_t blocks = blockCount(std::max<std::int64_t>(options.matches, 0));
  std::vector<BlockResult> results(static_cast<std::size_t>(blocks));

  // Blocks are handed out in order; once a block has found a violation no later block is
  // started, while earlier ones finish, so the first violation in match order is the one kept.
  std::atomic<std::int64_t> nextBlock{0};
  std::atomic<std::int64_t> firstBadBlock{std::numeric_limits<std::int64_t>::max()};
  auto work = [&] {
    for (;;) {
      const std::int64_t block = nextBlock.fetch_add(1);
      if (block >= blocks || block > firstBadBlock.load()) return;
      BlockResult& slot = results[static_cast<std::size_t>(block)];
      slot = playBlock(options.seed, block, options.matches);
      if (slot.violation) {
        std::int64_t seen = firstBadBlock.load();
        while (block < seen && !firstBadBlock.compare_exchange_weak(seen, block)) {
        }
      }
    }
  };

  const auto start = std::chrono::steady_clock::now();
  const int threads = static_cast<int>(
      std::clamp<std::int64_t>(options.threads, 1, std::max<std::int64_t>(blocks, 1)));
  std::vector<std::thread> workers;
  for (int i = 1; i < threads; ++i) workers.emplace_back(work);
  work();
  for (std::thread& worker : workers) worker.join();
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  for (const BlockResult& block : results) {
    result.totals.merge(block.totals);
    if (block.violation) {
      result.violation = block.violation;
      break;
    }
  }
  return result;
}

std::optional<MatchOutcome> replayMatch(std::uint64_t seed, std::int64_t match,
                                        logging::Level level) {
  if (match < 1) return std::nullopt;
  const std::int64_t block = (match - 1) / kBlockSize;
  SimTable table(blockSeed(seed, block));
  const logging::Level before = logging::level();
  logging::setLevel(logging::Level::Off);
  for (std::int64_t earlier = block * kBlockSize + 1; earlier < match; ++earlier) {
    table.playMatch();
  }
  logging::setLevel(level);
  MatchOutcome outcome = table.playMatch();
  logging::setLevel(before);
  return outcome;
}

}  // namespace sim
