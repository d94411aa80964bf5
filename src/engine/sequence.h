#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

class Behaviour;
class Sequences;

// A timed sequence: a coroutine owned by a behaviour and resumed by the engine's frame loop.
//
//   Sequence TLController::OnWaitingBot(TLPlayer* p) {
//     co_await wait(random.range(1.5f, 2.5f));
//     game->processForBot(p);
//   }
//   ...
//   start(OnWaitingBot(p));
//
// A sequence does nothing until `Behaviour::start` runs it; it then runs at once up to its first
// `co_await`. It ends when its body returns, when its owner calls `stopAllSequences`, and when
// its owner's node is deactivated or destroyed; an ended sequence's frame is freed.
// A sequence outlives the call that starts it, so it takes its parameters by value (pointers
// and handles included), never by reference.
class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Sequence& operator=(Sequence&&) = delete;
  Sequence(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();  // never started
  }

  struct Task;  // the scheduler's record of one running sequence

  struct promise_type {
    Task* task = nullptr;
    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };

 private:
  friend class Sequences;
  explicit Sequence(Handle handle) : handle_(handle) {}
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  Handle handle_;
};

// What a sequence can wait for. Use them through `Behaviour::wait`, `endOfFrame`, `nextFrame`.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const;
  void await_resume() const noexcept {}
};
struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const;
  void await_resume() const noexcept {}
};
struct WaitNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const;
  void await_resume() const noexcept {}
};

// The engine's scheduler of sequences. Timing rules:
// - `wait(s)` resumes in the sequence phase of the first later frame whose time is at or after
//   the time the wait began plus s; `wait(0)` and `nextFrame()` therefore resume in the next
//   frame, never in the one that started them.
// - `endOfFrame()` resumes after the frame has been drawn, in the same frame; every such wait
//   begun before that point of the frame resumes there. One begun after it (or between frames)
//   resumes at the end of the next frame.
class Sequences {
 public:
  using Task = Sequence::Task;

  Sequences() = default;
  Sequences(const Sequences&) = delete;
  Sequences& operator=(const Sequences&) = delete;
  ~Sequences();

  // Runs `sequence` up to its first wait. An owner that is not active refuses it (warning).
  void start(Behaviour& owner, Sequence sequence);
  void stopAll(const Behaviour& owner);
  std::size_t running() const;
  std::size_t runningFor(const Behaviour& owner) const;

  // Frame loop entry points.
  void beginFrame(double time, std::uint64_t frame);
  void resumeDue();
  void resumeEndOfFrame();
  void sweep();  // frees the frames of ended sequences

  // Awaitable entry points.
  void waitSeconds(Task& task, float seconds);
  void waitEndOfFrame(Task& task);
  void waitNextFrame(Task& task);

 private:
  void resume(Task& task);

  std::vector<std::unique_ptr<Task>> tasks_;
  double time_ = 0;
  std::uint64_t frame_ = 0;
  bool endOfFramePassed_ = false;
  std::uint64_t endOfFrameGeneration_ = 0;
};

struct Sequence::Task {
  enum class Wait { None, Seconds, NextFrame, EndOfFrame };
  Sequences* scheduler = nullptr;
  Behaviour* owner = nullptr;
  Sequence::Handle handle;
  Wait wait = Wait::None;
  double resumeAt = 0;
  std::uint64_t notBeforeFrame = 0;        // Seconds / NextFrame: the first frame it may resume in
  std::uint64_t endOfFrameGeneration = 0;  // EndOfFrame: the end-of-frame pass it resumes in
  bool running = false;
  bool ended = false;
};
