#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/callback.h"

class Engine;
class GameManager;
class StartDialog;

// "home", the game as it opens: the table's felt with its top bar, the dialog layer over it,
// and the start screen opened at launch through the dialog manager, so it is the one cached
// start screen that the table's back button reopens. A paid new game reveals the felt; its
// back button brings the start screen back, offering to resume once a game was paid for.
inline constexpr const char* kHomeSceneName = "home";

// Scripts for screenshots and whole-run tests (`tienlen --demo NAME`), on a fresh data folder
// (the daily reward is offered at the start):
//   claim         "Nhận thưởng" at 0.5 s: the balance goes from 5M to 6M
//   later         "Để sau" at 0.5 s
//   settings      "Để sau", the settings at 0.6 s, the wooden table at 0.9 s
//   table-settings  "Để sau", the settings at 0.6 s, their "Bàn chơi" page at 0.9 s, the
//                 four-colour deck switched on at 1.2 s
//   help          "Để sau", the help at 0.6 s, then the next page every second from 1.6 s
//   lack-of-coin  "Để sau", then five paid new games, each followed by the felt's back
//                 button, and a sixth new game at 3.6 s: the "Thiếu Coin" box (run it with
//                 --ad-fill 0, so no advert covers the screens)
//   free-video    "Để sau", the video reward button at 1.5 s, the advert closed once it has
//                 played, "Không" on the congratulations: the button counts down from 01:30
std::span<const std::string_view> homeDemoNames();

// Registers the scene; the start screen's assets (home_prefabs.h), the GUI kit and the shell's
// assets must be added first. `demo` names a script above, or is empty.
void addHomeScene(Engine& engine, std::string demo = {});

// Opens the start screen as a launch does (no match to resume), with the paid new game bound
// to `onNewGame`.
StartDialog* openStartScreen(GameManager& manager, Callback<> onNewGame);
