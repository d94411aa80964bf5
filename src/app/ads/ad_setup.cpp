#include "app/ads/ad_setup.h"

#include "ads/ad_manager.h"
#include "ads/local_ad_services.h"
#include "app/ads/ad_prefabs.h"
#include "engine/engine.h"
#include "engine/time_scale.h"

AdManager& addAdvertising(Engine& engine, const Options& options) {
  addAdPrefabs(engine, options.seed.value_or(0));
  Node& root = engine.scene().createRoot("Ads");
  AdManager* manager = nullptr;
  engine.scene().batch([&] {
    // The services step while a full-screen advert holds the game still.
    root.add<TimeScale>().runsWhilePaused = true;
    LocalAdConfig config = options.ads;
    // Only the game itself has a first match to keep free of adverts; the galleries show them
    // when their buttons ask.
    config.holdForFirstMatch = options.autoplay || options.scene == kHomeSceneName ||
                               options.scene == kTableSceneName;
    auto& main = root.add<LocalAdService>(config);
    auto& second = root.add<LocalVideoService>(config);
    manager = &root.add<AdManager>(AdServices{&main, &second});
    manager->hasBanner = options.adBanner;
    manager->hasGUIMessage = options.adDebug;
    if (options.adDebug) {
      // The manager's free line says when the cap lets the next interstitial fill.
      main.onCapLine = Callback<const std::string&>::tied(
          *manager, [manager](const std::string& line) { manager->ShowMessage(line); });
    }
  });
  engine.scene().keepAcrossScenes(root);
  return *manager;
}
