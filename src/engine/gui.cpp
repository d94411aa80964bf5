/*
 * Converts a label's screen-pixel rectangle and font size to canvas units and appends it as a
 * DrawText.
 */
#include "engine/gui.h"

#include <string>

void Gui::label(RectF pixelRect, std::string_view text, const GuiLabelStyle& style) {
  // Falls back to 1 so that the divisions below never divide by zero.
  const float scale = fit_.scale > 0 ? fit_.scale : 1;
  DrawText item;
  item.text = std::string(text);
  item.fontSize = style.fontSize / scale;
  item.colour = style.colour;
  item.hAlign = style.hAlign;
  item.vAlign = style.vAlign;
  item.size = {pixelRect.w / scale, pixelRect.h / scale};
  const Vec2 centre = fit_.toCanvas({pixelRect.x + pixelRect.w / 2, pixelRect.y + pixelRect.h / 2});
  item.transform = Affine2D::translation(centre);
  out_.push_back(std::move(item));
}
