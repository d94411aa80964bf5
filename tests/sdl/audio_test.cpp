#include "engine/sdl/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/log.h"

namespace {

// A sound device that cannot be opened (here: a driver name SDL does not know, the same failure
// a machine without a sound card gives) falls back to silence with a single warning.
TEST(SdlAudio, WithoutASoundDeviceRunsSilentAfterOneWarning) {
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = previous ? previous : "";
  setenv("SDL_AUDIODRIVER", "no-such-sound-device", 1);
  {
    logging::Capture log;
    SdlAudio audio;
    EXPECT_TRUE(audio.enabled());
    int warnings = 0, errors = 0;
    for (const logging::Line& line : log.lines()) {
      warnings += line.level == logging::Level::Warning;
      errors += line.level == logging::Level::Error;
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(log.contains("no sound device"));
  }
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  SDL_Quit();
  if (previous) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
}

}  // namespace
