#pragma once

#include <filesystem>
#include <optional>
#include <string>

class Backend;

// The folder that holds the player's data (the preference store): the `--data-dir` option
// (`overrideDir`) when it names one, else the platform's default (`Backend::defaultDataDir`).
// Empty when neither has one.
std::filesystem::path resolveDataDir(Backend& backend,
                                     const std::optional<std::string>& overrideDir = std::nullopt);

// Creates the folder (and its parents) when missing; false, with an error line, when it cannot.
bool ensureDataDir(const std::filesystem::path& dir);
