#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/texts.h"

// The player's choices, kept across launches as one JSON text under "KEY_SETTINGS", fields in
// declaration order:
//   {"sound":true,"music":true,"background":0,"difficulty":"normal","language":"vi",
//    "handOrder":"rank","animationSpeed":"normal","fourColourDeck":false}

// Who sits at the three other seats: the default bots ("Thường") or three strong bots ("Khó").
enum class Difficulty { Normal, Hard };
// How the hand is laid out: by rank (as dealt), or grouped by the combinations it holds.
enum class HandOrder { ByRank, ByCombination };
enum class AnimationSpeed { Normal, Fast };

struct GameSettings {
  bool sound = true;   // the effects play
  bool music = true;   // the background music plays
  int background = 0;  // the table's felt, as the settings offer them
  Difficulty difficulty = Difficulty::Normal;
  Language language = Language::Vietnamese;
  HandOrder handOrder = HandOrder::ByRank;
  AnimationSpeed animationSpeed = AnimationSpeed::Normal;
  bool fourColourDeck = false;  // clubs green and diamonds blue

  friend bool operator==(const GameSettings&, const GameSettings&) = default;
};

// The compact JSON text of the settings.
std::string toJson(const GameSettings& settings);

// What reading a stored text found. Unreadable: not a JSON object at all (nothing kept). Else
// every field that is there with a value it can take is kept, and each other field has its
// default and a line in `defaulted` that says why.
struct SettingsReading {
  bool readable = false;
  GameSettings settings;
  std::string problem;                 // unreadable: what was wrong
  std::vector<std::string> defaulted;  // readable: the fields that took their default, and why
};

SettingsReading readGameSettings(std::string_view text);
