#include "profile/user_settings.h"

#include "base/log.h"
#include "base/prefs.h"
#include "engine/engine.h"
#include "profile/stored_record.h"

Prefs& UserSettings::prefs() const { return engine().prefs(); }

void UserSettings::onCreated() {
  UserSettings* registered = Instance();
  if (registered != nullptr && registered != this) {
    // A later copy: the registered settings already hold the record for the whole run.
    node().destroy();
    return;
  }
  scene().keepAcrossScenes(node());
  loadOnce();
}

void UserSettings::loadOnce() {
  if (loaded_) return;
  loaded_ = true;
  load();
}

void UserSettings::load() {
  Prefs& store = prefs();
  if (!store.hasKey(KEY_SETTINGS)) {
    logging::info("No stored settings: the defaults");
    return;
  }
  const std::optional<std::string> text = storedText(store, KEY_SETTINGS);
  SettingsReading reading;
  if (text) {
    reading = readGameSettings(*text);
  } else {
    reading.problem = "not a text";
  }
  if (!reading.readable) {
    // Never overwritten unseen: the bad text is kept, then the defaults stored, in one write.
    const PrefsBatch batch(store);
    const std::string aside = keepAside(store, engine().clock(), KEY_SETTINGS);
    settings_ = GameSettings();
    save();
    logging::error(
        "The settings \"{}\" cannot be read ({}); kept them as \"{}\" and stored the "
        "defaults",
        KEY_SETTINGS, reading.problem, aside);
    return;
  }
  settings_ = reading.settings;
  for (const std::string& field : reading.defaulted) {
    logging::warning("The settings \"{}\": {}; it takes its default", KEY_SETTINGS, field);
  }
}

void UserSettings::save() { prefs().setString(KEY_SETTINGS, toJson(settings_)); }

void UserSettings::notify() {
  // A listener that fails must not keep the others from hearing of the change.
  guarded("A settings listener", node().name, [&] { listeners_.notify(settings_); });
}
