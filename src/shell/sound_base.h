#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend.h"
#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/sound_source.h"

// The sound player placed in the scene: a looping music source, an effects source on which
// effects overlap, and the clips by key. When it is created it registers with the SoundManager
// as the player and as the listener of both mute flags, which starts the music at once unless
// the music is muted.
//
// Fill its fields before it is created (inside a prefab build or a scene load): the key table
// is built from `audios` then.
class SoundBase : public Behaviour {
 public:
  struct AudioModel {
    std::string key;
    ClipId audioClip = 0;
  };

  Ref<SoundSource> audioMusic;
  Ref<SoundSource> audioSound;
  std::vector<AudioModel> audios;
  std::map<std::string, AudioModel, std::less<>> models;  // from `audios`; the first of a key wins
  std::any data;                                          // the manager's, kept and not used

  // Registers this player with the manager, handing it the manager's `data`.
  virtual void OnLoadSound(std::any managerData);
  // Music listener: mutes the music, or restarts "BG" from its start, looping.
  virtual void OnPlayMusic(bool isMusic);
  // Effects listener: mutes the effects source (effects still start on it, unheard).
  virtual void OnPlaySound(bool isSound);
  // Starts the clip of `key` once on the effects source; an unknown key does nothing.
  virtual void PlayOnShot(std::string_view key);
  // The entry of `key`, or null.
  virtual const AudioModel* getAudioModelByKey(std::string_view key) const;

 protected:
  void onCreated() override;
};
