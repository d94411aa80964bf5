#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/callback.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/sequence.h"

class Pacing;

// Easing curves. A tween that names none is linear, as every tween of the game's screens is.
enum class Ease { Linear, OutQuad };
float applyEase(Ease ease, float progress);

struct TweenOptions {
  Ease ease = Ease::Linear;
  float delay = 0;  // seconds before it starts; the start value is taken then
  Callback<> onComplete{};
};

// One running tween, as its maker sees it: it can be stopped, asked about, and awaited by a
// sequence (`co_await handle`, true when the tween reached its target). A default handle names
// no tween. Handles may outlive the tween and the engine.
class TweenHandle {
 public:
  TweenHandle() = default;

  // Ends the tween where it is, without its completion. Nothing when it has ended already.
  void stop() const;
  bool running() const { return end_ && !end_->ended; }
  bool completed() const { return end_ && end_->completed; }

  WaitEnd operator co_await() const { return WaitEnd{end_}; }

 private:
  friend class Tweens;
  explicit TweenHandle(std::shared_ptr<EndSignal> end) : end_(std::move(end)) {}
  std::shared_ptr<EndSignal> end_;
};

// The tweening service: each tween changes one property of a node from its value when the tween
// starts to a target over a duration, and calls `onComplete` once when it gets there.
//
// - One property, one tween: a new tween of a node's position (world, local or local y: they
//   are one property), scale or rotation replaces the one running on it, which ends where it
//   is without its completion. So do `TweenHandle::stop` and `kill`.
// - A tween whose node is destroyed ends quietly (no completion).
// - A tween runs on its node's time (TimeScale): paused with it, faster or slower with it. It
//   keeps running while its node is inactive (a hidden panel still ends its slide where it
//   should be when shown again).
// - Time: a tween made during a frame before the tween phase takes its start value in that
//   frame's step and moves from the next one; one made later (a completion, drawing, between
//   frames) starts in the next frame's step. A zero (or negative) duration completes on its
//   first step.
class Tweens {
 public:
  explicit Tweens(const Pacing& pacing) : pacing_(pacing) {}

  TweenHandle move(Node& node, Vec3 worldTarget, float duration, TweenOptions options = {});
  TweenHandle moveLocal(Node& node, Vec3 localTarget, float duration, TweenOptions options = {});
  TweenHandle moveLocalY(Node& node, float localY, float duration, TweenOptions options = {});
  TweenHandle scale(Node& node, Vec3 target, float duration, TweenOptions options = {});
  TweenHandle scale(Node& node, float uniform, float duration, TweenOptions options = {});
  // To Euler angles in degrees, each axis the shortest way round (at most half a turn).
  TweenHandle rotate(Node& node, Vec3 eulerTarget, float duration, TweenOptions options = {});

  // Ends every tween of `node` at once, without completing it.
  void kill(Node& node);
  std::size_t running() const;
  std::size_t runningFor(const Node& node) const;

  // Frame loop entry points: the frame's number and duration, then one step of every tween.
  void beginFrame(std::uint64_t frame, float dt) {
    frame_ = frame;
    dt_ = dt;
  }
  void step();

 private:
  enum class Property { WorldPosition, LocalPosition, LocalY, Scale, Rotation };
  enum class Channel { Position, Scale, Rotation };  // what one tween at a time may change
  struct Tween {
    NodeRef node;
    Property property;
    Vec3 target;
    Vec3 from;
    float duration;
    TweenOptions options;
    std::uint64_t madeInFrame;
    double elapsed = 0;  // of the node's time, since the tween was made
    bool begun = false;
    EndSignal end;  // shared with its handles, which hold the tween's memory through it
  };
  TweenHandle add(Node& node, Property property, Vec3 target, float duration,
                  TweenOptions&& options);
  static Channel channelOf(Property property);
  static Vec3 read(const Node& node, Property property);
  static void write(Node& node, Property property, Vec3 value);

  const Pacing& pacing_;
  std::vector<std::shared_ptr<Tween>> tweens_;
  std::uint64_t frame_ = 0;
  float dt_ = 0;
};
