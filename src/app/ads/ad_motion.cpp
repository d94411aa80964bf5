/*
 * Builds two repeating animations for adverts: cards dealt from a deck with a play that then
 * appears, and a highlight that moves from spot to spot. Each reads its settings once in
 * onCreated, so they must be filled in before that; later changes do not reach the running motion.
 * The steps hold node references and check them each time, since a node may be gone by then.
 */
#include "app/ads/ad_motion.h"

#include <cmath>

#include "engine/tweens.h"

namespace {

constexpr float kFlightStagger = 0.18f;
constexpr float kFlightTime = 0.4f;
constexpr float kGrowTime = 0.35f;
constexpr float kBreathPeriod = 1.6f;
constexpr float kPi = 3.14159265f;

// Shows or hides `node` when reached.
Motion shown(NodeRef node, bool isShown) {
  return Motion::call([node, isShown] {
    if (node) node->setActive(isShown);
  });
}

}  // namespace

void DealLoop::onCreated() {
  std::vector<Motion> parts{Motion::delay(cycle)};  // one pass lasts the whole cycle
  for (std::size_t i = 0; i < flights.size(); ++i) {
    const Flight flight = flights[i];
    const Vec2 from = deck;
    auto pose = [flight, from](float p) {
      Node* card = flight.card.get();
      if (card == nullptr) return;
      const Vec2 at = from + (flight.to - from) * p;
      card->localPosition = {at.x, at.y, 0};
      card->localEuler.z = flight.turn * p;
    };
    // Each pass starts by putting the card back on the deck and hiding it, because the pass before
    // left it at its target. It reappears when its turn comes, 0.18 s after the card before it.
    parts.push_back(Motion::sequence({Motion::call([pose] { pose(0); }), shown(flight.card, false),
                                      Motion::delay(static_cast<float>(i) * kFlightStagger),
                                      shown(flight.card, true),
                                      Motion::progress(kFlightTime, pose, Ease::Smooth)}));
  }
  // One stagger later than the last landing: with five flights the last card leaves at 0.72 s and
  // lands at 1.12 s, and the play appears at 1.3 s.
  const float landsAt = static_cast<float>(flights.size()) * kFlightStagger + kFlightTime;
  const float stays = cycle - landsAt;
  // A cycle too short to leave time after the deal gets no play animation.
  if (play && stays > 0) {
    auto grow = [shownPlay = play, stays](float p) {
      Node* node = shownPlay.get();
      if (node == nullptr) return;
      const float since = p * stays;
      const float grown = applyEase(Ease::Smooth, since / kGrowTime);
      // A slight overshoot as it lands, then a slow breath while it stays.
      const float breath = 1 + 0.03f * std::sin(since * 2 * kPi / kBreathPeriod);
      // Before the breath, scale runs from 0.6 at grown 0 through 0.92 at 0.5 to 1 at grown 1; the
      // breath then moves it by up to 3 percent either way.
      const float scale = (0.6f + 0.4f * grown + 0.12f * std::sin(grown * kPi)) * breath;
      node->localScale = {scale, scale, 1};
    };
    parts.push_back(Motion::sequence({shown(play, false), Motion::delay(landsAt), shown(play, true),
                                      Motion::progress(stays, grow)}));
  }
  tweens().play(node(), Motion::parallel(std::move(parts)).repeat());
}

void SpotlightLoop::onCreated() {
  if (!highlight || spots.empty()) return;
  std::vector<Motion> stops;
  for (const Vec2 at : spots) {
    stops.push_back(Motion::progress(step, [light = highlight, at](float within) {
      Node* node = light.get();
      if (node == nullptr) return;
      node->localPosition = {at.x, at.y, 0};
      // The pulse is 1 at both ends of a stop and 1.06 halfway, so the size does not jump when the
      // highlight changes spot.
      const float pulse = 1 + 0.06f * std::sin(within * kPi);
      node->localScale = {pulse, pulse, 1};
    }));
  }
  tweens().play(node(), Motion::sequence(std::move(stops)).repeat());
}
