// Every SDL test runs without a display or a sound card: SDL's offscreen video with the software
// renderer (whose output is the same on every machine) drawing straight into the window's own
// pixels (no GL behind them), and SDL's silent audio driver. Set before any test starts SDL; an
// environment that already chose a driver keeps it.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {
class HeadlessSdl : public testing::Environment {
 public:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
};
const auto* const kHeadlessSdl = testing::AddGlobalTestEnvironment(new HeadlessSdl);
}  // namespace
