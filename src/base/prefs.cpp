/*
 * Reads typed values from the in-memory store, closes write batches and moves unreadable records
 * to a dated key. keepAside() relies on storedText() to learn which kind of value a key holds,
 * since the store interface has no direct way to ask. It leaves the original key in place.
 */
#include "base/prefs.h"

#include <fmt/format.h>

#include "base/clock.h"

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

std::optional<std::string> storedText(const Prefs& store, const std::string& key) {
  // Two different fallbacks tell a stored text equal to one of them from a value of the other
  // kind.
  if (std::string text = store.getString(key, "\x01"); text != "\x01") return text;
  // A stored "\x01" equals the first fallback but not this one, so it is returned here; a missing
  // key or a number yields both fallbacks.
  if (std::string text = store.getString(key, "\x02"); text != "\x02") return text;
  return std::nullopt;
}

void Prefs::commit() {
  // A commit without a begin() is ignored, so the depth never goes negative.
  if (batchDepth_ == 0) return;
  if (--batchDepth_ == 0) save();
}

std::string asideStamp(const std::string& key, const DateTime& now) {
  return fmt::format("{}.corrupt.{:04}{:02}{:02}-{:02}{:02}{:02}", key, now.year, now.month,
                     now.day, now.hour, now.minute, now.second);
}

bool isAsideKey(const std::string& key) { return key.find(".corrupt.") != std::string::npos; }

std::string keepAside(Prefs& store, const std::string& key, const DateTime& now) {
  const std::string aside =
      asideKey(key, now, [&](const std::string& name) { return store.hasKey(name); });
  if (const std::optional<std::string> text = storedText(store, key)) {
    store.setString(aside, *text);
  } else {
    store.setInt(aside, store.getInt(key));
  }
  return aside;
}
