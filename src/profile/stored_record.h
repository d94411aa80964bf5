#pragma once

#include <optional>
#include <string>

class Clock;
class Prefs;

// What the JSON records kept under one preference key (the user under "KEY_USER", the
// statistics under "KEY_STATS", the settings under "KEY_SETTINGS") share when their stored
// value cannot be read: it is never overwritten unseen, but first copied aside.

// The text under `key`, or nothing when the key holds a number (or is missing).
std::optional<std::string> storedText(const Prefs& store, const std::string& key);

// Copies the value under `key`, text or number, to "<key>.corrupt.<YYYYmmdd-HHMMSS>" in the
// device's local time (with "-1", "-2"... when that key is taken) and returns the key it used.
std::string keepAside(Prefs& store, const Clock& clock, const std::string& key);
