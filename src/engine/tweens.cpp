/*
 * Runs timed changes of node properties and of caller values. A motion is a tree of steps: leaves
 * ease a value over seconds, and the other kinds play steps in turn, side by side or repeatedly.
 * Time reaches the tree through seek(last, now), which plays what lies between two moments, so a
 * long frame still lands on the ends it passes. The public calls hand a motion to start, which
 * lists it; step then adds scaled frame time, seeks and runs completions. Stopping, killing and
 * replacing only mark a tween as ended; step removes it.
 */
#include "engine/tweens.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/guarded.h"
#include "engine/time_scale.h"

namespace {

// In seconds. Summed frame times carry rounding errors, so a tween this close to its start or end
// counts as there instead of waiting another frame.
constexpr double kTimeTolerance = 1e-6;

// The signed turn of at most 180 degrees. From 350 to 10 the difference is -340, which becomes 20:
// forward through 360, not back through the whole circle.
float shortestTurn(float from, float to) {
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
  return delta;
}

// The length of an endless repeat and, negated, the last time given to a step that is to play from
// its very start.
constexpr double kNever = std::numeric_limits<double>::infinity();

using tween_detail::Step;

// A step of progress over `seconds`: `apply` gets the eased progress, and `end` once it is there.
class Leaf : public Step {
 public:
  using Apply = std::function<void(float eased, bool end)>;
  Leaf(double seconds, Ease ease, std::function<void()> begin, Apply apply)
      : seconds_(std::isfinite(seconds) ? std::max(seconds, 0.0) : 0),
        ease_(ease),
        begin_(std::move(begin)),
        apply_(std::move(apply)) {}

  double duration() const override { return seconds_; }
  void seek(double last, double now) override {
    // Skips a step that is still ahead or had already reached its end at the last seek. A
    // zero-length step therefore fires once per pass: going from -0.1 to 0 applies its end, and
    // from 0 onwards it is skipped.
    if (now < 0 || last >= seconds_) return;
    if (!begun_) {
      begun_ = true;  // a repeat starts again from the same start value
      if (begin_) begin_();
    }
    // A delay has nothing to apply and only takes up time.
    if (!apply_) return;
    if (now >= seconds_) {
      apply_(1, true);
    } else {
      // Here now is at least 0 and below seconds_, so the divisor is above 0.
      apply_(applyEase(ease_, static_cast<float>(now / seconds_)), false);
    }
  }

 private:
  double seconds_;
  Ease ease_;
  std::function<void()> begin_;
  Apply apply_;
  bool begun_ = false;
};

class Chain : public Step {
 public:
  explicit Chain(std::vector<std::shared_ptr<Step>> steps) : steps_(std::move(steps)) {
    for (const auto& step : steps_) {
      // Each step starts where those before it end: lengths of 1 and 0.5 start at 0 and 1 and
      // total 1.5. After an endless step the starts are infinite, so later steps are not reached.
      starts_.push_back(total_);
      total_ += step->duration();
    }
  }
  double duration() const override { return total_; }
  void seek(double last, double now) override {
    // Every step gets the span in its own time and decides itself whether it is touched. With
    // starts 0 and 1, a seek from 0.75 to 1.25 ends the first step and takes the second from -0.25
    // to 0.25, in that order.
    for (std::size_t i = 0; i < steps_.size(); ++i) {
      steps_[i]->seek(last - starts_[i], now - starts_[i]);
    }
  }

 private:
  std::vector<std::shared_ptr<Step>> steps_;
  std::vector<double> starts_;
  double total_ = 0;
};

class Together : public Step {
 public:
  explicit Together(std::vector<std::shared_ptr<Step>> steps) : steps_(std::move(steps)) {
    // The longest step sets the length; shorter ones ignore seeks after their own end.
    for (const auto& step : steps_) total_ = std::max(total_, step->duration());
  }
  double duration() const override { return total_; }
  void seek(double last, double now) override {
    for (const auto& step : steps_) step->seek(last, now);
  }

 private:
  std::vector<std::shared_ptr<Step>> steps_;
  double total_ = 0;
};

class Passes : public Step {
 public:
  // A count of 0 or less means endless. The step's length must be finite and above 0, because
  // split divides by it; Motion::repeat sees to that.
  Passes(std::shared_ptr<Step> step, int times)
      : step_(std::move(step)), times_(std::max(times, 0)), each_(step_->duration()) {}
  double duration() const override { return times_ == 0 ? kNever : each_ * times_; }
  void seek(double last, double now) override {
    const double total = duration();
    if (now < 0 || last >= total) return;
    const auto [passNow, atNow] = split(now);
    long long from = 0;
    // A negative last means that no pass has begun, so play starts with pass 0.
    if (last >= 0) {
      const auto [passLast, atLast] = split(last);
      if (passLast == passNow) {
        step_->seek(atLast, atNow);
        return;
      }
      step_->seek(atLast, each_);  // the pass under way lands on its end
      from = passLast + 1;
    }
    // Passes that one long frame skips are still played whole. With passes of 1 second, going from
    // 0.5 to 2.25 ends pass 0, plays pass 1 from start to end, then takes pass 2 to 0.25.
    for (long long pass = from; pass < passNow; ++pass) step_->seek(-kNever, each_);
    step_->seek(-kNever, atNow);
  }

