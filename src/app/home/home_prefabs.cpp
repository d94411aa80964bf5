/*
 * Registers the start screen, its dialogs and the video button as builders under their resource
 * paths, and holds the frame the dialogs share. Registering builds nothing: a builder runs when
 * its prefab is made, on the root it is given. Store links reach only the two builders that take
 * them.
 */
#include "app/home/home_prefabs.h"

#include "app/gui/widgets.h"
#include "engine/engine.h"
#include "engine/label.h"
#include "shell/game_manager.h"
#include "shell/text_binding.h"

namespace home {

StoreLinks defaultStoreLinks() {
  // Placeholders on a reserved domain, so nothing real is ever opened by mistake.
  return {.storePage = "https://tienlen.example/danh-gia",
          .otherAppPages = {"https://tienlen.example/ung-dung/game-bai",
                            "https://tienlen.example/ung-dung/tro-choi"},
          .publisherPage = "https://tienlen.example/nha-phat-hanh"};
}

void addHomePrefabs(Engine& engine, const StoreLinks& links) {
  Prefabs& prefabs = engine.prefabs();
  // The lambda copies the links, since it can run long after the caller's reference has gone.
  prefabs.add(std::string(DialogPath::Start),
              [links](Node& root) { buildStartScreen(root, links); });
  prefabs.add(std::string(DialogPath::Setting), buildSettings);
  prefabs.add(std::string(DialogPath::DailyReward), buildDailyReward);
  prefabs.add(std::string(DialogPath::Help), buildHelp);
  prefabs.add(std::string(DialogPath::Statistics), buildStatistics);
  prefabs.add(std::string(kFreeVideoPath),
              [page = links.storePage](Node& root) { buildFreeVideo(root, page); });
}

Node& makeDialogFrame(Node& root, gui::DialogSize size, TextKey title) {
  root.rect.fillParent();
  gui::makeOverlay(root, "Dim");
  const gui::DialogPanel panel =
      gui::makeDialogPanel(root, "Panel", size, std::string(texts::get(title)));
  // The panel is made with the title in the current language; the binding then keeps it in step
  // with later changes.
  bindText(panel.title, title);
  return panel.root;
}

}  // namespace home
