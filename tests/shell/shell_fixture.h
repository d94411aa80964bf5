#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/builders.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/sorting_layer.h"
#include "shell/base_dialog.h"
#include "shell/game_manager.h"
#include "shell/message_box.h"
#include "shell/notification.h"
#include "shell/spoken_language.h"

// Dialogs of the tests' own, one per kind of data, each noting what it was shown with.
class PlainDialog : public BaseDialog {  // takes no data, as the settings do
 public:
  int shows = 0;
  int hides = 0;
  void OnShow(DialogData shown) override {
    BaseDialog::OnShow(std::move(shown));
    ++shows;
  }
  void OnHide() override {
    BaseDialog::OnHide();
    ++hides;
  }
};

class ResumeDialog : public DialogWith<bool> {  // reads a bool, as the start screen does
 public:
  ResumeDialog() : DialogWith(false) { closesOnEscape = false; }
  bool resume = true;  // what the last opening showed
  void OnShow(DialogData shown) override {
    DialogWith::OnShow(std::move(shown));
    resume = shownData();
  }
};

class DayDialog : public DialogWith<int> {  // reads a day, as the daily reward does
 public:
  DayDialog() : DialogWith(1) { closesOnEscape = false; }
  int day = 0;
  void OnShow(DialogData shown) override {
    DialogWith::OnShow(std::move(shown));
    day = shownData();
  }
};

// A screen object that takes confirmations, hears keys and broadcasts, and may be destroyed.
class Listener : public Behaviour {
 public:
  int confirmed = 0;
  std::vector<SpriteId> backgrounds;
  std::vector<std::string> moneyTexts;
  std::vector<Key> keys;
  void OnConfirm() { ++confirmed; }
  void OnChangeBG(SpriteId sprite) { backgrounds.push_back(sprite); }
  void OnUpdateMoney(const std::string& text) { moneyTexts.push_back(text); }

 protected:
  void onKey(KeyEvent& event) override { keys.push_back(event.key); }
};

inline constexpr Colour kDialogDim = Colour::rgb(10, 10, 10, 100);
inline constexpr Colour kBoxDim = Colour::rgb(0, 0, 0, 150);

// A scene laid out as the app lays it out: a table screen, over it the dialog container with the
// GameManager, and small assets of the tests' own at the shell's paths.
class ShellTest : public ::testing::Test {
 protected:
  ShellTest() {
    engine.scene().createRoot("Language").add<SpokenLanguage>();
    engine.setSortingLayers({"Default", kDialogLayer, kPopupLayer});
    table = &addImage(engine.canvas(), "Table", {.stretch = Stretch::Both}).node();
    below = &table->add<Listener>();
    tableButton = &addButton(*table, "Deal", {.at = {300, 0}, .size = {100, 100}}, {});
    Node& dialogs = addNode(engine.canvas(), "Dialogs", {.stretch = Stretch::Both});
    dialogs.add<SortingLayer>().layer = kDialogLayer;
    manager = &dialogs.add<GameManager>();
    manager->transfDialog = dialogs;
    container = &dialogs;

    engine.prefabs().add("GUI/Setting", dialogAsset<PlainDialog>());
    engine.prefabs().add("GUI/Help", dialogAsset<PlainDialog>());
    engine.prefabs().add("GUI/Start", dialogAsset<ResumeDialog>());
    engine.prefabs().add("GUI/DailyReward", dialogAsset<DayDialog>());
    engine.prefabs().add("GUI/Empty", [](Node& root) { root.rect.fillParent(); });
    engine.prefabs().add("GUI/MessageBox", buildBox);
    engine.prefabs().add("GUI/Notification", buildToast);
  }

  template <class T>
  static PrefabBuilder dialogAsset() {
    return [](Node& root) {
      root.rect.fillParent();
      addImage(root, "Dim", {.stretch = Stretch::Both}, {.colour = kDialogDim});
      root.add<T>();
    };
  }

  // A panel with a title, a text and the three buttons side by side.
  static void buildBox(Node& root) {
    root.rect.fillParent();
    SortingLayer& layer = root.add<SortingLayer>();
    layer.layer = kPopupLayer;
    addImage(root, "Dim", {.stretch = Stretch::Both}, {.colour = kBoxDim});
    Node& panel = addImage(root, "Panel", {.size = {500, 300}}).node();
    MessageBox& box = root.add<MessageBox>();
    box.panel = panel;
    box.txtTitle = &addLabel(panel, "Title", "", {.at = {0, 110}, .size = {460, 40}});
    box.txtContent = &addLabel(panel, "Content", "", {.size = {460, 120}});
    box.btnOk = &addButton(panel, "Ok", {.at = {0, -110}, .size = {120, 50}}, {});
    box.btnLeft = &addButton(panel, "Left", {.at = {-100, -110}, .size = {120, 50}}, {});
    box.btnRight = &addButton(panel, "Right", {.at = {100, -110}, .size = {120, 50}}, {});
  }

  // The strip, resting out of sight above the top edge.
  static void buildToast(Node& root) {
    root.rect.fillParent();
    SortingLayer& layer = root.add<SortingLayer>();
    layer.layer = kPopupLayer;
    layer.order = 1;
    Node& panel =
        addImage(root, "Panel",
                 {.at = {0, Notification::kHiddenY}, .size = {600, 64}, .anchor = Anchor::Top})
            .node();
    Notification& toast = root.add<Notification>();
    toast.panel = panel;
    toast.txtContent = &addLabel(panel, "Text", "", {.stretch = Stretch::Both});
  }

  MessageBox* box() const { return manager->messageBox.get(); }
  Notification* toast() const { return manager->notification.get(); }
  Node& button(const char* name) const { return *box()->node().find(std::string("Panel/") + name); }
  void click(const char* name) { backend.click(button(name)); }

  HeadlessBackend backend;
  Engine engine{backend};
  Node* table = nullptr;
  Listener* below = nullptr;
  Button* tableButton = nullptr;  // under the dialogs, where a dialog's dim covers it
  Node* container = nullptr;
  GameManager* manager = nullptr;
};
