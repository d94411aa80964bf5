#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The folder that holds the player's data (the preference store). The first that is set wins:
// the `--data-dir` option (`overrideDir`), the TIENLEN_DATA_DIR variable, $XDG_DATA_HOME/tienlen
// (an absolute XDG_DATA_HOME only), ~/.local/share/tienlen. Empty when none can be found.
std::filesystem::path resolveDataDir(const std::optional<std::string>& overrideDir = std::nullopt);

// Creates the folder (and its parents) when missing; false, with an error line, when it cannot.
bool ensureDataDir(const std::filesystem::path& dir);
