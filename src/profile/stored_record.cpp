/*
 * Tells a stored text from a stored number and copies either under a new key, so that a caller can
 * then replace the value without losing it. keepAside leaves the original key as it is.
 */
#include "profile/stored_record.h"

#include <fmt/format.h>

#include "base/clock.h"
#include "base/prefs.h"

std::optional<std::string> storedText(const Prefs& store, const std::string& key) {
  // Two different fallbacks tell a stored text equal to one of them from a value of the other
  // kind.
  if (std::string text = store.getString(key, "\x01"); text != "\x01") return text;
  // A stored "\x01" looks like the fallback to the call above but differs from "\x02", so it is
  // returned here.
  if (std::string text = store.getString(key, "\x02"); text != "\x02") return text;
  return std::nullopt;
}

std::string keepAside(Prefs& store, const Clock& clock, const std::string& key) {
  const DateTime now = clock.now();
  const std::string stamp = fmt::format("{}.corrupt.{:04}{:02}{:02}-{:02}{:02}{:02}", key, now.year,
                                        now.month, now.day, now.hour, now.minute, now.second);
  std::string aside = stamp;
  for (int n = 1; store.hasKey(aside); ++n) aside = stamp + "-" + std::to_string(n);
  if (const std::optional<std::string> text = storedText(store, key)) {
    store.setString(aside, *text);
  } else {
    store.setInt(aside, store.getInt(key));
  }
  return aside;
}
