#include "app/already_running.h"

#include "app/gui/kit.h"
#include "app/gui/shell_prefabs.h"
#include "base/log.h"
#include "engine/builders.h"
#include "engine/engine.h"
#include "engine/web_page.h"
#include "shell/game_manager.h"
#include "shell/texts.h"

namespace {

// Says that another copy runs, then quits once the player has read it.
class AlreadyRunning : public Behaviour {
 public:
  void OnRead() {
    logging::info("Quitting: another copy of the game holds the data folder");
    engine().quit();
  }

 protected:
  void onFirstFrame() override {
    // A browser tab cannot close itself: it only points to the tab that plays.
    const std::string_view text = texts::get(webpage::inBrowser() ? TextKey::AlreadyOpenInTabText
                                                                  : TextKey::AlreadyRunningText);
    logging::info("Showing: {}", text);
    if (GameManager* manager = GameManager::Instance()) {
      manager->ShowMessageBox(std::string(texts::get(TextKey::NoticeTitle)), std::string(text),
                              MESSAGETYPE::OK, Callback<>(*this, &AlreadyRunning::OnRead));
    }
  }
};

}  // namespace

void addAlreadyRunningScene(Engine& engine) {
  engine.scene().add(kAlreadyRunningSceneName, [](Scene& scene) {
    Sprites& sprites = scene.engine().sprites();
    Node& felt = addImage(scene.canvas(), "Table", {.stretch = Stretch::Both},
                          {.sprite = sprites.get(gui::feltPath(gui::Felt::Classic))})
                     .node();
    felt.add<AlreadyRunning>();
    gui::addDialogLayer(scene);
  });
}
