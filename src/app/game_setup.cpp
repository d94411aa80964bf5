#include "app/game_setup.h"

#include <chrono>

#include "app/ads/ad_prefabs.h"
#include "app/ads/ad_setup.h"
#include "app/ads_scene.h"
#include "app/cards_scene.h"
#include "app/gui/kit.h"
#include "app/gui/shell_prefabs.h"
#include "app/gui_scene.h"
#include "app/home/home_prefabs.h"
#include "app/home/home_scene.h"
#include "app/shell_scene.h"
#include "app/sound_assets.h"
#include "app/stored_settings.h"
#include "app/table/table_scene.h"
#include "app/table/table_services_binding.h"
#include "base/log.h"
#include "engine/engine.h"
#include "engine/sdl/asset_paths.h"
#include "profile/user_profile.h"
#include "profile/user_stats.h"
#include "shell/layers.h"
#include "shell/sound_manager.h"
#include "shell/texts.h"
#include "table/card_pictures.h"

namespace {

void addProfile(Engine& engine) {
  Node& root = engine.scene().createRoot("UserProfile");
  root.add<UserProfile>();  // keeps itself across scenes
}

// After the profile, so the highest balance starts from the balance it loaded.
void addStatistics(Engine& engine) {
  engine.scene().createRoot("UserStats").add<UserStats>();  // keeps itself across scenes
}

// The sound clips, the manager and the player, kept across scenes.
void addSound(Engine& engine) {
  const std::string backendAssets = engine.backend().assetsDir();
  addSoundClips(engine.clips(), backendAssets.empty() ? findAssetsDir() : backendAssets);
  Node& manager = engine.scene().createRoot("SoundManager");
  engine.scene().keepAcrossScenes(manager);
  applyStoredSound(manager.add<SoundManager>());
  if (SoundBase* player = buildSoundPlayer(engine.scene(), engine.clips())) {
    engine.scene().keepAcrossScenes(player->node());
  }
}

// The pictures every screen is made of, painted once.
void paintPictures(Engine& engine) {
  addCardPictures(engine.sprites());
  gui::addGuiKit(engine.sprites());
  gui::addShellPrefabs(engine);
  // Full-screen adverts cover everything, the shell's dialogs and popups included.
  engine.setSortingLayers({"Default", kDialogLayer, kPopupLayer, kAdvertLayer});
}

}  // namespace

bool setUpGame(Engine& engine, const Options& options) {
  // The autoplayer leaves the player's record alone (only the high score counts its matches).
  if (!options.autoplay) addProfile(engine);
  addStoredSettings(engine);
  // The autoplayer's matches are the user seat's, so they count, as in the high score.
  addStatistics(engine);
  // Before any screen is built, so each one is built in the language it will speak.
  if (options.language && texts::current() != *options.language) {
    texts::setLanguage(*options.language);
  }
  paintPictures(engine);
  home::addHomePrefabs(engine);
  addSound(engine);
  const TableSceneOptions table{.autoplay = options.autoplay,
                                .matches = options.matches,
                                .seed = options.seed,
                                .speed = options.speed,
                                .headless = options.headless,
                                .demo = {},
                                .services = videoRewardServices()};
  TableSceneOptions tableAlone = table;  // its demos press the table's own buttons
  tableAlone.demo = options.scene == kTableSceneName ? options.demo : std::string();
  addTableScene(engine, tableAlone);
  addHomeScene(engine, table, options.scene == kHomeSceneName ? options.demo : std::string());
  addCardsScene(engine);
  addGuiScenes(engine);
  addShellScene(engine, options.scene == kShellSceneName ? options.demo : std::string());
  addAdsScene(engine);
  // The autoplayer goes straight to the table: no start screen, no daily reward, no fee.
  if (!engine.scene().load(options.autoplay ? kTableSceneName : options.scene)) return false;
  addAdvertising(engine, options);
  return true;
}
