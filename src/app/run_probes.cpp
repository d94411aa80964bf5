/*
 * Four behaviours that measure, picture or end a run. Three of them start a coroutine at the first
 * frame, and it waits there before it acts; the signal one instead polls, every frame, a flag its
 * handler sets. FirstFrameReport joins both ways: its coroutine sets the starting times and then
 * opens the watch that onFrame carries on. The two that quit only ask the engine to.
 */
#include "app/run_probes.h"

#include <algorithm>
#include <filesystem>

#include "base/log.h"
#include "base/utf8_path.h"
#include "engine/engine.h"

void FirstFrameReport::onFirstFrame() { start(reportAfterDrawing()); }

Sequence FirstFrameReport::reportAfterDrawing() {
  co_await endOfFrame();
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart)
          .count();
  logging::info("first frame shown {:.0f} ms after start", ms);
  // Both times start together, so the first gap is measured from here. onFrame ignores everything
  // until watching_ is set.
  shown_ = lastFrame_ = std::chrono::steady_clock::now();
  watching_ = true;
}

void FirstFrameReport::onFrame(float /*dt*/) {
  if (!watching_) return;
  // Wall time, not the frame's duration: the engine caps that, and a stall is what is seen.
  const auto now = std::chrono::steady_clock::now();
  longestMs_ = std::max(longestMs_, std::chrono::duration<double, std::milli>(now - lastFrame_).count());
  lastFrame_ = now;
  // Tested after longestMs_ is updated, so a stall running past the end of the watch still counts
  // whole.
  if (std::chrono::duration<double>(now - shown_).count() < watchSeconds) return;
  watching_ = false;
  logging::info("longest frame of the first {:.0f} s: {:.0f} ms", watchSeconds, longestMs_);
}

void ScreenshotTimer::onFirstFrame() { start(takeAndQuit()); }

Sequence ScreenshotTimer::takeAndQuit() {
  if (everySeconds > 0) {
    const double until = engine().time() + afterSeconds;
    const std::filesystem::path base = pathFromUtf8(pngPath);
    // Stops where the next numbered shot would reach the end, which belongs to the final picture:
    // with 1 s and every 0.25 s, shots fall at about 0.25, 0.5 and 0.75 s.
    for (int shot = 1; engine().time() + everySeconds < until; ++shot) {
      co_await wait(everySeconds);
      const std::string name =
          fmt::format("{}-{:04d}{}", utf8Path(base.stem()), shot, utf8Path(base.extension()));
      engine().backend().saveScreenshot(utf8Path(base.parent_path() / pathFromUtf8(name)));
    }
    // Waits for what is left until the fixed end, so overlong waits in the loop do not add up.
    co_await wait(static_cast<float>(until - engine().time()));
  } else {
    co_await wait(afterSeconds);
  }
  saved_ = engine().backend().saveScreenshot(pngPath);
  engine().quit();
}

void ScreenshotTimer::onQuit() {
  if (saved_) return;
  // A run that ends sooner (--run-for, --matches) is shot as it ends.
  logging::info("the run ended before {:.1f} s: its last frame is saved", afterSeconds);
  saved_ = engine().backend().saveScreenshot(pngPath);
}

void QuitTimer::onFirstFrame() { start(quitLater()); }

Sequence QuitTimer::quitLater() {
  const double startedAt = engine().time();
  const std::uint64_t firstFrame = engine().frameCount();
  co_await wait(static_cast<float>(afterSeconds));
  logging::info("quitting after {:.2f} s and {} frames, as --run-for asked",
                engine().time() - startedAt, engine().frameCount() - firstFrame);
  engine().quit();
}

void QuitOnSignal::note(int signal) {
  // Only the number is kept; logging and quitting wait for onFrame, since a signal handler may do
  // very little.
  received_ = signal;
  std::signal(signal, SIG_DFL);
}

void QuitOnSignal::onFrame(float /*dt*/) {
  // received_ is never cleared, so the check on quitRequested keeps the message from repeating.
  if (received_ == 0 || engine().quitRequested()) return;
  logging::info("quitting on signal {}", static_cast<int>(received_));
  engine().quit();
}
