#pragma once

class Engine;
class GameManager;
class SoundManager;

// The settings kept from the last run (profile/user_settings.h), applied as the game starts: the
// record is read before anything that starts from it, so the sound player's first music, the
// texts and every screen's felt already follow the player's choice.
//
//   addStoredSettings(engine);      // first, beside the profile
//   applyStoredSound(manager);      // before the sound player registers
//   showStoredBackground(manager);  // in each scene's dialog layer
void addStoredSettings(Engine& engine);
void applyStoredSound(SoundManager& manager);
void showStoredBackground(GameManager& manager);
