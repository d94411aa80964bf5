#include "engine/tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/guarded.h"
#include "engine/time_scale.h"

namespace {

constexpr double kTimeTolerance = 1e-6;

float shortestTurn(float from, float to) {
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
  return delta;
}

}  // namespace

float applyEase(Ease ease, float progress) {
  const float t = std::clamp(progress, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
  }
  return t;
}

void TweenHandle::stop() const {
  if (end_ && !end_->ended) end_->ended = true;
}

TweenHandle Tweens::move(Node& node, Vec3 worldTarget, float duration, TweenOptions options) {
  return add(node, Property::WorldPosition, worldTarget, duration, std::move(options));
}

TweenHandle Tweens::moveLocal(Node& node, Vec3 localTarget, float duration, TweenOptions options) {
  return add(node, Property::LocalPosition, localTarget, duration, std::move(options));
}

TweenHandle Tweens::moveLocalY(Node& node, float localY, float duration, TweenOptions options) {
  return add(node, Property::LocalY, {0, localY, 0}, duration, std::move(options));
}

TweenHandle Tweens::scale(Node& node, Vec3 target, float duration, TweenOptions options) {
  return add(node, Property::Scale, target, duration, std::move(options));
}

TweenHandle Tweens::scale(Node& node, float uniform, float duration, TweenOptions options) {
  return add(node, Property::Scale, {uniform, uniform, uniform}, duration, std::move(options));
}

TweenHandle Tweens::rotate(Node& node, Vec3 eulerTarget, float duration, TweenOptions options) {
  return add(node, Property::Rotation, eulerTarget, duration, std::move(options));
}

Tweens::Channel Tweens::channelOf(Property property) {
  switch (property) {
    case Property::WorldPosition:
    case Property::LocalPosition:
    case Property::LocalY:
      return Channel::Position;
    case Property::Scale:
      return Channel::Scale;
    case Property::Rotation:
      return Channel::Rotation;
  }
  return Channel::Position;
}

TweenHandle Tweens::add(Node& node, Property property, Vec3 target, float duration,
                        TweenOptions&& options) {
  const Channel channel = channelOf(property);
  for (auto& running : tweens_) {
    if (!running->end.ended && running->node.get() == &node &&
        channelOf(running->property) == channel) {
      running->end.ended = true;  // replaced: ends where it is, without its completion
    }
  }
  auto tween = std::make_shared<Tween>();
  tween->node = node.ref();
  tween->property = property;
  tween->target = target;
  tween->duration = std::isfinite(duration) ? duration : 0;
  tween->options = std::move(options);
  if (!std::isfinite(tween->options.delay)) tween->options.delay = 0;
  tween->madeInFrame = frame_;
  TweenHandle handle(std::shared_ptr<EndSignal>(tween, &tween->end));
  tweens_.push_back(std::move(tween));
  return handle;
}

void Tweens::kill(Node& node) {
  for (auto& tween : tweens_) {
    if (tween->node.get() == &node) tween->end.ended = true;
  }
}

std::size_t Tweens::running() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(),
                    [](const auto& tween) { return !tween->end.ended && tween->node; }));
}

std::size_t Tweens::runningFor(const Node& node) const {
  return static_cast<std::size_t>(std::count_if(
      tweens_.begin(), tweens_.end(),
      [&](const auto& tween) { return tween->node.get() == &node && !tween->end.ended; }));
}

Vec3 Tweens::read(const Node& node, Property property) {
  switch (property) {
    case Property::WorldPosition:
      return node.worldPosition();
    case Property::LocalPosition:
      return node.localPosition;
    case Property::LocalY:
      return {0, node.localPosition.y, 0};
    case Property::Scale:
      return node.localScale;
    case Property::Rotation:
      return node.localEuler;
  }
  return {};
}

void Tweens::write(Node& node, Property property, Vec3 value) {
  switch (property) {
    case Property::WorldPosition:
      node.setWorldPosition(value);
      break;
    case Property::LocalPosition:
      node.localPosition = value;
      break;
    case Property::LocalY:
      node.localPosition.y = value.y;
      break;
    case Property::Scale:
      node.localScale = value;
      break;
    case Property::Rotation:
      node.localEuler = value;
      break;
  }
}

void Tweens::step() {
  const std::size_t count = tweens_.size();  // tweens made by callbacks start next frame
  for (std::size_t i = 0; i < count; ++i) {
    Tween& tween = *tweens_[i];
    if (tween.end.ended) continue;
    Node* node = tween.node.get();
    if (node == nullptr) {
      tween.end.ended = true;
      continue;
    }
    if (tween.madeInFrame < frame_)
      tween.elapsed += static_cast<double>(dt_) * pacing_.scaleOf(*node);
    const double sinceStart = tween.elapsed - tween.options.delay;
    if (sinceStart + kTimeTolerance < 0) continue;
    if (!tween.begun) {
      tween.begun = true;
      tween.from = read(*node, tween.property);
    }
    const bool done = tween.duration <= 0 || sinceStart + kTimeTolerance >= tween.duration;
    if (done) {
      write(*node, tween.property, tween.target);
      tween.end.ended = true;
      tween.end.completed = true;
      const Callback<> onComplete = std::move(tween.options.onComplete);
      guarded("A tween's completion", node->name, [&onComplete] { onComplete(); });
      continue;
    }
    const float eased =
        applyEase(tween.options.ease, static_cast<float>(sinceStart / tween.duration));
    Vec3 delta = tween.target - tween.from;
    if (tween.property == Property::Rotation) {
      delta = {shortestTurn(tween.from.x, tween.target.x),
               shortestTurn(tween.from.y, tween.target.y),
               shortestTurn(tween.from.z, tween.target.z)};
    }
    write(*node, tween.property, tween.from + delta * eased);
  }
  // A handle may keep an ended tween's memory: let go of what it refers to.
  std::erase_if(tweens_, [](const std::shared_ptr<Tween>& tween) {
    if (!tween->end.ended) return false;
    tween->options.onComplete = {};
    tween->node = {};
    return true;
  });
}
