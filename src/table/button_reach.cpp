#include "table/button_reach.h"

#include "engine/button.h"
#include "engine/engine.h"

bool canClick(Button& button) {
  Node& node = button.node();
  if (!node.activeInHierarchy() || node.destroyRequested() || !button.interactable()) return false;
  // Points across the button, from its left edge inwards: an overlapped hand card shows only
  // its left strip.
  const Affine2D world = node.worldTransform();
  const Vec2 size = node.rectSize();
  constexpr float kAcross[] = {-0.42f, -0.3f, -0.15f, 0.0f, 0.15f, 0.3f, 0.42f};
  constexpr float kUp[] = {0.0f, 0.35f, -0.35f};
  for (float up : kUp) {
    for (float across : kAcross) {
      const Vec2 point = world.apply({size.x * across, size.y * up});
      if (node.engine().buttonAt(point) == &button) return true;
    }
  }
  return false;
}

bool clickIfUsable(Button* button) {
  if (button == nullptr || !canClick(*button)) return false;
  button->click();
  return true;
}
