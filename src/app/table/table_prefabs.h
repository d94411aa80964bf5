#pragma once

#include <string_view>

#include "engine/geometry.h"
#include "engine/resources.h"

class Engine;

// The table's templates: card views, a played group, a deal flight, the floating point text.
namespace table_prefabs {

inline constexpr std::string_view kHandCardPath = "Table/HandCard";      // with its button
inline constexpr std::string_view kPlayedCardPath = "Table/PlayedCard";  // table, leftovers
inline constexpr std::string_view kGroupPath = "Table/Group";
inline constexpr std::string_view kFlightPath = "Table/Flight";

// Registers the templates. A deal flight is made outside every screen: the seat that launches
// it gives it the table's pace.
void addTablePrefabs(Engine& engine);

// The floating point text of one seat, starting at `start` from the seat's hub.
Prefab pointText(Vec2 start);

}  // namespace table_prefabs
