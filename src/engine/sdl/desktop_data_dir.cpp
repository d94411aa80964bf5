/*
 * Picks the folder for the player's data by trying the override variable, then the platform's own
 * places, and returns the first usable one. It only works out a path: nothing here creates the
 * folder or checks that it exists.
 */
#include "engine/sdl/desktop_data_dir.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h, which they need.
#include <knownfolders.h>
#include <shlobj.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

#include <string>
#include <vector>

#include "base/utf8_path.h"
#include "engine/sdl/system_text.h"

namespace {

#ifdef _WIN32

// The roaming application data folder: %APPDATA%, else the system's own record of it.
std::filesystem::path appDataDir() {
  // A relative APPDATA is passed over, as it would depend on the working directory.
  if (const wchar_t* fromEnvironment = _wgetenv(L"APPDATA");
      fromEnvironment && std::filesystem::path(fromEnvironment).is_absolute()) {
    return fromEnvironment;
  }
  PWSTR known = nullptr;
  std::filesystem::path dir;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known) == S_OK) dir = known;
  // Needed whether or not the call succeeded, and harmless on null. `dir` already has its own
  // copy.
  CoTaskMemFree(known);
  return dir;
}

#else

std::string homeDir() {
  if (std::string home = environmentVariable("HOME"); !home.empty()) return home;
  std::vector<char> buffer(16'384);
  passwd entry{};
  passwd* found = nullptr;
  // A return of 0 with a null `found` means the account has no entry. pw_dir points into `buffer`,
  // so it is returned as a string copy.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir) {
    return found->pw_dir;
  }
  return {};
}

#endif

}  // namespace

std::filesystem::path desktopDataDir() {
  // Used exactly as given, with no "tienlen" added.
  if (std::string dir = environmentVariable("TIENLEN_DATA_DIR"); !dir.empty()) {
    return pathFromUtf8(dir);
  }
#ifdef _WIN32
  if (std::filesystem::path appData = appDataDir(); !appData.empty()) return appData / "tienlen";
  return {};
#else
  // An empty path is not absolute, so an empty value falls through to the home folder.
  if (std::filesystem::path xdg = environmentVariable("XDG_DATA_HOME"); xdg.is_absolute()) {
    return xdg / "tienlen";
  }
  if (std::string home = homeDir(); !home.empty()) {
    return std::filesystem::path(home) / ".local" / "share" / "tienlen";
  }
  return {};
#endif
}
