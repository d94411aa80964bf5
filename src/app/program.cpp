#include "app/program.h"

#include <csignal>
#include <memory>

#include "app/ads/ad_prefabs.h"
#include "app/ads/ad_setup.h"
#include "app/ads_scene.h"
#include "app/cards_scene.h"
#include "app/gui/kit.h"
#include "app/gui/shell_prefabs.h"
#include "app/gui_scene.h"
#include "app/run_probes.h"
#include "app/shell_scene.h"
#include "app/sound_assets.h"
#include "app/table/table_scene.h"
#include "app/table/table_services_binding.h"
#include "base/log.h"
#include "engine/data_dir.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/sdl/asset_paths.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sqlite_prefs.h"
#include "rules/tl_constant.h"
#include "shell/layers.h"
#include "shell/sound_manager.h"
#include "table/card_pictures.h"

namespace {

std::unique_ptr<Backend> makeBackend(const Options& options) {
  if (options.headless) {
    // Without a window nothing else ends the run: an interrupt or a kill request quits cleanly,
    // so the temporary data folder goes with it.
    std::signal(SIGINT, QuitOnSignal::note);
    std::signal(SIGTERM, QuitOnSignal::note);
    return std::make_unique<HeadlessBackend>();
  }
  auto window = SdlBackend::create();
  if (window) {
    window->setWindowIcon(46, 64, [](Painter& painter) { paintCardFace(painter, 47); });  // A♥
  }
  return window;
}

// The match's high-score counter counts in the engine's store for as long as this lives.
class HighScoreStore {
 public:
  explicit HighScoreStore(Prefs& prefs) { TLConstant::setPrefs(prefs); }
  ~HighScoreStore() { TLConstant::resetPrefs(); }
  HighScoreStore(const HighScoreStore&) = delete;
  HighScoreStore& operator=(const HighScoreStore&) = delete;
};

// The sound clips, the manager and the player, kept across scenes.
void addSound(Engine& engine, Backend& backend) {
  const auto* window = dynamic_cast<const SdlBackend*>(&backend);
  addSoundClips(engine.clips(), window ? window->assetsDir() : findAssetsDir());
  Node& manager = engine.scene().createRoot("SoundManager");
  engine.scene().keepAcrossScenes(manager);
  manager.add<SoundManager>();
  if (SoundBase* player = buildSoundPlayer(engine.scene(), engine.clips())) {
    engine.scene().keepAcrossScenes(player->node());
  }
}

}  // namespace

int runProgram(const Options& options, std::chrono::steady_clock::time_point processStart) {
  const std::unique_ptr<Backend> backend = makeBackend(options);
  if (!backend) return kExitNoWindow;

  Engine engine(*backend);
  engine.background = Colour::rgb(6, 40, 22);
  const std::filesystem::path dataDir = resolveDataDir(*backend, options.dataDir);
  logging::info("data folder \"{}\"", dataDir.string());
  engine.setPrefs(openPrefs(dataDir));
  const HighScoreStore highScore(engine.prefs());
  if (auto* window = dynamic_cast<SdlBackend*>(backend.get()); window && options.fullScreen) {
    window->setFullScreen(true);
  }

  const auto paintStart = std::chrono::steady_clock::now();
  addCardPictures(engine.sprites());
  logging::info(
      "card pictures painted in {:.0f} ms",
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - paintStart)
          .count());
  gui::addGuiKit(engine.sprites());
  gui::addShellPrefabs(engine);
  // Full-screen adverts cover everything, the shell's dialogs and popups included.
  engine.setSortingLayers({"Default", kDialogLayer, kPopupLayer, kAdvertLayer});
  addCardsScene(engine);
  addGuiScenes(engine);
  addShellScene(engine, options.demo);
  addAdsScene(engine);
  addTableScene(engine, {.autoplay = options.autoplay,
                         .matches = options.matches,
                         .seed = options.seed,
                         .speed = options.speed});
  bindTableServices(engine);
  addSound(engine, *backend);
  // The autoplayer goes straight to the table: no launch screen, no daily reward, no fee.
  if (!engine.scene().load(options.autoplay ? kTableSceneName : options.scene)) {
    return kExitUnknownScene;
  }
  addAdvertising(engine, options);

  Node& probes = engine.scene().createRoot("Run probes");
  engine.scene().keepAcrossScenes(probes);
  // The command line's timers count while a full-screen advert holds the game still.
  probes.add<TimeScale>().runsWhilePaused = true;
  probes.add<FirstFrameReport>().processStart = processStart;
  ScreenshotTimer* screenshot = nullptr;
  if (!options.screenshot.empty()) {
    screenshot = &probes.add<ScreenshotTimer>();
    screenshot->pngPath = options.screenshot;
    screenshot->afterSeconds = options.after;
    screenshot->everySeconds = options.every;
  }
  if (options.runFor) probes.add<QuitTimer>().afterSeconds = *options.runFor;
  if (options.headless) probes.add<QuitOnSignal>();

  engine.run();
  if (screenshot && !screenshot->saved()) return kExitScreenshotFailed;
  return 0;
}
