#pragma once

#include <cstdint>
#include <random>
#include <string>

// Where a source stands in its stream: its seed and the generator's whole state, in the
// standard library's text form. A source restored from it draws exactly what the original
// would have drawn next.
struct RandomState {
  std::uint64_t seed = 0;
  std::string engine;
  bool operator==(const RandomState&) const = default;
};

// One step of splitmix64: spreads neighbouring inputs over the whole 64-bit range. The bots
// derive their seeds and keys with it, so a seeded decision depends on it never changing.
constexpr std::uint64_t splitMix64(std::uint64_t value) {
  value += 0x9E3779B97F4A7C15ULL;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
  return value ^ (value >> 31);
}

// The one source of chance for the shuffle, the deal and the bot.
// Draws go through the two virtual `range` members only, so a test can derive from this
// class and script every draw; the algorithms below are our own so that a seed replays the
// same match with any standard library.
class Random {
 public:
  Random();  // seeded from the operating system
  explicit Random(std::uint64_t seed);
  virtual ~Random() = default;

  // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  virtual int range(int minInclusive, int maxExclusive);
  // A uniform float in [min, max], both ends included.
  virtual float range(float min, float max);

  void seed(std::uint64_t seed);
  std::uint64_t seedValue() const { return seed_; }

  RandomState state() const;
  // False, changing nothing, when the state's text is not a generator's state.
  bool restore(const RandomState& state);

  // The process-wide default, seeded from the operating system on first use.
  static Random& shared();

 private:
  std::uint64_t next64();

  std::mt19937_64 engine_;
  std::uint64_t seed_ = 0;
};
