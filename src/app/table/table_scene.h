#pragma once

#include <cstdint>
#include <optional>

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
};

// Paints the table's pieces, registers its templates and the scene's builder (the card
// pictures and the GUI kit must be added first).
void addTableScene(Engine& engine, const TableSceneOptions& options);

// The table on `scene`'s canvas with the dialog layer over it: what the "table" scene holds, and
// what the game's own scene opens its start screen on; returns the layer's dialog manager. Its
// top bar's video reward slot holds the video reward button when that asset is registered.
// Needs addTableScene's pieces.
GameManager& buildTableScene(Scene& scene, const TableSceneOptions& options);
