#pragma once

#include <optional>
#include <string>

class Clock;
class Prefs;

// The repair path of a JSON record kept under one preference key ("KEY_USER", "KEY_SETTINGS"):
// a record that cannot be read is never overwritten unseen, but first copied aside.

// The text under `key`, or nothing when the key holds a number (or is missing).
std::optional<std::string> storedText(const Prefs& store, const std::string& key);

// Copies the value under `key` (text or number, as stored) to "<key>.corrupt.<YYYYMMDD-HHMMSS>"
// of the clock's local time, with "-1", "-2"... when that key is taken; returns the key used.
std::string keepAside(Prefs& store, const Clock& clock, const std::string& key);
