#pragma once

#include <string_view>

#include "app/gui/kit.h"
#include "home/start_dialog.h"
#include "shell/texts.h"

class Engine;
class Node;

// The start screen's assets in the GUI kit's look, registered under their resource paths:
// "GUI/Start" (StartDialog), "GUI/Setting" (SettingDialog), "GUI/DailyReward" (DailyDialog),
// "GUI/Help" (HelpDialog), "GUI/Statistics" (StatsDialog) and the video reward button
// "GUI/FreeVideo" (FreeVideo), which a screen builds into its top bar.
//
//   home::addHomePrefabs(engine);  // once, after the GUI kit, the card pictures and the shell
//   GameManager::Instance()->OnShowDialog<StartDialog>("GUI/Start", false);
//
// Every text comes from the text table. The dialogs fill the canvas over a dim, so nothing
// under them can be pressed.
namespace home {

inline constexpr std::string_view kFreeVideoPath = "GUI/FreeVideo";

// The game's pages: local placeholders until a store listing exists. A page left empty hides
// its button.
StoreLinks defaultStoreLinks();

void addHomePrefabs(Engine& engine, const StoreLinks& links = defaultStoreLinks());

// The builders, for tests that build one asset alone.
void buildStartScreen(Node& root, const StoreLinks& links);
void buildSettings(Node& root);
void buildDailyReward(Node& root);
void buildHelp(Node& root);
void buildStatistics(Node& root);
void buildFreeVideo(Node& root, const std::string& storePage);

// What every dialog above shares: `root` over the whole canvas, the dim that takes the presses
// meant for what is under it, and the kit's panel ("Panel") whose title follows the language.
// Returns the panel.
Node& makeDialogFrame(Node& root, gui::DialogSize size, TextKey title);

}  // namespace home
