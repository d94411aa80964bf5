#include "app/program.h"

#include <csignal>
#include <memory>

#include "app/cards_scene.h"
#include "app/gui/kit.h"
#include "app/gui_scene.h"
#include "app/run_probes.h"
#include "base/log.h"
#include "engine/data_dir.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sqlite_prefs.h"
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

}  // namespace

int runProgram(const Options& options, std::chrono::steady_clock::time_point processStart) {
  const std::unique_ptr<Backend> backend = makeBackend(options);
  if (!backend) return kExitNoWindow;

  Engine engine(*backend);
  engine.background = Colour::rgb(6, 40, 22);
  const std::filesystem::path dataDir = resolveDataDir(*backend, options.dataDir);
  logging::info("data folder \"{}\"", dataDir.string());
  engine.setPrefs(openPrefs(dataDir));

  const auto paintStart = std::chrono::steady_clock::now();
  addCardPictures(engine.sprites());
  logging::info(
      "card pictures painted in {:.0f} ms",
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - paintStart)
          .count());
  gui::addGuiKit(engine.sprites());
  addCardsScene(engine);
  addGuiScenes(engine);
  if (!engine.scene().load(options.scene)) return kExitUnknownScene;

  Node& probes = engine.scene().createRoot("Run probes");
  engine.scene().keepAcrossScenes(probes);
  probes.add<FirstFrameReport>().processStart = processStart;
  ScreenshotTimer* screenshot = nullptr;
  if (!options.screenshot.empty()) {
    screenshot = &probes.add<ScreenshotTimer>();
    screenshot->pngPath = options.screenshot;
    screenshot->afterSeconds = options.after;
  }
  if (options.runFor) probes.add<QuitTimer>().afterSeconds = *options.runFor;
  if (options.headless) probes.add<QuitOnSignal>();

  engine.run();
  if (screenshot && !screenshot->saved()) return kExitScreenshotFailed;
  return 0;
}
