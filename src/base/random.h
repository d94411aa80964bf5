#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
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

// The standard 64-bit Mersenne Twister (std::mt19937_64), bit for bit, worked out lazily: a seed
// sets one word, and each draw works out only the words it reads. A source seeded for a handful
// of draws (a bot's playout) then costs about 160 steps, not the 624 of seeding and twisting
// a whole block first. Its draws and its state's text are the standard engine's.
class TwisterEngine {
 public:
  explicit TwisterEngine(std::uint64_t value = 5489u) { seed(value); }
  void seed(std::uint64_t value) {
    words_[0] = value;
    seeded_ = 1;
    at_ = 0;
    twisted_ = 0;
  }
  std::uint64_t operator()();
  // The standard engine's text: its words as they stand with the block in use twisted whole,
  // then the place in that block.
  void write(std::ostream& out) const;
  // The engine from write()'s text (the standard engine's); false, changing nothing, if not one.
  bool read(std::istream& in);

 private:
  static constexpr int kWords = 312;
  static constexpr int kHalf = 156;
  void seedTo(int words);
  void twist(int at);

  std::array<std::uint64_t, kWords> words_;
  int seeded_ = 1;   // words_ from here on are still to be worked out from the seed
  int twisted_ = 0;  // words_ below this are twisted for the block in use
  int at_ = 0;       // the block's words drawn so far
};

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

  TwisterEngine engine_;
  std::uint64_t seed_ = 0;
};
