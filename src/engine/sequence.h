#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

class Behaviour;
class Pacing;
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
//   Sequence BaseHub::PlayThenReveal(std::vector<int> cards) {
//     co_await tweens().moveLocal(group, {}, 0.5f);  // the end of a tween
//     co_await Reveal(cards);                       // another sequence, to its end
//   }
//
// A sequence does nothing until `Behaviour::start` runs it; it then runs at once up to its first
// `co_await`. Its owner is the behaviour that starts it. A member sequence of another behaviour
// (`hand.start(hub.Flight())`) belongs to both: it is refused when either is inactive, and it
// ends when either is deactivated or destroyed, so it can never run on a freed object.
// It ends when its body returns, when its owner calls `stopAllSequences`, and when its owner's
// node (or that other behaviour's) is deactivated or destroyed; an ended sequence's frame is
// freed at the end of the frame.
// A sequence outlives the call that starts it, so it takes its parameters by value (pointers
// and handles included), never by reference; and it is a member or free function, never a
// lambda (a lambda's captures die with the lambda object, before the sequence resumes).
class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;
  struct Task;  // the scheduler's record of one running sequence

  Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Sequence& operator=(Sequence&&) = delete;
  Sequence(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();  // never started
  }

  struct promise_type {
    Task* task = nullptr;
    Behaviour* memberOf = nullptr;  // the behaviour whose member function this is, if any
    bool failed = false;

    promise_type() = default;
    // The coroutine's first parameter (a member's object): a behaviour is remembered, so the
    // sequence can end with it.
    template <class First, class... Rest>
    explicit promise_type(First& first, Rest&... /*rest*/) {
      // g++ deduces a member's object as a reference type, hence remove_cvref.
      using Object = std::remove_cvref_t<First>;
      if constexpr (std::is_base_of_v<Behaviour, Object>) {
        memberOf = const_cast<Object*>(&first);
      }
    }

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };

  // Awaiting a sequence runs it as a child (same owner) and resumes when it ends; the result is
  // true when it ran to its end, false when it failed, was refused or was stopped.
  struct ChildAwaiter {
    Handle child;
    Handle parent{};
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle awaiting);
    bool await_resume() const noexcept;
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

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

// The end of something a sequence can wait for (a tween): set once by whatever runs it.
struct EndSignal {
  bool ended = false;
  bool completed = false;  // it reached its end, rather than being stopped or replaced
};

// What a sequence can wait for. Use them through `Behaviour::wait`, `endOfFrame`, `nextFrame`,
// and `co_await` on a TweenHandle or a Sequence.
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
// Gives true when the awaited thing completed, false when it was stopped (or there was none).
struct WaitEnd {
  std::shared_ptr<const EndSignal> end;
  bool await_ready() const noexcept { return !end || end->ended; }
  void await_suspend(Sequence::Handle handle) const;
  bool await_resume() const noexcept { return end && end->completed; }
};

// The engine's scheduler of sequences. Timing rules, by the frame phases of engine.h:
// - `wait(s)` resumes in the sequence phase (3) of the first later frame by which s seconds of
//   the owner's time have passed since the wait began; `wait(0)` and `nextFrame()` therefore
//   resume in the next frame, never in the one that started them.
// - `endOfFrame()` resumes after the frame has been drawn (6), in the same frame; every such wait
//   begun before that point of the frame resumes there. One begun after it (or between frames)
//   resumes at the end of the next frame.
// - `co_await tween` resumes right after the tween phase (4) of the frame in which the tween
//   completes (after every completion callback of that step), or of the first frame after it
//   was stopped, replaced or lost its node; at once when it has ended already.
// - `co_await sequence` runs the child at once up to its first wait; the parent resumes at the
//   moment the child's body returns (or fails), in the same phase; when the child is stopped
//   instead, the parent resumes in the sequence phase of the next frame. Stopping the parent
//   stops the child.
// - The owner's time (TimeScale): waits count it, not the engine's; while the owner's part of
//   the tree holds still (paused, or a scale of 0) no wait of it resumes, of whatever kind.
class Sequences {
 public:
  using Task = Sequence::Task;

  explicit Sequences(const Pacing& pacing) : pacing_(pacing) {}
  Sequences(const Sequences&) = delete;
  Sequences& operator=(const Sequences&) = delete;
  ~Sequences();

  // Runs `sequence` up to its first wait. An inactive owner (or an inactive behaviour the
  // sequence is a member of) refuses it (warning).
  void start(Behaviour& owner, Sequence sequence);
  // Ends every sequence owned by `behaviour`, and every sequence that is its member.
  void stopAll(const Behaviour& behaviour);
  std::size_t running() const;
  std::size_t runningFor(const Behaviour& owner) const;

  // Frame loop entry points.
  void beginFrame(std::uint64_t frame, float dt);
  void resumeDue();
  void resumeEnded();  // after the tweens
  void resumeEndOfFrame();
  void sweep();  // frees the frames of ended sequences

  // Awaitable entry points.
  void waitSeconds(Task& task, float seconds);
  void waitEndOfFrame(Task& task);
  void waitNextFrame(Task& task);
  void waitEnd(Task& task, std::shared_ptr<const EndSignal> end);
  bool startChild(Task& parent, Sequence::Handle child);  // true: the parent waits for it

 private:
  Task* launch(Behaviour& owner, Sequence::Handle handle, Task* parent);
  void resume(Task& task);
  void end(Task& task);
  void childEnded(Task& child, bool finished);
  bool holdsStill(const Task& task) const;

  const Pacing& pacing_;
  std::vector<std::unique_ptr<Task>> tasks_;
  std::uint64_t frame_ = 0;
  float dt_ = 0;
  bool endOfFramePassed_ = false;
};

struct Sequence::Task {
  enum class Wait { None, Seconds, NextFrame, EndOfFrame, End, Child };
  Sequences* scheduler = nullptr;
  Behaviour* owner = nullptr;
  Behaviour* memberOf = nullptr;
  Sequence::Handle handle;
  Wait wait = Wait::None;
  double waited = 0;                       // Seconds: owner's time passed so far
  double seconds = 0;                      // Seconds: how long
  std::uint64_t notBeforeFrame = 0;        // Seconds / NextFrame: the first frame it may resume in
  std::uint64_t endOfFrameGeneration = 0;  // EndOfFrame: the end-of-frame pass it resumes in
  std::shared_ptr<const EndSignal> end;    // End: what it waits for
  Task* parent = nullptr;                  // the sequence awaiting this one
  Task* child = nullptr;                   // Child: the sequence this one awaits
  bool childFinished = false;              // the last child's outcome
  bool running = false;
  bool ended = false;
};
