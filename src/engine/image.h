#pragma once

#include "engine/component.h"
#include "engine/draw_list.h"

// A picture filling its node's layout rectangle: a sprite (or a plain rectangle when there is
// none) multiplied by `colour`, showing the `fill` part of it from the left (or the bottom).
class Image : public Component {
 public:
  SpriteId sprite = 0;
  Colour colour = Colour::white();
  float fill = 1;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Whether a press on it stops there (reaching the nearest button at or above it) instead of
  // falling through to what is drawn below.
  bool blocksPointer = true;
  // Multiplied onto `colour` when drawn; a Button sets it on its target image to show its state.
  Colour tint = Colour::white();
};
