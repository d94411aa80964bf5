#pragma once

#include "engine/component.h"
#include "engine/draw_list.h"

// Places the node's active children side by side, left to right in sibling order, each by its
// layout rectangle's width plus `spacing` (negative spacing overlaps them). The row as a whole
// is aligned within the node's rectangle (less `padding` at each end) by `hAlign`; each child is
// aligned vertically by `vAlign`. Applied every frame before drawing, and on `apply()`.
// Only the children's local x and y are written; the children are placed by their centres, so
// they keep the centred anchor.
class RowLayout : public Component {
 public:
  float spacing = 0;
  float padding = 0;
  HAlign hAlign = HAlign::Centre;
  VAlign vAlign = VAlign::Middle;

  void apply();
};
