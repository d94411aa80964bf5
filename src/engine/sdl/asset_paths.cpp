/*
 * Finds the assets folder by listing candidate places in order and taking the first that holds the
 * font. findAssetsDir logs the choice, or every place it tried when none fits, and then returns an
 * empty string.
 */
#include "engine/sdl/asset_paths.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "base/log.h"
#include "base/utf8_path.h"
#include "engine/sdl/system_text.h"

namespace fs = std::filesystem;

namespace {

std::string executableDir() {
  // SDL allocates this string, so it is copied and then released with SDL_free.
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::string dir = base;
  SDL_free(base);
  return dir;
}

}  // namespace

bool isAssetsDir(const std::string& dir) {
  std::error_code error;
  // An empty `dir` would otherwise test a path relative to the working directory. With the error
  // code, a failed lookup gives false instead of throwing.
  return !dir.empty() && fs::is_regular_file(pathFromUtf8(dir) / "fonts" / "DejaVuSans.ttf", error);
}

std::vector<std::string> assetDirCandidates() {
  std::vector<std::string> candidates;
  if (std::string fromEnvironment = environmentVariable("TIENLEN_ASSETS");
      !fromEnvironment.empty()) {
    // Listed unchecked; findAssetsDir does the testing.
    candidates.push_back(std::move(fromEnvironment));
  }
  if (const std::string exe = executableDir(); !exe.empty()) {
    const fs::path here = pathFromUtf8(exe);
    // Installed (bin/ beside share/), then a build tree: build/<dir>/src/app/tienlen.
    for (const fs::path& relative : {fs::path("assets"), fs::path("../share/tienlen/assets"),
                                     fs::path("../assets"), fs::path("../../../../assets")}) {
      // Purely textual: /w/build/dev/src/app/ with ../../../../assets gives /w/assets, without
      // touching the disk.
      candidates.push_back(utf8Path((here / relative).lexically_normal()));
    }
  }
#ifdef TL_SOURCE_ASSETS_DIR
  candidates.emplace_back(TL_SOURCE_ASSETS_DIR);
#endif
  return candidates;
}

std::string findAssetsDir() {
  // Warns just when the variable is set but unusable; the search then goes on.
  if (const std::string fromEnvironment = environmentVariable("TIENLEN_ASSETS");
      !fromEnvironment.empty() && !isAssetsDir(fromEnvironment)) {
    logging::warning("TIENLEN_ASSETS is {}, which holds no fonts/DejaVuSans.ttf; looking elsewhere",
                     fromEnvironment);
  }
  const std::vector<std::string> candidates = assetDirCandidates();
  for (const std::string& dir : candidates) {
    if (isAssetsDir(dir)) {
      logging::info("Assets from {}", dir);
      return dir;
    }
  }
  std::string looked;
  for (const std::string& dir : candidates) looked += (looked.empty() ? "" : ", ") + dir;
  logging::error(
      "cannot find the game's assets (fonts/DejaVuSans.ttf) in {}; set TIENLEN_ASSETS "
      "to the assets folder. Text will not be drawn",
      looked.empty() ? std::string("no place") : looked);
  return {};
}
