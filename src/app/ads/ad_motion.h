#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/geometry.h"
#include "engine/node.h"

// The moving parts of the house videos: each a tween that loops for as long as its advert is up,
// on the advert's time (which runs while the game under it is paused). The builder fills in
// what moves; the loop starts when the build is done.

// Cards dealt from a deck to four seats, then a play landing in the middle, over and over.
class DealLoop : public Behaviour {
 public:
  struct Flight {
    NodeRef card;
    Vec2 to;
    float turn = 0;  // degrees at the end of its flight
  };
  std::vector<Flight> flights;
  Vec2 deck;
  NodeRef play;  // grows in once the deal is done
  float cycle = 5;

 protected:
  void onCreated() override;
};

// A highlight that steps from one of `spots` to the next every `step` seconds, with a pulse.
class SpotlightLoop : public Behaviour {
 public:
  std::vector<Vec2> spots;
  NodeRef highlight;
  float step = 1.2f;

 protected:
  void onCreated() override;
};
