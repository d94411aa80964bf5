/*
 * Plays the music and the effects by key. Creation builds the key table, then registers with the
 * SoundManager, whose mute flags come back through OnPlayMusic and OnPlaySound. Music and effects
 * look up their clips in the same table.
 */
#include "shell/sound_base.h"

#include <utility>

#include "base/log.h"
#include "shell/sound_keys.h"
#include "shell/sound_manager.h"

void SoundBase::onCreated() {
  // Must come before the registration, which can call OnPlayMusic at once and look up "BG" here.
  // Of two equal keys try_emplace keeps the first: CLICK with clip 3, then CLICK with clip 7,
  // gives 3.
  for (const AudioModel& model : audios) models.try_emplace(model.key, model);
  if (!audioMusic) logging::error("The sound player \"{}\" has no music source", node().name);
  if (!audioSound) logging::error("The sound player \"{}\" has no effects source", node().name);
  SoundManager* manager = SoundManager::Instance();
  if (manager == nullptr) return;  // the lookup has said why
  OnLoadSound(manager->data);
}

void SoundBase::OnLoadSound(std::any managerData) {
  data = std::move(managerData);
  SoundManager* manager = SoundManager::Instance();
  if (manager == nullptr) return;
  manager->sound = this;
  manager->AddSettingMusic(*this, &SoundBase::OnPlayMusic);
  manager->AddSettingSound(*this, &SoundBase::OnPlaySound);
}

void SoundBase::OnPlayMusic(bool isMusic) {
  if (!audioMusic) return;
  audioMusic->setMute(isMusic);
  if (isMusic) return;
  const AudioModel* music = getAudioModelByKey(SoundKey::BG);
  if (music == nullptr) return;
  audioMusic->clip = music->audioClip;
  // Looping is asked for before the voice starts, so the mixer loops it sample for sample.
  audioMusic->setLoop(true);
  audioMusic->play();
}

void SoundBase::OnPlaySound(bool isSound) {
  if (audioSound) audioSound->setMute(isSound);
}

void SoundBase::PlayOnShot(std::string_view key) {
  const AudioModel* model = getAudioModelByKey(key);
  if (model != nullptr && audioSound) audioSound->playOneShot(model->audioClip);
}

// The pointer leads into `models`, so it holds only while that entry stays in the map.
const SoundBase::AudioModel* SoundBase::getAudioModelByKey(std::string_view key) const {
  const auto found = models.find(key);
  return found == models.end() ? nullptr : &found->second;
}
