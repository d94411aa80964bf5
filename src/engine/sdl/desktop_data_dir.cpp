#include "engine/sdl/desktop_data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string homeDir() {
  if (std::string home = env("HOME"); !home.empty()) return home;
  std::vector<char> buffer(16'384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir) {
    return found->pw_dir;
  }
  return {};
}

}  // namespace

std::filesystem::path desktopDataDir() {
  if (std::string dir = env("TIENLEN_DATA_DIR"); !dir.empty()) return dir;
  if (std::filesystem::path xdg = env("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / "tienlen";
  if (std::string home = homeDir(); !home.empty()) {
    return std::filesystem::path(home) / ".local" / "share" / "tienlen";
  }
  return {};
}
