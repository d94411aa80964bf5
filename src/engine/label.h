#pragma once

#include <string>

#include "engine/component.h"
#include "engine/draw_list.h"

// A text aligned within its node's layout rectangle.
class Label : public Component {
 public:
  std::string text;  // UTF-8; '\n' breaks lines
  Colour colour = Colour::white();
  float size = 24;  // canvas units
  HAlign hAlign = HAlign::Centre;
  VAlign vAlign = VAlign::Middle;
  bool bold = false;
  bool blocksPointer = false;
};
