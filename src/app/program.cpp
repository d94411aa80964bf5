#include "app/program.h"

#include <csignal>
#include <memory>

#include "app/ads/ad_prefabs.h"
#include "app/ads/ad_setup.h"
#include "app/ads_scene.h"
#include "app/already_running.h"
#include "app/cards_scene.h"
#include "app/gui/kit.h"
#include "app/gui/shell_prefabs.h"
#include "app/gui_scene.h"
#include "app/home/home_prefabs.h"
#include "app/home/home_scene.h"
#include "app/run_probes.h"
#include "app/shell_scene.h"
#include "app/sound_assets.h"
#include "base/log.h"
#include "base/prefs.h"
#include "engine/data_dir.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/instance_lock.h"
#include "engine/sdl/asset_paths.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sqlite_prefs.h"
#include "profile/user_profile.h"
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

// The pictures every screen is made of, painted once.
void paintPictures(Engine& engine) {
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
}

// The user's profile, made before any scene: it loads the stored record now, so the first
// screen that asks for the balance finds it.
void addProfile(Engine& engine) {
  Node& root = engine.scene().createRoot("UserProfile");
  root.add<UserProfile>();  // keeps itself across scenes
}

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

// The command line's jobs, on a root of their own kept for the whole run.
ScreenshotTimer* addProbes(Engine& engine, const Options& options,
                           std::chrono::steady_clock::time_point processStart) {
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
  }
  if (options.runFor) probes.add<QuitTimer>().afterSeconds = *options.runFor;
  if (options.headless) probes.add<QuitOnSignal>();
  return screenshot;
}

// A second copy: it says so and quits, and never opens the other copy's store.
int runAlreadyRunning(Engine& engine, const Options& options,
                      std::chrono::steady_clock::time_point processStart) {
  engine.setPrefs(std::make_unique<MemoryPrefs>());
  gui::addGuiKit(engine.sprites());
  gui::addShellPrefabs(engine);
  addAlreadyRunningScene(engine);
  engine.scene().load(kAlreadyRunningSceneName);
  Options job = options;
  // Nobody closes the box without a window: it is read for a few seconds.
  if (options.headless && !job.runFor) job.runFor = kAlreadyRunningHeadlessSeconds;
  ScreenshotTimer* screenshot = addProbes(engine, job, processStart);
  engine.run();
  if (screenshot && !screenshot->saved()) return kExitScreenshotFailed;
  return kExitAlreadyRunning;
}

}  // namespace

int runProgram(const Options& options, std::chrono::steady_clock::time_point processStart) {
  const std::unique_ptr<Backend> backend = makeBackend(options);
  if (!backend) return kExitNoWindow;

  Engine engine(*backend);
  engine.background = Colour::rgb(6, 40, 22);
  const std::filesystem::path dataDir = resolveDataDir(*backend, options.dataDir);
  logging::info("data folder \"{}\"", dataDir.string());

  // One copy per data folder: the lock is taken before the store is opened, and a copy that
  // does not get it never opens the store.
  InstanceLock lock(dataDir);
  if (!lock.acquire() && lock.heldElsewhere()) {
    return runAlreadyRunning(engine, options, processStart);
  }
  engine.setPrefs(openPrefs(dataDir));
  addProfile(engine);

  paintPictures(engine);
  home::addHomePrefabs(engine);
  addSound(engine, *backend);
  addHomeScene(engine, options.scene == kHomeSceneName ? options.demo : std::string());
  addCardsScene(engine);
  addGuiScenes(engine);
  addShellScene(engine, options.scene == kShellSceneName ? options.demo : std::string());
  addAdsScene(engine);
  if (!engine.scene().load(options.scene)) return kExitUnknownScene;
  addAdvertising(engine, options);

  ScreenshotTimer* screenshot = addProbes(engine, options, processStart);
  engine.run();
  if (screenshot && !screenshot->saved()) return kExitScreenshotFailed;
  return 0;
}
