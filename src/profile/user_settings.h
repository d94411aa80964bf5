#pragma once

#include <optional>
#include <string_view>

#include "engine/guarded.h"
#include "engine/listener_list.h"
#include "profile/game_settings.h"
#include "shell/mono_singleton.h"

class Prefs;

// The player's settings for the whole run and their store ("KEY_SETTINGS" in the engine's
// preference store): read when the object is created, written whole on every change, and told
// to the screens that follow them.
//
//   UserSettings* settings = UserSettings::Find();
//   if (settings) settings->setHandOrder(HandOrder::ByCombination);  // stored at once
//   settings->AddOnChange(*this, &TableSettings::OnChangeSettings);  // called at once
//
// A text that is not a JSON object is kept aside under "KEY_SETTINGS.corrupt.<time>" and the
// defaults are stored in its place; a field that is missing or holds a value it cannot take
// reads as its default, with a warning, and the other fields are kept.
//
// The first settings object becomes the persistent one and survives scene loads; a later copy
// destroys itself.
class UserSettings : public MonoSingleton<UserSettings> {
 public:
  static constexpr std::string_view typeName() { return "UserSettings"; }
  static constexpr const char* KEY_SETTINGS = "KEY_SETTINGS";

  const GameSettings& current() const { return settings_; }

  void setSound(bool on) { change(&GameSettings::sound, on); }
  void setMusic(bool on) { change(&GameSettings::music, on); }
  void setBackground(int index) { change(&GameSettings::background, index); }
  void setDifficulty(Difficulty difficulty) { change(&GameSettings::difficulty, difficulty); }
  void setLanguage(Language language) { change(&GameSettings::language, language); }
  void setHandOrder(HandOrder order) { change(&GameSettings::handOrder, order); }
  void setAnimationSpeed(AnimationSpeed speed) { change(&GameSettings::animationSpeed, speed); }
  void setFourColourDeck(bool on) { change(&GameSettings::fourColourDeck, on); }

  // Settings listeners: the same operation on the same object is registered once. A new one is
  // called at once with the settings as they are.
  template <class T>
  void AddOnChange(T& object, void (T::*callback)(const GameSettings&));
  template <class T>
  void RemoveOnChange(T& object, void (T::*callback)(const GameSettings&)) {
    listeners_.remove(object, callback);
  }

  // Reads the store when the object is registered, so a screen that looks the settings up
  // before their own creation already finds the stored ones.
  void Init() override { loadOnce(); }

 protected:
  void onCreated() override;

 private:
  Prefs& prefs() const;
  void loadOnce();
  void load();
  void save();
  void notify();
  template <class Field>
  void change(Field GameSettings::*field, Field value) {
    if (settings_.*field == value) return;
    settings_.*field = value;
    save();
    notify();
  }

  GameSettings settings_;
  ListenerList<const GameSettings&> listeners_;
  bool loaded_ = false;
};

template <class T>
void UserSettings::AddOnChange(T& object, void (T::*callback)(const GameSettings&)) {
  if (!listeners_.add(object, callback)) return;
  guarded("A settings listener", node().name, [&] { (object.*callback)(settings_); });
}
