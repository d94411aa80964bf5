#include "engine/sequence.h"

#include <algorithm>
#include <exception>

#include "base/log.h"
#include "engine/behaviour.h"
#include "engine/node.h"

namespace {

// Frame times are sums of float durations; a wait due within this much counts as due.
constexpr double kTimeTolerance = 1e-6;

std::string ownerName(const Sequence::Task* task) {
  return task && task->owner ? task->owner->node().name : std::string("?");
}

}  // namespace

void Sequence::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& failure) {
    logging::error("A sequence of \"{}\" stopped: {}", ownerName(task), failure.what());
  } catch (...) {
    logging::error("A sequence of \"{}\" stopped with an unknown exception", ownerName(task));
  }
}

void WaitSeconds::await_suspend(Sequence::Handle handle) const {
  Sequence::Task& task = *handle.promise().task;
  task.scheduler->waitSeconds(task, seconds);
}

void WaitEndOfFrame::await_suspend(Sequence::Handle handle) const {
  Sequence::Task& task = *handle.promise().task;
  task.scheduler->waitEndOfFrame(task);
}

void WaitNextFrame::await_suspend(Sequence::Handle handle) const {
  Sequence::Task& task = *handle.promise().task;
  task.scheduler->waitNextFrame(task);
}

Sequences::~Sequences() {
  for (auto& task : tasks_) task->handle.destroy();
}

void Sequences::start(Behaviour& owner, Sequence sequence) {
  Sequence::Handle handle = sequence.release();
  if (!handle) return;
  if (!owner.isActive()) {
    logging::warning("\"{}\" is not active, so a sequence cannot start on it", owner.node().name);
    handle.destroy();
    return;
  }
  auto task = std::make_unique<Sequence::Task>();
  task->scheduler = this;
  task->owner = &owner;
  task->handle = handle;
  handle.promise().task = task.get();
  Sequence::Task& started = *task;
  tasks_.push_back(std::move(task));
  resume(started);
}

void Sequences::resume(Sequence::Task& task) {
  task.wait = Sequence::Task::Wait::None;
  task.running = true;
  task.handle.resume();
  task.running = false;
  if (task.handle.done()) task.ended = true;
}

void Sequences::stopAll(const Behaviour& owner) {
  for (auto& task : tasks_) {
    if (task->owner == &owner) task->ended = true;
  }
}

std::size_t Sequences::running() const {
  return static_cast<std::size_t>(
      std::count_if(tasks_.begin(), tasks_.end(), [](const auto& task) { return !task->ended; }));
}

std::size_t Sequences::runningFor(const Behaviour& owner) const {
  return static_cast<std::size_t>(
      std::count_if(tasks_.begin(), tasks_.end(),
                    [&](const auto& task) { return !task->ended && task->owner == &owner; }));
}

void Sequences::beginFrame(double time, std::uint64_t frame) {
  time_ = time;
  frame_ = frame;
  endOfFramePassed_ = false;
}

void Sequences::waitSeconds(Sequence::Task& task, float seconds) {
  task.wait = Sequence::Task::Wait::Seconds;
  task.resumeAt = time_ + std::max(0.0, static_cast<double>(seconds));
  task.notBeforeFrame = frame_ + 1;
}

void Sequences::waitNextFrame(Sequence::Task& task) {
  task.wait = Sequence::Task::Wait::NextFrame;
  task.notBeforeFrame = frame_ + 1;
}

void Sequences::waitEndOfFrame(Sequence::Task& task) {
  task.wait = Sequence::Task::Wait::EndOfFrame;
  task.endOfFrameGeneration = endOfFramePassed_ ? frame_ + 1 : frame_;
}

void Sequences::resumeDue() {
  using Wait = Sequence::Task::Wait;
  const std::size_t count = tasks_.size();  // sequences started meanwhile wait for later frames
  for (std::size_t i = 0; i < count; ++i) {
    Sequence::Task& task = *tasks_[i];
    if (task.ended || task.running || frame_ < task.notBeforeFrame) continue;
    const bool due = (task.wait == Wait::Seconds && time_ + kTimeTolerance >= task.resumeAt) ||
                     task.wait == Wait::NextFrame;
    if (due) resume(task);
  }
}

void Sequences::resumeEndOfFrame() {
  endOfFramePassed_ = true;
  const std::size_t count = tasks_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Sequence::Task& task = *tasks_[i];
    if (task.ended || task.running || task.wait != Sequence::Task::Wait::EndOfFrame) continue;
    if (task.endOfFrameGeneration <= frame_) resume(task);
  }
}

void Sequences::sweep() {
  std::vector<std::unique_ptr<Sequence::Task>> ended;
  auto split = std::stable_partition(
      tasks_.begin(), tasks_.end(), [](const auto& task) { return !task->ended || task->running; });
  std::move(split, tasks_.end(), std::back_inserter(ended));
  tasks_.erase(split, tasks_.end());
  // Freeing a frame runs its locals' destructors, which may start or stop sequences.
  for (auto& task : ended) task->handle.destroy();
}
