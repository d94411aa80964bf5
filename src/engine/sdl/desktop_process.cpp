#include "engine/sdl/desktop_process.h"

#ifdef _WIN32
#include <SDL.h>
#include <windows.h>

#include <cstdio>
#endif

#ifdef _WIN32

namespace {

bool valid(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

}  // namespace

void prepareDesktopProcess() {
  // Output already redirected (a script, a pipe, a file) is kept; otherwise the console of the
  // program that started the game, if it has one.
  if (!valid(GetStdHandle(STD_ERROR_HANDLE)) && AttachConsole(ATTACH_PARENT_PROCESS)) {
    std::FILE* ignored = nullptr;
    freopen_s(&ignored, "CONOUT$", "w", stdout);
    freopen_s(&ignored, "CONOUT$", "w", stderr);
  }
  // Before SDL makes a window: the window is sized in points and drawn in pixels.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_SCALING, "1");
}

std::filesystem::path windowedLogFile(const std::filesystem::path& dataDir) {
  return dataDir.empty() ? dataDir : dataDir / "tienlen.log";
}

#else

void prepareDesktopProcess() {}

std::filesystem::path windowedLogFile(const std::filesystem::path& /*dataDir*/) { return {}; }

#endif
