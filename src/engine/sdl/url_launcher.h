#pragma once

#ifndef _WIN32
#include <sys/types.h>
#endif

#include <string>
#include <vector>

// Opens web pages in the desktop's browser. Only an address `isOpenableUrl` accepts (http and
// https) gets that far, and it never passes through a shell: on Linux it goes to the desktop's
// opener (`xdg-open`) as the single argument of a directly started program, on Windows to
// ShellExecuteW's "open" of that address.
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
#ifndef _WIN32
  std::vector<pid_t> running_;
#endif
};
