#include "base/random.h"

Random::Random() : Random(std::random_device{}() ^ (std::uint64_t{std::random_device{}()} << 32)) {}

Random::Random(std::uint64_t seed) { this->seed(seed); }

void Random::seed(std::uint64_t seed) {
  seed_ = seed;
  engine_.seed(seed);
}

std::uint64_t Random::next64() { return engine_(); }

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps the draw exactly uniform: values in the short top bucket are redrawn.
  const std::uint64_t excess = (UINT64_MAX % span + 1) % span;  // 2^64 mod span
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
