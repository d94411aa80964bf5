#include "base/prefs.h"

std::string MemoryPrefs::getString(const std::string& key, const std::string& fallback) const {
  auto found = values_.find(key);
  if (found == values_.end()) return fallback;
  if (const auto* text = std::get_if<std::string>(&found->second)) return *text;
  return fallback;
}

int MemoryPrefs::getInt(const std::string& key, int fallback) const {
  auto found = values_.find(key);
  if (found == values_.end()) return fallback;
  if (const auto* number = std::get_if<int>(&found->second)) return *number;
  return fallback;
}
