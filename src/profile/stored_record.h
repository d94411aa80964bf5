#pragma once

#include <string>

#include "base/prefs.h"

class Clock;

// What the JSON records kept under one preference key (the user under "KEY_USER", the
// statistics under "KEY_STATS", the settings under "KEY_SETTINGS") share when their stored
// value cannot be read: it is never overwritten unseen, but first copied aside.
// `storedText` (base/prefs.h) reads the text under a key, none when it holds a number.

// Copies the value under `key`, text or number, to "<key>.corrupt.<YYYYmmdd-HHMMSS>" in the
// device's local time (with "-1", "-2"... when that key is taken) and returns the key it used.
std::string keepAside(Prefs& store, const Clock& clock, const std::string& key);
