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
    auto& main = root.add<LocalAdService>(options.ads);
    auto& second = root.add<LocalVideoService>(options.ads);
    manager = &root.add<AdManager>(AdServices{&main, &second});
    manager->hasBanner = options.adBanner;
    manager->hasGUIMessage = options.adDebug;
  });
  engine.scene().keepAcrossScenes(root);
  return *manager;
}
