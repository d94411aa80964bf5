#pragma once

#include <string_view>
#include <vector>

#include "engine/canvas.h"
#include "engine/draw_list.h"

struct GuiLabelStyle {
  float fontSize = 14;  // screen pixels
  Colour colour = Colour::white();
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
};

// Immediate-mode debug drawing, handed to `Behaviour::onGui` each frame: what is asked for is
// drawn on top of the scene in that frame only. Rectangles are in screen pixels with the origin
// at the top-left corner and y down, the usual convention for such overlays.
class Gui {
 public:
  Gui(Vec2 screenPixels, std::vector<DrawItem>& out)
      : screen_(screenPixels), fit_(CanvasFit::of(screenPixels)), out_(out) {}

  Vec2 screenSize() const { return screen_; }
  void label(RectF pixelRect, std::string_view text, const GuiLabelStyle& style = {});

 private:
  Vec2 screen_;
  CanvasFit fit_;
  std::vector<DrawItem>& out_;
};