 private:
  // The pass that time `t` falls in, and the time within it.
  std::pair<long long, double> split(double t) const {
    // The end of the last pass belongs to that pass. With 3 passes of 1 second, time 3 is pass 2
    // at 1, where the division below would give a fourth pass at 0.
    if (times_ > 0 && t >= duration()) return {times_ - 1, each_};
    auto pass = static_cast<long long>(std::floor(t / each_));
    double within = t - static_cast<double>(pass) * each_;
    // The quotient can round across a whole number and leave the remainder just outside the pass;
    // the neighbouring pass then takes it.
    if (within < 0) {
      --pass;
      within += each_;
    } else if (within >= each_) {
      ++pass;
      within -= each_;
    }
    return {pass, within};
  }

  std::shared_ptr<Step> step_;
  int times_;
  double each_;
};

std::vector<std::shared_ptr<Step>> stepsOf(std::vector<Motion>& motions,
                                           std::shared_ptr<Step> (*take)(Motion&)) {
  std::vector<std::shared_ptr<Step>> steps;
  for (Motion& motion : motions) {
    // Motions without a step are left out, so Chain and Together can call their steps without a
    // null check.
    if (auto step = take(motion)) steps.push_back(std::move(step));
  }
  return steps;
}

}  // namespace

Motion Motion::value(float from, float to, float seconds, Apply apply, Ease ease) {
  return Motion(std::make_shared<Leaf>(seconds, ease, nullptr,
                                       [from, to, apply = std::move(apply)](float eased, bool end) {
                                         // The end passes the target itself, since the sum could
                                         // miss it by a rounding error.
                                         if (apply) apply(end ? to : from + (to - from) * eased);
                                       }));
}

Motion Motion::progress(float seconds, Apply apply, Ease ease) {
  return Motion(std::make_shared<Leaf>(seconds, ease, nullptr,
                                       [apply = std::move(apply)](float eased, bool end) {
                                         if (apply) apply(end ? 1.0f : eased);
                                       }));
}

Motion Motion::delay(float seconds) {
  return Motion(std::make_shared<Leaf>(seconds, Ease::Linear, nullptr, nullptr));
}

Motion Motion::call(std::function<void()> fn) {
  // A step of zero length gets only its end, so fn runs once each time play passes it, again in
  // every repeat.
  return Motion(std::make_shared<Leaf>(0, Ease::Linear, nullptr, [fn = std::move(fn)](float, bool) {
    if (fn) fn();
  }));
}

Motion Motion::sequence(std::vector<Motion> steps) {
  return Motion(std::make_shared<Chain>(
      stepsOf(steps, [](Motion& motion) { return std::move(motion.step_); })));
}

Motion Motion::parallel(std::vector<Motion> steps) {
  return Motion(std::make_shared<Together>(
      stepsOf(steps, [](Motion& motion) { return std::move(motion.step_); })));
}

Motion Motion::repeat(int times) const {
  if (!step_) return *this;
  const double each = step_->duration();
  // A zero-length pass would make split divide by zero, and an endless one would not reach its
  // second pass. Such motions come back unchanged; the negated test also catches NaN.
  if (!(each > 0) || !std::isfinite(each)) return *this;
  return Motion(std::make_shared<Passes>(step_, times));
}

float applyEase(Ease ease, float progress) {
  // Progress outside 0 to 1 is held at the nearer end. Halfway, OutQuad gives 0.75, as it starts
  // fast and slows down; Smooth is slow at both ends and gives 0.5 there.
  const float t = std::clamp(progress, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::Smooth:
      return t * t * (3 - 2 * t);
  }
  return t;
}

