#pragma once

class Engine;

// The GUI kit's gallery, a page per scene, each on the felt with captions:
//   "gui"         every button style and size with the game's labels, the icon buttons, the
//                 switch, the icons and the avatars;
//   "gui-table"   the seat's pieces as a table shows them: top bar, seat panels with the turn
//                 glow, timer, passed and caught marks, rank badges, score board, toast;
//   "gui-dialogs" the small dialog over the dimmed table, as a message box and a daily reward;
//   "gui-settings" the large dialog: the settings with their switches and felts;
//   "gui-felts"   the four table backgrounds, a button over each.
// A "Tiếp" button on each page opens the next. To check the kit by eye and by screenshot.
inline constexpr const char* kGuiSceneName = "gui";

// Registers the pages (the GUI kit and the card pictures must be added first).
void addGuiScenes(Engine& engine);
