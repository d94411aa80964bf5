#pragma once

#include <span>
#include <string>
#include <string_view>

class Engine;
class GameManager;
class StartDialog;
struct TableSceneOptions;

// "home", the game as it opens: the table set up with no match running, its felt and top bar
// showing behind the start screen, which is opened at launch through the dialog manager, so it
// is the one cached start screen that the table's back button reopens. A paid new game starts
// a fresh series on the table and reveals it; resuming only reveals it.
inline constexpr const char* kHomeSceneName = "home";

// Scripts for screenshots and whole-run tests (`tienlen --demo NAME`), on a fresh data folder
// (the daily reward is offered at the start):
//   claim         "Nhận thưởng" at 0.5 s: the balance goes from 5M to 6M
//   later         "Để sau" at 0.5 s
//   settings      "Để sau", the settings at 0.6 s, the wooden table at 0.9 s
//   table-settings  "Để sau", the settings at 0.6 s, their "Bàn chơi" page at 0.9 s, the
//                 four-colour deck switched on at 1.2 s
//   help          "Để sau", the help at 0.6 s, then the next page every second from 1.6 s
//   lack-of-coin  "Để sau", then five paid new games, each followed by the table's back
//                 button and its "Có", and a sixth new game at 5.4 s: the "Thiếu Coin" box
//                 (run it with --ad-fill 0, so no advert covers the screens)
//   new-game      "Để sau", a paid new game at 1.5 s, its advert closed if one shows, "Chia
//                 bài" 0.4 s later: the deal in flight
//   back          new-game's steps, then the back button 6 s after the deal and "Có" (its
//                 advert closed): the start screen with "Chơi tiếp" over the match
//   free-video    "Để sau", a paid new game (its advert closed), the table's video reward
//                 button, its video closed once watched, "Không" on the congratulations: the
//                 button counts down from 01:30
std::span<const std::string_view> homeDemoNames();

// Registers the scene; the start screen's assets (home_prefabs.h), the GUI kit, the shell's
// assets and the table's pieces (addTableScene) must be added first. `demo` names a script
// above, or is empty.
void addHomeScene(Engine& engine, const TableSceneOptions& table, std::string demo = {});

// Opens the start screen as a launch does (no match to resume).
StartDialog* openStartScreen(GameManager& manager);
