#pragma once

#include <string>

#include "engine/component.h"
#include "engine/draw_list.h"

class Backend;

// A text aligned within its node's layout rectangle. With `wrap` its lines break between words
// to fit the rectangle's width (the rest of the text's '\n' breaks are kept).
class Label : public Component {
 public:
  std::string text;  // UTF-8; '\n' breaks lines
  Colour colour = Colour::white();
  float size = 24;  // canvas units
  HAlign hAlign = HAlign::Centre;
  VAlign vAlign = VAlign::Middle;
  bool bold = false;
  bool wrap = false;
  bool blocksPointer = false;

  // The text as drawn in a rectangle `width` wide: wrapped when asked, measured by `backend`.
  // The last result is kept, so an unchanged label is not measured again.
  const std::string& shownText(float width, Backend& backend) const;

 private:
  struct Wrapped {
    std::string from;
    float width = -1;
    float size = 0;
    bool bold = false;
    std::string lines;
  };
  mutable Wrapped wrapped_;
};
