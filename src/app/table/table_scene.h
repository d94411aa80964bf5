#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "table/table_services.h"

class Engine;
class Scene;
class GameManager;

// "table": the game's table, a whole match played on screen against the three bots.
inline constexpr const char* kTableSceneName = "table";

struct TableSceneOptions {
  bool autoplay = false;  // the user's seat is played too: deals at once and after every match
  int matches = 0;        // with autoplay, quit after this many matches (0: play on)
  std::optional<std::uint64_t> seed;  // the deal's and the thinking times' chance
  float speed = 1;                    // how fast the table's time runs
  bool headless = false;              // no window: the strong bot's search waited for
  std::string demo;                   // a script below, or empty
  TableServices services;             // what the table asks of the screens around it
};

// Scripts for screenshots (`tienlen --scene table --demo NAME`); with --seed 2 the user holds
// the 3♠ and leads the first match:
//   hint         the deal at 0.3 s, "Gợi ý" at 4 s (the user's first turn), again at 5 s
//   grouped      the deal at 0.3 s, "Xếp bài" at 3.5 s: the hand grouped by combinations
//   four-colour  the deal at 0.3 s, then the settings' four-colour switch at 3.2 s
//   strong       "Khó" in the settings, then the deal at 1.6 s: three strong bots
//   resume       on a data folder that holds a saved match: "Để sau" on the daily reward at
//                0.3 s, then "Chơi tiếp" at 0.7 s: the table as the saved match left it
std::span<const std::string_view> tableDemoNames();

// Paints the table's pieces, registers its templates and the scene's builder (the card
// pictures and the GUI kit must be added first). When the table finds a match saved by an
// earlier run, it opens on the start screen with "Chơi tiếp" (the autoplayer plays on at once).
void addTableScene(Engine& engine, const TableSceneOptions& options);

// The table on `scene`'s canvas with the dialog layer over it: what the "table" scene holds, and
// what the game's own scene opens its start screen on; returns the layer's dialog manager. Its
// top bar's video reward slot holds the video reward button when that asset is registered.
// Needs addTableScene's pieces.
GameManager& buildTableScene(Scene& scene, const TableSceneOptions& options);
