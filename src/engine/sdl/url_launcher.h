#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Opens web pages in the desktop's browser. The address goes to the desktop's opener
// (`xdg-open`) as a single argument of a directly started program, never through a shell, and
// only an address `isOpenableUrl` accepts gets that far.
class UrlLauncher {
 public:
  UrlLauncher() = default;
  ~UrlLauncher();
  UrlLauncher(const UrlLauncher&) = delete;
  UrlLauncher& operator=(const UrlLauncher&) = delete;

  bool open(const std::string& url);
  // Collects openers that have finished (they normally hand over to the browser and exit).
  void reapFinished();

 private:
  std::vector<pid_t> running_;
};
