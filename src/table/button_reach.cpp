#include "table/button_reach.h"

#include "engine/button.h"
#include "engine/engine.h"

bool canClick(Button& button) {
  Node& node = button.node();
  if (!node.activeInHierarchy() || node.destroyRequested() || !button.interactable()) return false;
  // Points across the button: its centre, then its left strip (all an overlapped hand card
  // shows), then the rest. Each look walks the whole tree, so the likely ones come first.
  const Affine2D world = node.worldTransform();
  const Vec2 size = node.rectSize();
  constexpr Vec2 kPoints[] = {{0, 0},      {-0.42f, 0},    {-0.42f, 0.35f}, {-0.42f, -0.35f},
                              {-0.25f, 0}, {0.25f, 0},     {0.42f, 0},      {0, 0.35f},
                              {0, -0.35f}, {0.42f, 0.35f}, {0.42f, -0.35f}};
  for (Vec2 at : kPoints) {
    const Vec2 point = world.apply({size.x * at.x, size.y * at.y});
    if (node.engine().buttonAt(point) == &button) return true;
  }
  return false;
}

bool clickIfUsable(Button* button) {
  if (button == nullptr || !canClick(*button)) return false;
  button->click();
  return true;
}
