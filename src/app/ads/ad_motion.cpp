#include "app/ads/ad_motion.h"

#include <algorithm>
#include <cmath>

namespace {

float smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

constexpr float kFlightStagger = 0.18f;
constexpr float kFlightTime = 0.4f;
constexpr float kPi = 3.14159265f;

}  // namespace

void DealLoop::onFrame(float dt) {
  time_ += dt;
  const float t = std::fmod(time_, cycle);
  for (std::size_t i = 0; i < flights.size(); ++i) {
    Node* card = flights[i].card.get();
    if (card == nullptr) continue;
    const float start = static_cast<float>(i) * kFlightStagger;
    const float p = smooth((t - start) / kFlightTime);
    card->setActive(t >= start);
    const Vec2 at = deck + (flights[i].to - deck) * p;
    card->localPosition = {at.x, at.y, 0};
    card->localEuler.z = flights[i].turn * p;
  }
  if (Node* shown = play.get()) {
    const float landsAt = static_cast<float>(flights.size()) * kFlightStagger + kFlightTime;
    const float grow = smooth((t - landsAt) / 0.35f);
    shown->setActive(t >= landsAt);
    // A slight overshoot as it lands, then a slow breath while it stays.
    const float breath = 1 + 0.03f * std::sin((t - landsAt) * 2 * kPi / 1.6f);
    const float scale = (0.6f + 0.4f * grow + 0.12f * std::sin(grow * kPi)) * breath;
    shown->localScale = {scale, scale, 1};
  }
}

void SpotlightLoop::onFrame(float dt) {
  time_ += dt;
  Node* light = highlight.get();
  if (light == nullptr || spots.empty()) return;
  const auto index = static_cast<std::size_t>(time_ / step) % spots.size();
  const float within = std::fmod(time_, step) / step;
  const Vec2 at = spots[index];
  light->localPosition = {at.x, at.y, 0};
  const float pulse = 1 + 0.06f * std::sin(within * kPi);
  light->localScale = {pulse, pulse, 1};
}
