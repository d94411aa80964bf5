#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/callback.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/sequence.h"

class Pacing;

// Easing curves. A tween that names none is linear, as every tween of the game's screens is.
// Smooth starts and ends at rest (3t² - 2t³).
enum class Ease { Linear, OutQuad, Smooth };
float applyEase(Ease ease, float progress);

struct TweenOptions {
  Ease ease = Ease::Linear;
  float delay = 0;  // seconds before it starts; the start value is taken then
  Callback<> onComplete{};
  // Time passes for it only while its node is active in the hierarchy (a countdown that runs
  // only while shown); otherwise it runs on inactive nodes too.
  bool onlyWhileActive = false;
};

namespace tween_detail {
// One part of a motion. `seek` brings it from local time `last` to `now`, both counted from its
// start (`last` is -infinity before it began in this pass); a part whose time has not come, or
// that ended earlier in this pass, does nothing, and one that is passed over in a single step
// still lands on its end.
struct Step {
  virtual ~Step() = default;
  virtual double duration() const = 0;  // infinity: it never ends by itself
  virtual void seek(double last, double now) = 0;
};
}  // namespace tween_detail

// What a tween does over its time: a step of a value through any setter, a wait, a call, and
// these put one after another, side by side or repeated. A motion is made, handed to
// `Tweens::play`, and from then on belongs to that one tween (copies share it).
//
//   tweens.play(card, Motion::sequence({Motion::delay(0.2f),
//                                       Motion::value(0, 1, 0.5f, [&](float a) { image.colour.a =
//                                       a; })}));
//   tweens.play(light, Motion::parallel({pulse, slide}).repeat());  // until the node goes
class Motion {
 public:
  using Apply = std::function<void(float)>;

  Motion() = default;  // does nothing, takes no time

  // `apply` gets the value between `from` and `to` at the eased progress; exactly `to` at the end.
  static Motion value(float from, float to, float seconds, Apply apply, Ease ease = Ease::Linear);
  // `apply` gets the eased progress from 0 to 1; exactly 1 at the end.
  static Motion progress(float seconds, Apply apply, Ease ease = Ease::Linear);
  static Motion delay(float seconds);
  // Calls `fn` when reached, once per pass.
  static Motion call(std::function<void()> fn);
  static Motion sequence(std::vector<Motion> steps);
  static Motion parallel(std::vector<Motion> steps);
  // `times` passes one after another; 0: over and over, for as long as its node lives. A motion
  // that takes no time is played once.
  Motion repeat(int times = 0) const;

  double duration() const { return step_ ? step_->duration() : 0; }

 private:
  friend class Tweens;
  explicit Motion(std::shared_ptr<tween_detail::Step> step) : step_(std::move(step)) {}
  std::shared_ptr<tween_detail::Step> step_;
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

// The tweening service. A tween is a step of time plus an apply: each frame it adds its node's
// time and brings its motion there, and calls `onComplete` once when the motion ends. The
// property tweens (`move` ... `rotate`) change one property of a node from its value when the
// tween starts to a target; `value` and `play` drive any setter.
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

  // A value from `from` to `to` through `apply` (a colour's alpha, a fill, a number shown as
  // text), tied to `node`'s life.
  TweenHandle value(Node& node, float from, float to, float duration, Motion::Apply apply,
                    TweenOptions options = {});
  // Any motion, tied to `node`'s life; `options.ease` is not used (each step has its own).
  // Unlike the property tweens it replaces nothing: its maker keeps the handle to stop it.
  TweenHandle play(Node& node, Motion motion, TweenOptions options = {});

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
    std::optional<Channel> channel;  // a property tween's: one at a time per node
    Motion motion;
    double duration = 0;
    TweenOptions options;
    std::uint64_t madeInFrame = 0;
    double elapsed = 0;  // of the node's time, since the tween was made
    double last = -std::numeric_limits<double>::infinity();  // where the motion was brought
    EndSignal end;  // shared with its handles, which hold the tween's memory through it
  };
  TweenHandle add(Node& node, Property property, Vec3 target, float duration,
                  TweenOptions&& options);
  TweenHandle start(Node& node, std::optional<Channel> channel, Motion motion,
                    TweenOptions&& options);
  static Channel channelOf(Property property);
  static Vec3 read(const Node& node, Property property);
  static void write(Node& node, Property property, Vec3 value);

  const Pacing& pacing_;
  std::vector<std::shared_ptr<Tween>> tweens_;
  std::uint64_t frame_ = 0;
  float dt_ = 0;
};
