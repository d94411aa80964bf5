#pragma once

#include <string>
#include <string_view>

class Clips;
class Node;
class Scene;
class SoundBase;

// The game's sounds: one OGG file a key in the assets folder's sounds/, named after the key in
// lower case ("CLICK" -> sounds/click.ogg), registered as the clip "Sound/<KEY>".
//
//   addSoundClips(engine.clips(), backend->assetsDir());
//   scene.createRoot("SoundManager").add<SoundManager>();  // before the player (it registers)
//   buildSoundPlayer(scene, engine.clips());
//
// The files are made by scripts/make-sounds.sh and committed; nothing is generated at run time.

std::string soundClipPath(std::string_view key);  // "Sound/CLICK"
std::string soundFileName(std::string_view key);  // "click.ogg"

// Loads every key's file from `assetsDir`/sounds. A file that cannot be read is one error line
// naming it, and its key has no clip. Returns how many clips were loaded.
int addSoundClips(Clips& clips, const std::string& assetsDir);

// The scene's sound player: a node "Sound" under `parent` (null: a root) with a SoundBase, and
// two children "Music" and "Effects" holding its sources. Its `audios` list every key that has a
// clip, in key order. The player registers with the SoundManager, and so starts the music, when
// the build is done (or when the scene load it is part of is). Null only if the build failed
// (it is logged).
SoundBase* buildSoundPlayer(Scene& scene, const Clips& clips, Node* parent = nullptr);

// How loud each source plays: the music stays under the effects and voices.
inline constexpr float kMusicVolume = 0.45f;
inline constexpr float kEffectsVolume = 1.0f;
