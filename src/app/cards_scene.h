#pragma once

class Engine;

// "cards": every card picture on the table felt, a row per suit in suit order and a column per
// rank from 3 to 2, each labelled with its card text and picture key, and the card back beside
// them. A gallery to check the pictures by eye and by screenshot.
inline constexpr const char* kCardsSceneName = "cards";

// Paints the felt and registers the scene's builder (the card pictures must be added first).
void addCardsScene(Engine& engine);
