#include <CLI/CLI.hpp>

#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "app/cards_scene.h"
#include "app/gui/kit.h"
#include "app/gui_scene.h"
#include "app/run_probes.h"
#include "base/log.h"
#include "engine/data_dir.h"
#include "engine/engine.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sqlite_prefs.h"
#include "table/card_pictures.h"

namespace {

// Exit codes beyond CLI11's own.
constexpr int kNoWindow = 1;
constexpr int kUnknownScene = 2;
constexpr int kScreenshotFailed = 3;

struct Options {
  std::string scene = kCardsSceneName;
  std::string screenshot;
  float after = 1;
  std::optional<std::string> dataDir;
};

int run(const Options& options, std::chrono::steady_clock::time_point processStart) {
  auto backend = SdlBackend::create();
  if (!backend) return kNoWindow;

  backend->setWindowIcon(46, 64, [](Painter& painter) { paintCardFace(painter, 47); });  // A♥

  Engine engine(*backend);
  engine.background = Colour::rgb(6, 40, 22);
  engine.setPrefs(openPrefs(resolveDataDir(options.dataDir)));

  const auto paintStart = std::chrono::steady_clock::now();
  addCardPictures(engine.sprites());
  logging::info(
      "card pictures painted in {:.0f} ms",
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - paintStart)
          .count());
  gui::addGuiKit(engine.sprites());
  addCardsScene(engine);
  addGuiScenes(engine);
  if (!engine.scene().load(options.scene)) return kUnknownScene;

  Node& probes = engine.scene().create("Run probes");
  engine.scene().keepAcrossScenes(probes);
  probes.add<FirstFrameReport>().processStart = processStart;
  ScreenshotTimer* screenshot = nullptr;
  if (!options.screenshot.empty()) {
    screenshot = &probes.add<ScreenshotTimer>();
    screenshot->pngPath = options.screenshot;
    screenshot->afterSeconds = options.after;
  }

  engine.run();
  if (screenshot && !screenshot->saved()) return kScreenshotFailed;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto processStart = std::chrono::steady_clock::now();

  CLI::App app{"Tiến lên: the Vietnamese climbing card game, you against three bots."};
  Options options;
  // Scene names are checked by the engine, which knows which scenes are registered.
  app.add_option("--scene", options.scene,
                 "The scene to show (cards, gui, gui-table, gui-dialogs, gui-settings, gui-felts)")
      ->capture_default_str();
  auto* screenshot = app.add_option("--screenshot", options.screenshot,
                                    "Save what is shown as a PNG file, then quit");
  app.add_option("--after", options.after, "Seconds to run before the screenshot")
      ->check(CLI::Range(0.0f, 3600.0f))
      ->needs(screenshot)
      ->capture_default_str();
  app.add_option("--data-dir", options.dataDir, "The folder for the player's saved data");
  std::string logLevel = "info";
  app.add_option("--log-level", logLevel, "Lowest level of console lines shown")
      ->transform(CLI::IsMember({"info", "warning", "error", "off"}, CLI::ignore_case))
      ->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  const std::map<std::string, logging::Level> levels = {{"info", logging::Level::Info},
                                                        {"warning", logging::Level::Warning},
                                                        {"error", logging::Level::Error},
                                                        {"off", logging::Level::Off}};
  logging::setLevel(levels.at(logLevel));
  return run(options, processStart);
}
