#pragma once

#include <string_view>

class Sprites;

// The table's own pieces beside the GUI kit's: the soft shadow under a card view and the frame
// of the keyboard's cursor over a hand card. Painted once, like the kit.
namespace table_pictures {

inline constexpr std::string_view kCardShadowPath = "Table/CardShadow";
inline constexpr std::string_view kCursorPath = "Table/Cursor";
inline constexpr float kCursorMargin = 10;  // the frame's reach outside the card, each side

void addTablePictures(Sprites& sprites);

}  // namespace table_pictures
