#include "engine/sdl/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "base/log.h"

namespace {

// SDL's hint callbacks run on the thread that sets the hint.
void noteSettingThread(void* userdata, const char* /*name*/, const char* /*oldValue*/,
                       const char* newValue) {
  if (newValue != nullptr && std::string(newValue) == "dummy") {
    static_cast<std::vector<std::thread::id>*>(userdata)->push_back(std::this_thread::get_id());
  }
}

// A sound device that cannot be opened (here: a driver name SDL does not know, the same failure
// a machine without a sound card gives) falls back to silence with a single warning, opened at
// once or after the first frame. The switch to the silent driver is an SDL hint, which the
// frame's thread reads while it draws and SDL does not lock: it is set on the thread that owns
// the sound, never on the one that opens the device.
TEST(SdlAudio, WithoutASoundDeviceRunsSilentAfterOneWarning) {
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = previous ? previous : "";
  for (const SdlAudio::Opening opening : {SdlAudio::Opening::Now, SdlAudio::Opening::Deferred}) {
    SCOPED_TRACE(opening == SdlAudio::Opening::Now ? "opened at once" : "opened later");
    setenv("SDL_AUDIODRIVER", "no-such-sound-device", 1);
    std::vector<std::thread::id> settingThreads;
    SDL_AddHintCallback(SDL_HINT_AUDIODRIVER, noteSettingThread, &settingThreads);
    {
      logging::Capture log;
      SdlAudio audio(opening);
      audio.finishOpening();
      EXPECT_TRUE(audio.enabled());
      EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
      int warnings = 0, errors = 0;
      for (const logging::Line& line : log.lines()) {
        warnings += line.level == logging::Level::Warning;
        errors += line.level == logging::Level::Error;
      }
      EXPECT_EQ(warnings, 1);
      EXPECT_EQ(errors, 0);
      EXPECT_TRUE(log.contains("no sound device"));
      EXPECT_TRUE(log.contains("no-such-sound-device"));
    }
    SDL_DelHintCallback(SDL_HINT_AUDIODRIVER, noteSettingThread, &settingThreads);
    EXPECT_EQ(settingThreads, std::vector<std::thread::id>{std::this_thread::get_id()});
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    SDL_Quit();
  }
  if (previous) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
}

}  // namespace
