#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"

// Easing curves. A tween that names none eases out.
enum class Ease { Linear, OutQuad };
float applyEase(Ease ease, float progress);

struct TweenOptions {
  Ease ease = Ease::OutQuad;
  float delay = 0;  // seconds before it starts; the start value is taken then
  std::function<void()> onComplete{};
};

// The tweening service: each tween changes one property of a node from its value when the tween
// starts to a target over a duration, and calls `onComplete` once when it gets there. A tween
// whose node is destroyed ends quietly (no callback). The engine steps every tween once a frame;
// a tween's time counts from the engine time it was made at, so one made between frames runs
// from the next frame on. A zero (or negative) duration completes on its first step.
class Tweens {
 public:
  void move(Node& node, Vec3 worldTarget, float duration, TweenOptions options = {});
  void moveLocal(Node& node, Vec3 localTarget, float duration, TweenOptions options = {});
  void moveLocalY(Node& node, float localY, float duration, TweenOptions options = {});
  void scale(Node& node, Vec3 target, float duration, TweenOptions options = {});
  void scale(Node& node, float uniform, float duration, TweenOptions options = {});
  // To Euler angles in degrees, each axis the shortest way round (at most half a turn).
  void rotate(Node& node, Vec3 eulerTarget, float duration, TweenOptions options = {});

  // Ends every tween of `node` at once, without completing it.
  void kill(Node& node);
  std::size_t running() const;
  std::size_t runningFor(const Node& node) const;

  // Frame loop entry points.
  void setTime(double now) { now_ = now; }
  void step();

 private:
  enum class Property { WorldPosition, LocalPosition, LocalY, Scale, Rotation };
  struct Tween {
    NodeRef node;
    Property property;
    Vec3 target;
    Vec3 from;
    float duration;
    TweenOptions options;
    double startTime;
    bool begun = false;
    bool ended = false;
  };
  void add(Node& node, Property property, Vec3 target, float duration, TweenOptions&& options);
  static Vec3 read(const Node& node, Property property);
  static void write(Node& node, Property property, Vec3 value);

  std::vector<std::unique_ptr<Tween>> tweens_;
  double now_ = 0;
};
