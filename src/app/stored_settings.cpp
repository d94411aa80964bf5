/*
 * Puts the player's stored choices into effect at start-up. addStoredSettings creates the objects
 * that hold them and must run first, because the two other functions look UserSettings up and
 * change nothing when there is none.
 */
#include "app/stored_settings.h"

#include "app/gui/kit.h"
#include "base/log.h"
#include "engine/engine.h"
#include "profile/user_settings.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"
#include "shell/spoken_language.h"
#include "shell/texts.h"
#include "table/high_score_store.h"

void addStoredSettings(Engine& engine) {
  engine.scene().createRoot("Language").add<SpokenLanguage>();    // before any screen is built
  engine.scene().createRoot("UserSettings").add<UserSettings>();  // keeps itself across scenes
  engine.scene().createRoot("HighScore").add<HighScoreStore>();   // the run's count
  // Looked up only after the node above has been created.
  if (const UserSettings* settings = UserSettings::Find()) {
    texts::setLanguage(settings->current().language);
  }
}

void applyStoredSound(SoundManager& manager) {
  const UserSettings* settings = UserSettings::Find();
  if (settings == nullptr) return;
  // The manager's flags mute: on in the settings means not muted.
  manager.isSound = !settings->current().sound;
  manager.isMusic = !settings->current().music;
}

void showStoredBackground(GameManager& manager) {
  const UserSettings* settings = UserSettings::Find();
  if (settings == nullptr) return;
  int felt = settings->current().background;
  if (felt >= gui::kFeltCount) {
    logging::warning("The stored background {} is not one of the {} felts; the first is shown",
                     felt, gui::kFeltCount);
    // Only the local value falls back; the stored setting is left as it was.
    felt = 0;
  }
  const SpriteId sprite =
      manager.engine().sprites().get(gui::feltPath(static_cast<gui::Felt>(felt)));
  // A sprite of 0 means there is no picture, so the background already shown stays.
  if (sprite != 0) manager.OnChangeBG(sprite);
}
