/*
 * Passes requests for effects to the scene's player, and stores the two mute flags before passing
 * their new values on to the listeners registered for them.
 */
#include "shell/sound_manager.h"

#include "engine/scene.h"

void SoundManager::OnPlaySound(std::string_view key) {
  // The search runs only while no player is held; once one is found, later requests go straight to
  // it.
  if (!sound) sound = scene().findActive<SoundBase>();
  if (sound) sound->PlayOnShot(key);
}

void SoundManager::OnChangeSettingMusic(bool music) {
  // The flag is stored before the listeners are called, so one that reads isMusic instead of its
  // argument sees the new value too.
  isMusic = music;
  if (callbackMusic) callbackMusic->notify(isMusic);
}

void SoundManager::OnChangeSettingSound(bool effects) {
  isSound = effects;
  // The list exists only after a first AddSettingSound. A later listener misses nothing, because
  // registering hands it the stored flag.
  if (callbackSound) callbackSound->notify(isSound);
}
