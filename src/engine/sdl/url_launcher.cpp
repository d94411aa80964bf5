#include "engine/sdl/url_launcher.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "base/log.h"
#include "engine/url.h"

// In the browser the page opens the address in a new tab, cut off from this one (noopener).
// clang-format off
EM_JS(int, tl_open_in_new_tab, (const char* url), {
  const opened = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
  return opened === null ? 0 : 1;
});
// clang-format on

UrlLauncher::~UrlLauncher() = default;

bool UrlLauncher::open(const std::string& url) {
  if (!isOpenableUrl(url)) {
    logging::error("refusing to open \"{}\": only http and https addresses are opened", url);
    return false;
  }
  // With noopener the browser hands back no window, so the answer says nothing: it was asked.
  tl_open_in_new_tab(url.c_str());
  logging::info("opening {}", url);
  return true;
}

void UrlLauncher::reapFinished() {}

#elif defined(_WIN32)
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "base/log.h"
#include "engine/sdl/system_text.h"
#include "engine/url.h"

UrlLauncher::~UrlLauncher() = default;

bool UrlLauncher::open(const std::string& url) {
  if (!isOpenableUrl(url)) {
    logging::error("refusing to open \"{}\": only http and https addresses are opened", url);
    return false;
  }
  // The address is printable ASCII (isOpenableUrl), so it reaches the browser as given.
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", toWide(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (result <= 32) {  // ShellExecute's way of saying it failed
    logging::error("cannot open {}: the system refused it (code {})", url, result);
    return false;
  }
  logging::info("opening {}", url);
  return true;
}

// The shell hands the address over and keeps no child of ours to wait for.
void UrlLauncher::reapFinished() {}

#else
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "base/log.h"
#include "engine/url.h"

extern char** environ;

UrlLauncher::~UrlLauncher() { reapFinished(); }

bool UrlLauncher::open(const std::string& url) {
  reapFinished();
  if (!isOpenableUrl(url)) {
    logging::error("refusing to open \"{}\": only http and https addresses are opened", url);
    return false;
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Its own process group, so a terminal's Ctrl-C meant for the game does not reach the browser.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, program.c_str(), nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) {
    logging::error("cannot open {}: cannot start xdg-open: {}", url, std::strerror(failed));
    return false;
  }
  running_.push_back(pid);
  logging::info("opening {}", url);
  return true;
}

void UrlLauncher::reapFinished() {
  std::erase_if(running_, [](pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) != 0;  // finished, or no longer ours to wait for
  });
}

#endif
