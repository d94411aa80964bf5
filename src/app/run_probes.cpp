#include "app/run_probes.h"

#include "base/log.h"
#include "engine/engine.h"

void FirstFrameReport::onFirstFrame() { start(reportAfterDrawing()); }

Sequence FirstFrameReport::reportAfterDrawing() {
  co_await endOfFrame();
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart)
          .count();
  logging::info("first frame shown {:.0f} ms after start", ms);
}

void ScreenshotTimer::onFirstFrame() { start(takeAndQuit()); }

Sequence ScreenshotTimer::takeAndQuit() {
  co_await wait(afterSeconds);
  saved_ = engine().backend().saveScreenshot(pngPath);
  engine().quit();
}
