#pragma once

#include "engine/component.h"

class Node;

// How fast time runs in a node's subtree: the frame hooks' `dt`, sequence waits and tweens of
// every node under it (the node included) run at `scale` times the engine's time, and scales
// multiply down the tree. A scale of 0 holds the subtree still, as pausing does.
// `runsWhilePaused` keeps the subtree running when the engine is paused (a full-screen advert
// over a paused table).
//
//   table.add<TimeScale>().scale = 2;                // the player's "fast animations"
//   advert.add<TimeScale>().runsWhilePaused = true;
//   engine.setPaused(true);                          // everything else holds still
class TimeScale : public Component {
 public:
  float scale = 1;
  bool runsWhilePaused = false;
};

// The engine's pace for every part of the tree; the frame loop asks it for each behaviour,
// sequence and tween. What holds still (paused, or at scale 0) gets no frame hooks, resumes no
// sequence and moves no tween; input, drawing and `onGui` are never held.
class Pacing {
 public:
  bool paused() const { return paused_; }
  void setPaused(bool paused) { paused_ = paused; }

  // How many seconds pass for `node` per second of engine time: 0 when it holds still.
  float scaleOf(const Node& node) const;

  // Nodes carrying a TimeScale; while there are none and nothing is paused, every part runs at
  // the engine's pace without a walk up the tree.
  void nodeGainedScale() { ++scaledNodes_; }
  void nodeLostScale() { --scaledNodes_; }

 private:
  bool paused_ = false;
  int scaledNodes_ = 0;
};
