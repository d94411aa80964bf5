#include "app/program.h"

#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>

#include "app/already_running.h"
#include "app/game_setup.h"
#include "app/gui/kit.h"
#include "app/gui/shell_prefabs.h"
#include "app/painters_version.h"
#include "app/run_probes.h"
#include "base/log.h"
#include "base/prefs.h"
#include "base/utf8_path.h"
#include "engine/data_dir.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/instance_lock.h"
#include "engine/picture_cache.h"
#include "engine/sdl/desktop_process.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sqlite_prefs.h"
#include "engine/time_scale.h"
#include "engine/web_page.h"
#include "shell/game_manager.h"
#include "shell/texts.h"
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

// Says once, over the start screen, that nothing of this visit will be kept: the browser
// refused its storage (private mode, storage turned off, no quota left).
class StorageRefusedNotice : public Behaviour {
 protected:
  void onFirstFrame() override {
    const std::string_view text = texts::get(TextKey::StorageRefusedText);
    logging::info("Showing: {}", text);
    if (GameManager* manager = GameManager::Instance()) {
      manager->ShowMessageBox(std::string(texts::get(TextKey::NoticeTitle)), std::string(text),
                              MESSAGETYPE::OK, {});
    }
  }
};

// The preference store: the data folder's, or in the browser a memory store when the browser
// keeps nothing for the page.
std::unique_ptr<Prefs> openStore(const std::filesystem::path& dataDir) {
  if (webpage::storageRefused()) {
    logging::warning(
        "The browser refused this page its storage; preferences last for this visit "
        "only");
    return std::make_unique<MemoryPrefs>();
  }
  return openPrefs(dataDir);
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
    screenshot->everySeconds = options.every;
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
  // Made before the backend so that it is let go after it: the picture cache, closed with the
  // backend, writes into the data folder until then.
  std::optional<InstanceLock> lock;
  const std::unique_ptr<Backend> backend = makeBackend(options);
  if (!backend) return kExitNoWindow;

  Engine engine(*backend);
  engine.background = Colour::rgb(6, 40, 22);
  const std::filesystem::path dataDir = resolveDataDir(*backend, options.dataDir);
  logging::info("data folder \"{}\"", utf8Path(dataDir));

  // One copy per data folder: the lock is taken before the store is opened, and a copy that
  // does not get it never opens the store.
  lock.emplace(dataDir);
  if (!lock->acquire() && lock->heldElsewhere()) {
    return runAlreadyRunning(engine, options, processStart);
  }
  // A windowed program's console may be seen by no one (Windows): its log goes to the data
  // folder too, opened only by the copy that holds the folder.
  if (const std::filesystem::path logFile = windowedLogFile(dataDir);
      !options.headless && lock->held() && !logFile.empty()) {
    logging::alsoWriteTo(logFile);
  }
  engine.setPrefs(openStore(dataDir));
  auto* fileStore = dynamic_cast<SqlitePrefs*>(&engine.prefs());
  if (const char* killAt = std::getenv(kKillDuringWriteVariable); killAt && fileStore) {
    // The kill tests' exact instants: the store kills this process during its Nth save.
    fileStore->killDuringSave(std::atoi(killAt));
  }
  if (auto* window = dynamic_cast<SdlBackend*>(backend.get()); window && options.fullScreen) {
    window->setFullScreen(true);
  }
#ifndef __EMSCRIPTEN__
  // The browser's data folder lasts for the page only: there the pictures are painted each time.
  if (auto* window = dynamic_cast<SdlBackend*>(backend.get());
      window && options.pictureCache && lock->held() && !dataDir.empty()) {
    window->usePictureCache(dataDir / PictureCache::kFileName, kPaintersVersion);
  }
#endif
  if (!setUpGame(engine, options)) return kExitUnknownScene;

  ScreenshotTimer* screenshot = addProbes(engine, options, processStart);
  if (webpage::storageRefused()) {
    Node& notice = engine.scene().createRoot("Storage notice");
    engine.scene().keepAcrossScenes(notice);
    notice.add<StorageRefusedNotice>();
  }
  engine.run();
  if (const auto* window = dynamic_cast<const SdlBackend*>(backend.get())) {
    // Frames that changed nothing on screen are not drawn: how idle the run was.
    logging::info("drew {} of {} frames", window->presentedFrames(), engine.frameCount());
    logging::info("sprites held {:.1f} MB of textures at the end",
                  static_cast<double>(window->spriteTextureBytes()) / (1024 * 1024));
    const SdlBackend::PictureCounts pictures = window->pictureCounts();
    logging::info("pictures: {} read from the picture cache in {:.1f} ms, {} painted in {:.1f} ms",
                  pictures.read, pictures.readMs, pictures.painted, pictures.paintMs);
  }
  if (fileStore) logging::info("{} saves to the preference store", fileStore->saves());
  if (screenshot && !screenshot->saved()) return kExitScreenshotFailed;
  return 0;
}