void TweenHandle::stop() const {
  // Only the flag is set: the value stays where it is, the completion is not called, and the next
  // step drops the tween. A handle without a tween does nothing.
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

// The three position properties share a channel because they write the same position: a moveLocalY
// replaces a running move on that node, while a scale or rotation runs on beside it.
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

TweenHandle Tweens::value(Node& node, float from, float to, float duration, Motion::Apply apply,
                          TweenOptions options) {
  const Ease ease = options.ease;
  // Without a channel the tween neither replaces others on the node nor is replaced by them; play
  // works the same way.
  return start(node, std::nullopt, Motion::value(from, to, duration, std::move(apply), ease),
               std::move(options));
}

TweenHandle Tweens::play(Node& node, Motion motion, TweenOptions options) {
  return start(node, std::nullopt, std::move(motion), std::move(options));
}

TweenHandle Tweens::add(Node& node, Property property, Vec3 target, float duration,
                        TweenOptions&& options) {
  // The motion runs only while its node exists (step() looks first), so the node may be named
  // directly; the start value is the node's when the delay ends.
  Node* const moved = &node;
  // Shared by the two closures below: begin fills it once, and apply measures each later step from
  // it.
  auto from = std::make_shared<Vec3>();
  auto begin = [moved, property, from] { *from = read(*moved, property); };
  auto apply = [moved, property, from, target](float eased, bool end) {
    // The target is written exactly as given. A turn from 350 to 10 passes 360 halfway, yet ends
    // at 10 and not at 370.
    if (end) {
      write(*moved, property, target);
      return;
    }
    Vec3 delta = target - *from;
    if (property == Property::Rotation) {
      delta = {shortestTurn(from->x, target.x), shortestTurn(from->y, target.y),
               shortestTurn(from->z, target.z)};
    }
    write(*moved, property, *from + delta * eased);
  };
  const float seconds = std::isfinite(duration) ? duration : 0;
  Motion motion(std::make_shared<Leaf>(seconds, options.ease, std::move(begin), std::move(apply)));
  return start(node, channelOf(property), std::move(motion), std::move(options));
}

TweenHandle Tweens::start(Node& node, std::optional<Channel> channel, Motion motion,
                          TweenOptions&& options) {
  // The replacement happens now, even if the new tween has a delay: the old one stops at once and
  // the node rests until the delay is over.
  if (channel) {
    for (auto& running : tweens_) {
      if (!running->end.ended && running->node.get() == &node && running->channel == channel) {
        running->end.ended = true;  // replaced: ends where it is, without its completion
      }
    }
  }
  auto tween = std::make_shared<Tween>();
  tween->node = node.ref();
  tween->channel = channel;
  // Read before the motion is moved away on the next line.
  tween->duration = motion.duration();
  tween->motion = std::move(motion);
  tween->options = std::move(options);
  if (!std::isfinite(tween->options.delay)) tween->options.delay = 0;
  tween->madeInFrame = frame_;
  // The handle points at the end signal but shares ownership of the whole tween, so the signal can
  // still be read after the list has dropped the tween. It must be made before the pointer is
  // moved into the list.
  TweenHandle handle(std::shared_ptr<EndSignal>(tween, &tween->end));
  tweens_.push_back(std::move(tween));
  return handle;
}

void Tweens::kill(Node& node) {
  // Entries are marked and not erased, because a callback may call this while step is walking the
  // list by index.
  for (auto& tween : tweens_) {
    if (tween->node.get() == &node) tween->end.ended = true;
  }
}

std::size_t Tweens::running() const {
  // Ended tweens stay listed until step clears them, and a node may be gone before step notices,
  // so both are checked.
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
      // Only y takes part: x and z are 0 in the start and the target, and write leaves the node's
      // own x and z alone, so other code may change them meanwhile.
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
    // Refers to the tween and not to its slot in the list: a callback that adds tweens may make
    // the vector move its slots, but the tween stays put.
    Tween& tween = *tweens_[i];
    if (tween.end.ended) continue;
    Node* node = tween.node.get();
    if (node == nullptr) {
      // A tween whose node is gone ends without its completion.
      tween.end.ended = true;
      continue;
    }
    // No time passes in the frame that made the tween, while an onlyWhileActive node is inactive,
    // or at scale 0. The code below still runs then, so a zero-length tween without a delay
    // completes even while held.
    if (tween.madeInFrame < frame_ &&
        (!tween.options.onlyWhileActive || node->activeInHierarchy())) {
      tween.elapsed += static_cast<double>(dt_) * pacing_.scaleOf(*node);
    }
    const double sinceStart = tween.elapsed - tween.options.delay;
    if (sinceStart + kTimeTolerance < 0) continue;
    // With a delay of 0.5 and a duration of 0.25, an elapsed 0.4 is still waiting and 0.75 is
    // done. When done, now is set to the exact duration, so the leaves see their end despite
    // rounding.
    const bool done = tween.duration <= 0 || sinceStart + kTimeTolerance >= tween.duration;
    const double now = done ? std::max(tween.duration, 0.0) : std::max(sinceStart, 0.0);
    const double last = tween.last;
    // Stored before the seek, so an exception from a callback cannot make the next step seek the
    // same span again.
    tween.last = now;
    if (tween.motion.step_) {
      guarded("A tween", node->name, [&] { tween.motion.step_->seek(last, now); });
    }
    if (!done || tween.end.ended) continue;  // an apply may have stopped its own tween
    // Marked before the completion runs, so that code already sees this tween as over and
    // running() no longer counts it.
    tween.end.ended = true;
    tween.end.completed = true;
    const Callback<> onComplete = std::move(tween.options.onComplete);
    guarded("A tween's completion", node->name, [&onComplete] { onComplete(); });
  }
  // A handle may keep an ended tween's memory: let go of what it refers to.
  std::erase_if(tweens_, [](const std::shared_ptr<Tween>& tween) {
    if (!tween->end.ended) return false;
    tween->options.onComplete = {};
    tween->motion.step_.reset();
    tween->node = {};
    return true;
  });
}
