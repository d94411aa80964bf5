#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/backend.h"

// Turns SDL's mouse, touch and key events into the engine's pointer and key events, positions
// in canvas units. Touch drives the pointer with its first finger only (a second finger is
// ignored until the first lifts), and the mouse events SDL synthesises from touch are dropped
// so one tap is one press.
class InputTranslator {
 public:
  // Appends what `event` means to `out` (nothing for events the game does not use).
  void translate(const SDL_Event& event, Vec2 windowSize, Vec2 drawableSize,
                 std::vector<InputEvent>& out);

 private:
  std::optional<SDL_FingerID> finger_;
};
