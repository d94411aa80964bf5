#include "base/random.h"

#include <algorithm>
#include <array>
#include <random>
#include <sstream>

namespace {
// 2^64 mod span for the spans a deal draws from (every deal draws 104 times), worked out once:
// it costs two divisions a draw otherwise.
constexpr std::array<std::uint64_t, 65> kSmallExcess = [] {
  std::array<std::uint64_t, 65> table{};
  for (std::uint64_t span = 1; span < table.size(); ++span) {
    table[span] = (UINT64_MAX % span + 1) % span;
  }
  return table;
}();
}  // namespace

void TwisterEngine::seedTo(int words) {
  for (; seeded_ < words; ++seeded_) {
    const std::uint64_t before = words_[static_cast<std::size_t>(seeded_ - 1)];
    words_[static_cast<std::size_t>(seeded_)] =
        6364136223846793005ULL * (before ^ (before >> 62)) + static_cast<std::uint64_t>(seeded_);
  }
}

// The word `at` of the next block, in place, as the standard engine twists a block: in order,
// from the word after it (not yet twisted) and the word half a block on (twisted already past
// the first half).
void TwisterEngine::twist(int at) {
  constexpr std::uint64_t kUpper = ~std::uint64_t{0} << 31;
  const auto k = static_cast<std::size_t>(at);
  const std::uint64_t y = (words_[k] & kUpper) | (words_[(k + 1) % kWords] & ~kUpper);
  words_[k] = words_[(k + kHalf) % kWords] ^ (y >> 1) ^ ((y & 1) != 0 ? 0xB5026F5AA96619E9ULL : 0);
}

std::uint64_t TwisterEngine::operator()() {
  if (at_ == kWords) at_ = twisted_ = 0;
  if (at_ >= twisted_) {
    // Twisting word at_ reads word at_ + 1 and, in the first half, word at_ + kHalf.
    seedTo(at_ < kHalf ? at_ + kHalf + 1 : std::min(kWords, at_ + 2));
    twist(at_);
    twisted_ = at_ + 1;
  }
  std::uint64_t z = words_[static_cast<std::size_t>(at_++)];
  z ^= (z >> 29) & 0x5555555555555555ULL;
  z ^= (z << 17) & 0x71D67FFFEDA60000ULL;
  z ^= (z << 37) & 0xFFF7EEE000000000ULL;
  return z ^ (z >> 43);
}

void TwisterEngine::write(std::ostream& out) const {
  TwisterEngine whole = *this;
  whole.seedTo(kWords);
  // The standard engine twists a block whole at its first draw; one not begun (just seeded) it
  // keeps as it stands, at the end of a block.
  const bool begun = whole.twisted_ > 0;
  if (begun) {
    for (; whole.twisted_ < kWords; ++whole.twisted_) whole.twist(whole.twisted_);
  }
  for (const std::uint64_t word : whole.words_) out << word << ' ';
  out << (begun ? whole.at_ : kWords);
}

bool TwisterEngine::read(std::istream& in) {
  TwisterEngine read;
  for (std::uint64_t& word : read.words_) in >> word;
  std::size_t at = 0;
  in >> at;
  if (in.fail()) return false;
  read.seeded_ = kWords;
  read.twisted_ = kWords;
  // Past the block's end the next draw twists a new one, as at its end.
  read.at_ = at >= kWords ? kWords : static_cast<int>(at);
  *this = read;
  return true;
}

Random::Random() : Random(std::random_device{}() ^ (std::uint64_t{std::random_device{}()} << 32)) {}

Random::Random(std::uint64_t seed) { this->seed(seed); }

void Random::seed(std::uint64_t seed) {
  seed_ = seed;
  engine_.seed(seed);
}

RandomState Random::state() const {
  std::ostringstream text;
  engine_.write(text);
  return {seed_, text.str()};
}

bool Random::restore(const RandomState& state) {
  // The standard engine's reading says what a state's text is; the words it read are then ours.
  std::istringstream text(state.engine);
  std::mt19937_64 standard;
  text >> standard;
  if (text.fail()) return false;
  // Nothing may follow the state: a longer text is not one that state() wrote.
  text >> std::ws;
  if (!text.eof()) return false;
  std::istringstream again(state.engine);
  if (!engine_.read(again)) return false;
  seed_ = state.seed;
  return true;
}

std::uint64_t Random::next64() { return engine_(); }

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps the draw exactly uniform: values in the short top bucket are redrawn.
  const std::uint64_t excess =
      span < kSmallExcess.size() ? kSmallExcess[span] : (UINT64_MAX % span + 1) % span;
  std::uint64_t value = next64();
  if (excess != 0) {
    const std::uint64_t threshold = 0 - excess;
    while (value >= threshold) value = next64();
  }
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(value % span));
}

float Random::range(float min, float max) {
  if (max <= min) return min;
  // 24 random bits divided by 2^24 - 1 reach both ends of the closed range.
  const auto bits = static_cast<std::uint32_t>(next64() >> 40);
  const float unit = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
  const float value = min + (max - min) * unit;
  return value > max ? max : value;
}

Random& Random::shared() {
  static Random instance;
  return instance;
}
