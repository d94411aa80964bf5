/*
 * Lays a row out in two passes, first summing the active children's widths, then placing them from
 * a start chosen by the alignment.
 */
#include "engine/row_layout.h"

#include <vector>

#include "engine/node.h"

void RowLayout::apply() {
  Node& row = node();
  std::vector<Node*> items;
  float total = 0;
  for (const auto& child : row.children()) {
    if (!child->activeSelf()) continue;
    items.push_back(child.get());
    total += child->rectSize().x;
  }
  if (items.empty()) return;
  total += spacing * static_cast<float>(items.size() - 1);

  const Vec2 size = row.rectSize();
  // Widths 100 and 50 with spacing 10 total 160: x starts at -80 and the centres land at -30 and
  // 55.
  float x = -total / 2;
  if (hAlign == HAlign::Left) x = -size.x / 2 + padding;
  if (hAlign == HAlign::Right) x = size.x / 2 - padding - total;
  for (Node* item : items) {
    const Vec2 itemSize = item->rectSize();
    float y = 0;
    if (vAlign == VAlign::Top) y = size.y / 2 - itemSize.y / 2;
    if (vAlign == VAlign::Bottom) y = -size.y / 2 + itemSize.y / 2;
    item->localPosition.x = x + itemSize.x / 2;
    item->localPosition.y = y;
    x += itemSize.x + spacing;
  }
}
