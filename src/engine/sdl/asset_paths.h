#pragma once

#include <string>
#include <vector>

// Where the game's `assets` folder is. In order: the TIENLEN_ASSETS environment variable, then
// beside the executable (an installed game), then up from it (a build tree:
// build/<dir>/src/app/tienlen), then the source tree the program was built from. A folder
// counts only if it holds the game's font. Empty (and one error line) when there is none.
std::string findAssetsDir();

// The places findAssetsDir looks, in order (for its error line and for tests).
std::vector<std::string> assetDirCandidates();

// Whether `dir` is an assets folder: it holds fonts/DejaVuSans.ttf.
bool isAssetsDir(const std::string& dir);
