/*
 * Registers the builders of the two popups, makes a scene's dialog container and gives the kit's
 * widgets text that follows the language. The text helpers share one pattern: build the widget
 * with its text as it stands now, then bind the key or function that renews it.
 */
#include "app/gui/shell_prefabs.h"

#include "app/stored_settings.h"
#include "engine/builders.h"
#include "engine/engine.h"
#include "engine/sorting_layer.h"
#include "shell/game_manager.h"
#include "shell/text_binding.h"

namespace gui {

void addShellPrefabs(Engine& engine) {
  // These names have to match the ones the builders and addDialogLayer() give their SortingLayer.
  engine.setSortingLayers({"Default", kDialogLayer, kPopupLayer});
  engine.prefabs().add(std::string(DialogPath::MessageBox), buildMessageBox);
  engine.prefabs().add(std::string(DialogPath::Notification), buildNotification);
}

GameManager& addDialogLayer(Scene& scene) {
  Node& dialogs = addNode(scene.canvas(), "Dialogs", {.stretch = Stretch::Both});
  dialogs.add<SortingLayer>().layer = kDialogLayer;
  GameManager& manager = dialogs.add<GameManager>();
  manager.transfDialog = dialogs;
  // The felt chosen in an earlier run, for every screen of this scene that shows one.
  showStoredBackground(manager);
  return manager;
}

Label& makeText(Node& parent, std::string name, TextKey key, Vec2 at, Vec2 size, TextRole role,
                HAlign align) {
  // The std::string selects the plain overload; passing `key` itself would call this function
  // again without end.
  Label& label =
      makeText(parent, std::move(name), std::string(texts::get(key)), at, size, role, align);
  bindText(label, key);
  return label;
}

Label& makeComposedText(Node& parent, std::string name, std::function<std::string()> compose,
                        Vec2 at, Vec2 size, TextRole role, HAlign align) {
  // `compose` runs here for the first text, so this has to precede the move into the binding. An
  // empty function gives an empty text.
  Label& label =
      makeText(parent, std::move(name), compose ? compose() : std::string(), at, size, role, align);
  bindText(label, std::move(compose));
  return label;
}

Button& makeButton(Node& parent, std::string name, Vec2 at, ButtonStyle style, ButtonSize size,
                   TextKey key, Button::Handler onClick) {
  Button& button = makeButton(parent, std::move(name), at, style, size,
                              std::string(texts::get(key)), std::move(onClick));
  bindButtonText(button, key);
  return button;
}

void bindButtonText(Button& button, TextKey key) {
  // A button without a label is left unbound.
  if (Label* label = buttonLabel(button)) bindText(*label, key);
}

}  // namespace gui
