/*
 * Registers the opening scene and holds the scripts that can play it unattended. Building the
 * scene sets up the table first, because that yields the game manager through which the start
 * screen is opened, and adds a script last if one was named. A script is a list of timed presses,
 * each aimed at a node by its path.
 */
#include "app/home/home_scene.h"

#include <vector>

#include "app/demo_script.h"
#include "app/table/table_scene.h"
#include "base/log.h"
#include "engine/engine.h"
#include "home/start_dialog.h"
#include "shell/game_manager.h"

namespace {

// These paths spell out node names given where the screens are built, such as "Panel" from
// makeDialogFrame and "Later" from buildDailyReward. Renaming a node there means changing its path
// here too.
constexpr const char* kLater = "Dialogs/DailyReward/Panel/Later";
constexpr const char* kNewGame = "Dialogs/Start/MainRow/NewGameSlot/NewGame";
constexpr const char* kBack = "Table/Back";
constexpr const char* kYes = "Dialogs/MessageBox/Panel/Right";
constexpr const char* kNo = "Dialogs/MessageBox/Panel/Left";
constexpr const char* kDeal = "Table/DealPile/Deal";
constexpr const char* kStatistics = "Dialogs/Start/Leaderboard";

const std::vector<Demo>& demos() {
  static const std::vector<Demo> all = [] {
    std::vector<DemoStep> help = {{0.3f, kLater}, {0.6f, "Dialogs/Start/Help"}};
    // Seven presses of the next button, at 1.6 s, 2.6 s and so on up to 7.6 s.
    for (int page = 1; page < 8; ++page) {
      help.push_back({0.6f + static_cast<float>(page), "Dialogs/Help/Panel/Next"});
    }
    std::vector<DemoStep> lackOfCoin = {{0.3f, kLater}};
    for (int game = 0; game < 5; ++game) {
      // Rounds start 0.9 s apart, at 0.6, 1.5, 2.4, 3.3 and 4.2 s, and press three buttons 0.3 s
      // apart. The last confirmation falls at 4.8 s, ahead of the sixth game at 5.4 s.
      const float at = 0.6f + 0.9f * static_cast<float>(game);
      lackOfCoin.push_back({at, kNewGame});
      lackOfCoin.push_back({at + 0.3f, kBack});
      lackOfCoin.push_back({at + 0.6f, kYes});
    }
    lackOfCoin.push_back({5.4f, kNewGame});
    // The new game waits for the adverts' first load, so that its interstitial shows.
    const std::vector<DemoStep> newGame = {
        {0.3f, kLater}, {1.5f, kNewGame}, {0, std::string(kCloseAdvertIfShown)}, {0.4f, kDeal}};
    // Copies the new-game steps, so a change to that opening carries over to this script as well.
    std::vector<DemoStep> back = newGame;
    back.push_back({6, kBack});
    back.push_back({6.6f, kYes});
    back.push_back({0, std::string(kCloseAdvertIfShown)});
    return std::vector<Demo>{
        {"claim", {{0.5f, "Dialogs/DailyReward/Panel/Claim"}}},
        {"later", {{0.5f, kLater}}},
        {"settings",
         {{0.3f, kLater},
          {0.6f, "Dialogs/Start/MoreRow/Setting"},
          {0.9f, "Dialogs/Setting/Panel/General/Felt4"}}},
        {"felt",
         {{0.3f, kLater},
          {0.6f, "Dialogs/Start/MoreRow/Setting"},
          {0.6f, "Dialogs/Setting/Panel/General/Felt4"},
          {0.6f, "Dialogs/Setting/Panel/Done"},
          {0.6f, kNewGame},
          {0, std::string(kCloseAdvertIfShown)},
          {0.4f, kDeal}}},
        {"table-settings",
         {{0.3f, kLater},
          {0.6f, "Dialogs/Start/MoreRow/Setting"},
          {0.9f, "Dialogs/Setting/Panel/Tab1"},
          {1.2f, "Dialogs/Setting/Panel/Table/FourColour"}}},
        {"help", help},
        {"lack-of-coin", lackOfCoin},
        {"new-game", newGame},
        {"back", back},
        {"statistics", {{0.3f, kLater}, {0.6f, kStatistics}}},
        {"statistics-reset",
         {{0.3f, kLater},
          {0.6f, kStatistics},
          {1.2f, "Dialogs/Statistics/Panel/Reset"},
          {2.0f, kYes}}},
        {"free-video",
         {{0.3f, kLater},
          {1.5f, kNewGame},
          {0, std::string(kCloseAdvertIfShown)},
          {0.5f, "Table/VideoReward/FreeVideo/Panel"},
          {0, std::string(kCloseAdvert)},
          {0.6f, kNo}}},
    };
  }();
  return all;
}

}  // namespace

std::span<const std::string_view> homeDemoNames() {
  // The vector is static, so the span handed out stays valid after the call and the names are
  // gathered once.
  static const std::vector<std::string_view> names = demoNames(demos());
  return names;
}

void addHomeScene(Engine& engine, const TableSceneOptions& table, std::string demo) {
  // The options are copied and the script's name is moved into the lambda, because the scene is
  // built after this function has returned.
  engine.scene().add(kHomeSceneName, [table, demo = std::move(demo)](Scene& scene) {
    openStartScreen(buildTableScene(scene, table));
    if (!demo.empty()) addDemo(scene.createRoot("Home demo"), demos(), demo, kHomeSceneName);
  });
}

// Returns null, after logging, when the dialog manager gives no start screen; a caller that uses
// the result must check it.
StartDialog* openStartScreen(GameManager& manager) {
  StartDialog* start = manager.OnShowDialog<StartDialog>(DialogPath::Start, false);
  if (start == nullptr) logging::error("The start screen could not be opened");
  return start;
}
