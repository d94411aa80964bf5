#pragma once

#include <any>
#include <optional>
#include <string_view>

#include "engine/listener_list.h"
#include "shell/mono_singleton.h"
#include "shell/sound_base.h"

// The front the game plays sounds through: effects by key, and the two mute flags with their
// listeners. The flags live in memory only and start from the scene's values at every launch.
//
//   SoundManager::Instance()->OnPlaySound(SoundKey::CLICK);
//   SoundManager::Instance()->AddSettingMusic(*this, &SettingDialog::OnMusicMuted);
//   SoundManager::Instance()->OnChangeSettingMusic(true);  // mutes; the listeners hear of it
//
// Registering a listener calls it at once with the flag's value, then appends it; registering
// the same operation on the same object again does nothing. A change, even to the same value,
// calls every listener in registration order.
class SoundManager : public MonoSingleton<SoundManager> {
 public:
  static constexpr std::string_view typeName() { return "SoundManager"; }

  // A listener of a mute flag; the argument is the new mute state.
  template <class T>
  using OnSettingAudio = void (T::*)(bool isMute);

  Ref<SoundBase> sound;  // the player: set by the player, or found in the scene when needed
  bool isMusic = false;  // true silences the music
  bool isSound = false;  // true silences the effects
  std::any data;         // handed to the player when it registers

  // Plays the effect of `key` once. An unknown key, or no player in the scene, is ignored; the
  // scene is searched again on every request while there is no player.
  void OnPlaySound(std::string_view key);

  template <class T>
  void AddSettingMusic(T& listener, OnSettingAudio<T> callback) {
    addSetting(callbackMusic, isMusic, listener, callback);
  }
  template <class T>
  void AddSettingSound(T& listener, OnSettingAudio<T> callback) {
    addSetting(callbackSound, isSound, listener, callback);
  }

  void OnChangeSettingMusic(bool music);
  void OnChangeSettingSound(bool effects);

 private:
  template <class T>
  static void addSetting(std::optional<ListenerList<bool>>& list, bool flag, T& listener,
                         OnSettingAudio<T> callback) {
    if (!list) list.emplace();
    if (list->contains(listener, callback)) return;
    (listener.*callback)(flag);
    list->append(listener, callback);
  }

  // Made on the first registration: until then a change only stores the flag.
  std::optional<ListenerList<bool>> callbackMusic;
  std::optional<ListenerList<bool>> callbackSound;
};
