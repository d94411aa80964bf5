/*
 * Computes star outlines and colour shades for the drawn pieces.
 */
#include "app/gui/brush.h"

#include <cmath>

namespace shapes {

std::vector<Vec2> star(Vec2 centre, float outerRadius, float innerRadius, int points) {
  std::vector<Vec2> outline;
  outline.reserve(static_cast<std::size_t>(points) * 2);
  for (int i = 0; i < points * 2; ++i) {
    // Five points give ten vertices 36 degrees apart, outer and inner by turns; sine is subtracted
    // because y runs down.
    const float angle = 3.14159265f * (0.5f + static_cast<float>(i) / points);
    const float r = i % 2 ? innerRadius : outerRadius;
    outline.push_back({centre.x + r * std::cos(angle), centre.y - r * std::sin(angle)});
  }
  return outline;
}

Colour lighter(Colour c, float amount) {
  // A channel at 0.6 becomes 0.7 for 0.25, 0.45 for -0.25.
  const float target = amount > 0 ? 1.0f : 0.0f;
  const float t = std::fabs(amount);
  return {c.r + (target - c.r) * t, c.g + (target - c.g) * t, c.b + (target - c.b) * t, c.a};
}

}  // namespace shapes
