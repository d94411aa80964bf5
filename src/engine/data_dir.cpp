#include "engine/data_dir.h"

#include <system_error>

#include "base/log.h"
#include "engine/backend.h"

std::filesystem::path resolveDataDir(Backend& backend,
                                     const std::optional<std::string>& overrideDir) {
  if (overrideDir && !overrideDir->empty()) return std::filesystem::path(*overrideDir);
  return backend.defaultDataDir();
}

bool ensureDataDir(const std::filesystem::path& dir) {
  std::error_code failure;
  if (std::filesystem::is_directory(dir, failure)) return true;
  std::filesystem::create_directories(dir, failure);
  if (!failure && std::filesystem::is_directory(dir, failure)) return true;
  logging::error("Cannot make the data folder \"{}\": {}", dir.string(),
                 failure ? failure.message() : std::string("not a folder"));
  return false;
}
