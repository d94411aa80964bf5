#include "base/random.h"

#include <array>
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

Random::Random() : Random(std::random_device{}() ^ (std::uint64_t{std::random_device{}()} << 32)) {}

Random::Random(std::uint64_t seed) { this->seed(seed); }

void Random::seed(std::uint64_t seed) {
  seed_ = seed;
  engine_.seed(seed);
}

RandomState Random::state() const {
  std::ostringstream text;
  text << engine_;
  return {seed_, text.str()};
}

bool Random::restore(const RandomState& state) {
  std::istringstream text(state.engine);
  std::mt19937_64 engine;
  text >> engine;
  if (text.fail()) return false;
  // Nothing may follow the state: a longer text is not one that state() wrote.
  text >> std::ws;
  if (!text.eof()) return false;
  engine_ = engine;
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
