#include "profile/stored_record.h"

#include "base/clock.h"

std::string keepAside(Prefs& store, const Clock& clock, const std::string& key) {
  return keepAside(store, key, clock.now());
}
