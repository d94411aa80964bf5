#pragma once

#include <functional>
#include <string>

#include "app/gui/kit.h"
#include "app/gui/widgets.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/node.h"
#include "shell/texts.h"

class Engine;
class GameManager;
class Scene;

// The shell's screens in the kit's look, and where they sit in a scene.
//
//   gui::addShellPrefabs(engine);                        // once, with the GUI kit
//   ...in a scene's builder, after its own screens:
//   GameManager& manager = gui::addDialogLayer(scene);   // the dialogs' container, on top
//
// "GUI/MessageBox": the kit's dialog panel over a dim that covers the canvas, with the title in
// its band, the text wrapped under it and the buttons along its foot: "OK", or "Không" and
// "Có". A text too long for the small panel gets the large one, and one too long for that a
// smaller font. "GUI/Notification": the kit's toast strip, resting out of sight above the top
// edge, that slides down to just under it. Both draw on the popup layer, over every dialog.
namespace gui {

// Registers both assets and puts the engine's sorting layers in the shell's order.
void addShellPrefabs(Engine& engine);

// The container of a scene's dialogs, filling the canvas on the dialog layer, with the scene's
// GameManager on it (so it hears keys after the dialogs and before the screens).
GameManager& addDialogLayer(Scene& scene);

// Kit widgets whose text comes from the text table and follows a change of language.
Label& makeText(Node& parent, std::string name, TextKey key, Vec2 at, Vec2 size, TextRole role,
                HAlign align = HAlign::Centre);
// A text made from the table (texts::formatted), made again at every change of language.
Label& makeComposedText(Node& parent, std::string name, std::function<std::string()> compose,
                        Vec2 at, Vec2 size, TextRole role, HAlign align = HAlign::Centre);
Button& makeButton(Node& parent, std::string name, Vec2 at, ButtonStyle style, ButtonSize size,
                   TextKey key, Button::Handler onClick);
// Binds the text of a kit button to `key`.
void bindButtonText(Button& button, TextKey key);

// Builders of the two assets (registered by addShellPrefabs).
void buildMessageBox(Node& root);
void buildNotification(Node& root);

}  // namespace gui
