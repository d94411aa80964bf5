/*
 * Picks the data folder, where an override that is not empty wins over the backend's default, and
 * as a separate step creates it.
 */
#include "engine/data_dir.h"

#include <system_error>

#include "base/log.h"
#include "base/utf8_path.h"
#include "engine/backend.h"

std::filesystem::path resolveDataDir(Backend& backend,
                                     const std::optional<std::string>& overrideDir) {
  if (overrideDir && !overrideDir->empty()) return pathFromUtf8(*overrideDir);
  return backend.defaultDataDir();
}

bool ensureDataDir(const std::filesystem::path& dir) {
  std::error_code failure;
  if (std::filesystem::is_directory(dir, failure)) return true;
  std::filesystem::create_directories(dir, failure);
  // Looks again even when no error was reported, so `true` means that a folder was seen at the
  // path.
  if (!failure && std::filesystem::is_directory(dir, failure)) return true;
  logging::error("Cannot make the data folder \"{}\": {}", utf8Path(dir),
                 failure ? failure.message() : std::string("not a folder"));
  return false;
}
