#include "app/home/home_scene.h"

#include <vector>

#include "app/demo_script.h"
#include "app/gui/kit.h"
#include "app/gui/shell_prefabs.h"
#include "app/gui/theme.h"
#include "app/gui/widgets.h"
#include "base/log.h"
#include "engine/builders.h"
#include "engine/engine.h"
#include "home/start_dialog.h"
#include "shell/game_manager.h"
#include "shell/sound_keys.h"
#include "shell/sound_manager.h"

namespace {

constexpr float kTopBarY = gui::kTopBarCentreY;

// The felt the table stands on: its background follows the settings' choice, and its top bar
// leads back to the start screen, to the settings and to the help.
class TableFelt : public Behaviour {
 public:
  Ref<Image> imgBG;
  bool isResume = false;  // a game was paid for: the start screen offers to resume it

  void OnChangeBG(SpriteId spr) {
    if (imgBG) imgBG->sprite = spr;
  }
  void OnNewGame() { isResume = true; }
  void OnClickBack() {
    click();
    if (GameManager* manager = GameManager::Instance()) {
      manager->OnShowDialog<StartDialog>(DialogPath::Start, isResume);
    }
  }
  void OnClickSetting() {
    click();
    if (GameManager* manager = GameManager::Instance()) manager->OnShowDialog(DialogPath::Setting);
  }
  void OnClickHelp() {
    click();
    if (GameManager* manager = GameManager::Instance()) manager->OnShowDialog(DialogPath::Help);
  }

 protected:
  void onCreated() override {
    if (GameManager* manager = GameManager::Instance()) {
      manager->AddOnChangeBackGround(*this, &TableFelt::OnChangeBG);
    }
  }

 private:
  static void click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->OnPlaySound(SoundKey::CLICK);
  }
};

const std::vector<Demo>& demos() {
  static const std::vector<Demo> all = [] {
    constexpr const char* kLater = "Dialogs/DailyReward/Panel/Later";
    constexpr const char* kNewGame = "Dialogs/Start/MainRow/NewGameSlot/NewGame";
    constexpr const char* kBack = "Table/Back";
    constexpr const char* kStatistics = "Dialogs/Start/Leaderboard";
    std::vector<DemoStep> help = {{0.3f, kLater}, {0.6f, "Dialogs/Start/Help"}};
    for (int page = 1; page < 8; ++page) {
      help.push_back({0.6f + static_cast<float>(page), "Dialogs/Help/Panel/Next"});
    }
    std::vector<DemoStep> lackOfCoin = {{0.3f, kLater}};
    for (int game = 0; game < 5; ++game) {
      lackOfCoin.push_back({0.6f + 0.6f * static_cast<float>(game), kNewGame});
      lackOfCoin.push_back({0.9f + 0.6f * static_cast<float>(game), kBack});
    }
    lackOfCoin.push_back({3.6f, kNewGame});
    return std::vector<Demo>{
        {"claim", {{0.5f, "Dialogs/DailyReward/Panel/Claim"}}},
        {"later", {{0.5f, kLater}}},
        {"settings",
         {{0.3f, kLater},
          {0.6f, "Dialogs/Start/MoreRow/Setting"},
          {0.9f, "Dialogs/Setting/Panel/General/Felt4"}}},
        {"table-settings",
         {{0.3f, kLater},
          {0.6f, "Dialogs/Start/MoreRow/Setting"},
          {0.9f, "Dialogs/Setting/Panel/Tab1"},
          {1.2f, "Dialogs/Setting/Panel/Table/FourColour"}}},
        {"help", help},
        {"lack-of-coin", lackOfCoin},
        {"statistics", {{0.3f, kLater}, {0.6f, kStatistics}}},
        {"statistics-reset",
         {{0.3f, kLater},
          {0.6f, kStatistics},
          {1.2f, "Dialogs/Statistics/Panel/Reset"},
          {2.0f, "Dialogs/MessageBox/Panel/Right"}}},
        {"free-video",
         {{0.3f, kLater},
          {1.5f, "Dialogs/Start/VideoSlot/FreeVideo/Panel"},
          {1.6f, std::string(kCloseAdvert)},
          {0.6f, "Dialogs/MessageBox/Panel/Left"}}},
    };
  }();
  return all;
}

void buildHomeScene(Scene& scene, const std::string& demo) {
  Sprites& sprites = scene.engine().sprites();
  Image& felt = addImage(scene.canvas(), "Table", {.stretch = Stretch::Both},
                         {.sprite = sprites.get(gui::feltPath(gui::Felt::Classic))});
  Node& table = felt.node();
  TableFelt& behaviour = table.add<TableFelt>();
  behaviour.imgBG = &felt;
  gui::makeImage(table, "TopBar", gui::kTopBarPath, {0, kTopBarY}, gui::kTopBarSize);
  gui::makeText(table, "Title", TextKey::StartTitle, {0, kTopBarY}, {400, 44},
                gui::TextRole::Heading);
  gui::makeTopBarButton(table, "Back", -598, gui::IconButton::Back,
                        Callback<>(behaviour, &TableFelt::OnClickBack));
  gui::makeTopBarButton(table, "Help", 520, gui::IconButton::Help,
                        Callback<>(behaviour, &TableFelt::OnClickHelp));
  gui::makeTopBarButton(table, "Settings", 598, gui::IconButton::Settings,
                        Callback<>(behaviour, &TableFelt::OnClickSetting));

  GameManager& manager = gui::addDialogLayer(scene);
  openStartScreen(manager, Callback<>(behaviour, &TableFelt::OnNewGame));
  if (!demo.empty()) addDemo(table, demos(), demo, kHomeSceneName);
}

}  // namespace

std::span<const std::string_view> homeDemoNames() {
  static const std::vector<std::string_view> names = demoNames(demos());
  return names;
}

void addHomeScene(Engine& engine, std::string demo) {
  engine.scene().add(kHomeSceneName,
                     [demo = std::move(demo)](Scene& scene) { buildHomeScene(scene, demo); });
}

StartDialog* openStartScreen(GameManager& manager, Callback<> onNewGame) {
  StartDialog* start = manager.OnShowDialog<StartDialog>(DialogPath::Start, false);
  if (start == nullptr) {
    logging::error("The start screen could not be opened");
    return nullptr;
  }
  start->onNewGame = std::move(onNewGame);
  return start;
}
