/*
 * Runs coroutines across frames. A started sequence gets a task and runs until it awaits
 * something; the awaitable then records in the task what it waits for. Each frame, `beginFrame`
 * sets the clock, the resume passes wake the tasks whose wait is over, and `sweep` frees the ended
 * ones. Ending a task only marks it, so tasks and frames stay valid until the sweep, even when a
 * sequence stops others or itself.
 */
#include "engine/sequence.h"

#include <algorithm>
#include <exception>

#include "base/log.h"
#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/time_scale.h"

namespace {

// Frame times are sums of float durations; a wait due within this much counts as due.
constexpr double kTimeTolerance = 1e-6;

std::string ownerName(const Sequence::Task* task) {
  return task && task->owner ? task->owner->node().name : std::string("?");
}

}  // namespace

// Rethrows the current exception to sort it by type, and lets none escape. The coroutine then
// reaches its final suspend point, where `resume` finds it done and passes `failed` on to the
// parent.
void Sequence::promise_type::unhandled_exception() noexcept {
  failed = true;
  try {
    throw;
  } catch (const std::exception& failure) {
    logging::error("A sequence of \"{}\" stopped: {}", ownerName(task), failure.what());
  } catch (...) {
    logging::error("A sequence of \"{}\" stopped with an unknown exception", ownerName(task));
  }
}

// The child's handle is handed over and cleared here, since the scheduler now owns its frame.
// Returning false lets the awaiting sequence go on without suspending.
bool Sequence::ChildAwaiter::await_suspend(Handle awaiting) {
  parent = awaiting;
  Task& task = *awaiting.promise().task;
  const Handle started = child;
  child = {};
  return task.scheduler->startChild(task, started);
}

