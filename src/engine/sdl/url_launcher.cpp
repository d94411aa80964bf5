#include "engine/sdl/url_launcher.h"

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