bool Sequence::ChildAwaiter::await_resume() const noexcept {
  return parent && parent.promise().task && parent.promise().task->childFinished;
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

void WaitEnd::await_suspend(Sequence::Handle handle) const {
  Sequence::Task& task = *handle.promise().task;
  task.scheduler->waitEnd(task, end);
}

Sequences::~Sequences() {
  for (auto& task : tasks_) task->handle.destroy();
}

void Sequences::start(Behaviour& owner, Sequence sequence) {
  Sequence::Handle handle = sequence.release();
  if (!handle) return;
  if (Task* task = launch(owner, handle, nullptr)) resume(*task);
}

// Records a task for `handle`, or refuses it (freeing its frame) when its owner or the behaviour
// it is a member of cannot run it.
Sequences::Task* Sequences::launch(Behaviour& owner, Sequence::Handle handle, Task* parent) {
  Behaviour* memberOf = handle.promise().memberOf;
  if (!owner.isActive()) {
    logging::warning("\"{}\" is not active, so a sequence cannot start on it", owner.node().name);
    handle.destroy();
    return nullptr;
  }
  if (memberOf != nullptr && memberOf != &owner && !memberOf->isActive()) {
    logging::warning("\"{}\" is not active, so a sequence of it cannot start on \"{}\"",
                     memberOf->node().name, owner.node().name);
    handle.destroy();
    return nullptr;
  }
  auto task = std::make_unique<Task>();
  task->scheduler = this;
  task->owner = &owner;
  task->memberOf = memberOf;
  task->handle = handle;
  task->parent = parent;
  // The awaitables find their task through the promise, so this link must be set before the first
  // resume.
  handle.promise().task = task.get();
  Task* made = task.get();
  tasks_.push_back(std::move(task));
  return made;
}

// `childFinished` starts out false, so an await that is refused reports false.
bool Sequences::startChild(Task& parent, Sequence::Handle child) {
  parent.childFinished = false;
  if (!child) return false;
  if (parent.ended) {  // stopped meanwhile: it will never resume, so neither does a child
    child.destroy();
    return true;
  }
  Task* task = launch(*parent.owner, child, &parent);
  if (task == nullptr) return false;
  // The link is made before the child runs, because `childEnded` ignores a child its parent does
  // not point to. A child that ends during this first run makes the result false, and the parent
  // carries on at once.
  parent.wait = Task::Wait::Child;
  parent.child = task;
  resume(*task);
  return !task->ended;
}

void Sequences::resume(Task& task) {
  // The old wait is cleared before resuming; clearing it afterwards would wipe the one the
  // coroutine has just recorded.
  task.wait = Task::Wait::None;
  task.end.reset();
  task.running = true;
  task.handle.resume();
  task.running = false;
  if (!task.handle.done()) return;
  task.ended = true;
  childEnded(task, !task.handle.promise().failed);
}

// A child's end reaches its parent: at once when it returned or failed (in the same phase),
// in the next frame's sequence phase when it was stopped.
void Sequences::childEnded(Task& child, bool finished) {
  Task* parent = child.parent;
  child.parent = nullptr;
  if (parent == nullptr || parent->ended || parent->child != &child) return;
  parent->child = nullptr;
  parent->childFinished = finished && !child.handle.promise().failed;
  if (parent->running) return;  // still inside its co_await: it goes on by itself
  // A finished or failed child is at its final suspend point, so its parent resumes now. A stopped
  // one is not, so its parent is scheduled for the next frame.
  if (child.handle.done()) {
    resume(*parent);
    return;
  }
  parent->wait = Task::Wait::NextFrame;
  parent->notBeforeFrame = frame_ + 1;
}

void Sequences::end(Task& task) {
  if (task.ended) return;
  task.ended = true;
  // The links are cut both ways before the child is ended, so its end cannot schedule the parent
  // that is ending too.
  if (Task* child = task.child) {
    task.child = nullptr;
    child->parent = nullptr;
    end(*child);
  }
  childEnded(task, false);
}

void Sequences::stopAll(const Behaviour& behaviour) {
  // Ending a task may schedule its parent; indices keep the walk valid.
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    Task& task = *tasks_[i];
    if (task.owner == &behaviour || task.memberOf == &behaviour) end(task);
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

bool Sequences::holdsStill(const Task& task) const {
  return pacing_.scaleOf(task.owner->node()) <= 0;
}

void Sequences::beginFrame(std::uint64_t frame, float dt) {
  frame_ = frame;
  dt_ = dt;
  endOfFramePassed_ = false;
}

void Sequences::waitSeconds(Task& task, float seconds) {
  task.wait = Task::Wait::Seconds;
  task.waited = 0;
  // A negative or NaN duration counts as 0. A wait of 0.05 begun in frame 10, with steps of 0.02
  // at scale 1, reaches 0.04 in frame 12 and resumes in frame 13.
  task.seconds = std::max(0.0, static_cast<double>(seconds));
  task.notBeforeFrame = frame_ + 1;
}

void Sequences::waitNextFrame(Task& task) {
  task.wait = Task::Wait::NextFrame;
  task.notBeforeFrame = frame_ + 1;
}

void Sequences::waitEndOfFrame(Task& task) {
  task.wait = Task::Wait::EndOfFrame;
  // In frame 10, a wait begun before the end-of-frame pass gets 10, and one begun during or after
  // it gets 11.
  task.endOfFrameGeneration = endOfFramePassed_ ? frame_ + 1 : frame_;
}

void Sequences::waitEnd(Task& task, std::shared_ptr<const EndSignal> end) {
  task.wait = Task::Wait::End;
  task.end = std::move(end);
}

void Sequences::resumeDue() {
  using Wait = Task::Wait;
  const std::size_t count = tasks_.size();  // sequences started meanwhile wait for later frames
  for (std::size_t i = 0; i < count; ++i) {
    // The reference survives sequences being started during the resume: the list holds pointers,
    // and only `sweep` removes tasks.
    Task& task = *tasks_[i];
    if (task.ended || task.running || frame_ < task.notBeforeFrame) continue;
    if (task.wait != Wait::Seconds && task.wait != Wait::NextFrame) continue;
    const float scale = pacing_.scaleOf(task.owner->node());
    if (scale <= 0) continue;
    if (task.wait == Wait::Seconds) {
      task.waited += static_cast<double>(dt_) * scale;
      if (task.waited + kTimeTolerance < task.seconds) continue;
    }
    resume(task);
  }
}

void Sequences::resumeEnded() {
  const std::size_t count = tasks_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Task& task = *tasks_[i];
    if (task.ended || task.running || task.wait != Task::Wait::End) continue;
    if (task.end && !task.end->ended) continue;
    // A task held still keeps its wait and is tried again in later passes; its signal stays set,
    // so the end is not missed.
    if (!holdsStill(task)) resume(task);
  }
}

void Sequences::resumeEndOfFrame() {
  endOfFramePassed_ = true;
  const std::size_t count = tasks_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Task& task = *tasks_[i];
    if (task.ended || task.running || task.wait != Task::Wait::EndOfFrame) continue;
    // The comparison is `<=`, not equality, so a wait whose pass went by while its owner held
    // still resumes in a later one.
    if (task.endOfFrameGeneration <= frame_ && !holdsStill(task)) resume(task);
  }
}

void Sequences::sweep() {
  std::vector<std::unique_ptr<Task>> ended;
  // A task that ended while its coroutine is still executing is kept for a later sweep, as only a
  // suspended frame may be destroyed.
  auto split = std::stable_partition(
      tasks_.begin(), tasks_.end(), [](const auto& task) { return !task->ended || task->running; });
  std::move(split, tasks_.end(), std::back_inserter(ended));
  tasks_.erase(split, tasks_.end());
  // Freeing a frame runs its locals' destructors, which may start or stop sequences.
  for (auto& task : ended) task->handle.destroy();
}
