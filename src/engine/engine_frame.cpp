// The drawing and input phases of a frame: both walk the tree in drawing order.
#include <algorithm>

#include "engine/engine.h"
#include "engine/guarded.h"
#include "engine/gui.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/row_layout.h"
#include "engine/sorting_layer.h"

namespace {

struct DrawKey {
  int layer = 0;
  int order = 0;
  friend bool operator==(DrawKey, DrawKey) = default;
};

// The node pointer is not owned and the world transform is a snapshot, so an entry holds only
// until the tree next changes.
struct Ordered {
  Node* node;
  Affine2D world;
  DrawKey key;
};

Colour multiply(Colour a, Colour b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void applyLayouts(const std::vector<std::unique_ptr<Node>>& nodes) {
  for (const auto& node : nodes) {
    if (!node->activeInHierarchy()) continue;
    if (auto* row = node->get<RowLayout>()) row->apply();
    applyLayouts(node->children());
  }
}

// Lists the active nodes depth first, so a parent is drawn behind its children and an earlier
// sibling behind a later one; sort() then applies the layers.
class DrawOrder {
 public:
  DrawOrder(const Engine& engine, std::vector<Ordered>& out) : engine_(engine), out_(out) {}

  void walk(const std::vector<std::unique_ptr<Node>>& nodes, const Affine2D& parentWorld,
            DrawKey inherited) {
    for (const auto& node : nodes) {
      if (!node->activeInHierarchy()) continue;
      DrawKey key = inherited;
      if (const auto* sorting = node->get<SortingLayer>()) {
        // The nearest SortingLayer replaces the inherited key outright: below a parent at layer 1,
        // order 5, a node set to layer 1, order 2 gets {1, 2}, not {1, 7}.
        key = {engine_.sortingLayerIndex(sorting->layer), sorting->order};
      }
      // While no key differs from its parent's, all equal the starting key, and sort() can leave
      // the list as walked.
      if (!(key == inherited)) layered_ = true;
      const Affine2D world = parentWorld * node->localTransform();
      out_.push_back({node.get(), world, key});
      walk(node->children(), world, key);
    }
  }
  void sort() {
    if (!layered_) return;
    // Stability keeps tree order among equal keys: A {0, 0}, B {1, 0}, C {0, 0} becomes A, C, B.
    std::stable_sort(out_.begin(), out_.end(), [](const Ordered& a, const Ordered& b) {
      return a.key.layer != b.key.layer ? a.key.layer < b.key.layer : a.key.order < b.key.order;
    });
  }

 private:
  const Engine& engine_;
  std::vector<Ordered>& out_;
  bool layered_ = false;
};

// Shared by pointerTarget, routeKey and draw, which each rebuild it before reading; a later hit
// test overwrites it.
thread_local std::vector<Ordered> orderedScratch;

void buildOrder(const Engine& engine, const Scene& scene, std::vector<Ordered>& out) {
  out.clear();
  DrawOrder order(engine, out);
  order.walk(scene.roots(), Affine2D{}, DrawKey{engine.sortingLayerIndex("Default"), 0});
  order.sort();
}

bool blocksPointer(const Node& node) {
  if (node.get<Button>() != nullptr) return true;
  if (const auto* image = node.get<Image>(); image && image->blocksPointer) return true;
  if (const auto* label = node.get<Label>(); label && label->blocksPointer) return true;
  return false;
}

// Testing in the node's own space makes rotation and scale count. For a 100x40 node at (200, 50)
// scaled by 2, the point (290, 80) becomes (45, 15), inside the limits of 50 and 20; the edges
// count as inside.
bool contains(const Ordered& entry, Vec2 point) {
  const Affine2D& world = entry.world;
  // A flattened node, such as one scaled to 0, has no inverse; inverse() would return the identity
  // and test the point as if the node lay at the origin.
  if (world.a * world.d - world.b * world.c == 0) return false;
  const Vec2 local = world.inverse().apply(point);
  const Vec2 size = entry.node->rectSize();
  return std::abs(local.x) <= size.x / 2 && std::abs(local.y) <= size.y / 2;
}

}  // namespace

Node* Engine::pointerTarget(Vec2 canvasPoint) {
  buildOrder(*this, *scene_, orderedScratch);
  for (auto it = orderedScratch.rbegin(); it != orderedScratch.rend(); ++it) {
    if (blocksPointer(*it->node) && contains(*it, canvasPoint)) return it->node;
  }
  return nullptr;
}

// The climb lets a blocking label or image inside a button stand for that button. A blocker with
// no button above it gives null, so it hides the buttons drawn beneath it.
Button* Engine::buttonAt(Vec2 canvasPoint) {
  for (Node* at = pointerTarget(canvasPoint); at != nullptr; at = at->parent()) {
    if (auto* button = at->get<Button>()) return button;
  }
  return nullptr;
}

void Engine::handleInput() {
  events_.clear();
  backend_.pollEvents(events_);
  for (const InputEvent& event : events_) {
    switch (event.type) {
      case InputEvent::Type::PointerDown: {
        if (Button* previous = pressed_.get()) previous->setPressed(false);
        Button* button = buttonAt(event.position);
        // A button that is not interactable is not held, so the moves and release that follow do
        // nothing.
        pressed_ = (button && button->interactable()) ? Ref<Button>(button) : Ref<Button>();
        if (Button* now = pressed_.get()) now->setPressed(true);
        sliding_ = false;
        break;
      }
      case InputEvent::Type::PointerMove:
        if (Button* held = pressed_.get()) slideOrHover(*held, event.position);
        break;
      case InputEvent::Type::PointerUp: {
        Button* held = pressed_.get();
        pressed_ = Ref<Button>();
        if (held == nullptr) break;
        held->setPressed(false);
        if (sliding_) {
          sliding_ = false;
          break;  // a sweep across a row is its own gesture, not a click
        }
        // The hit test is repeated at release, so dragging off the button before letting go
        // cancels the click.
        if (buttonAt(event.position) == held && held->interactable() &&
            held->node().activeInHierarchy()) {
          guarded("A click handler", held->node().name, [held] { held->click(); });
        }
        break;
      }
      case InputEvent::Type::KeyDown:
        routeKey(event.key);
        break;
      case InputEvent::Type::KeyUp:
        break;
      case InputEvent::Type::Quit:
        quit();
        break;
    }
  }
}

// Pressing A and moving over B then C, all sliding, calls slideOver on A and B, then on C alone.
// Without a sweep, moving off the held button only shows it released, and moving back shows it
// pressed.
void Engine::slideOrHover(Button& held, Vec2 canvasPoint) {
  Button* under = buttonAt(canvasPoint);
  const bool reachesAnother = held.slides() && under != nullptr && under != &held &&
                              under->slides() && under->interactable();
  if (!reachesAnother) {
    // Within a sweep the last button reached stays the pressed one until another is reached.
    if (!sliding_) held.setPressed(under == &held);
    return;
  }
  // The first button hears of the sweep only once another is reached, so a press and release on it
  // alone stays a click.
  if (!sliding_) {
    sliding_ = true;
    guarded("A slide handler", held.node().name, [&held] { held.slideOver(); });
  }
  held.setPressed(false);
  pressed_ = Ref<Button>(under);
  under->setPressed(true);
  guarded("A slide handler", under->node().name, [under] { under->slideOver(); });
}

void Engine::routeKey(Key key) {
  // Topmost first: the reverse of drawing order, taken before any handler changes the tree.
  buildOrder(*this, *scene_, orderedScratch);
  // Copied out because a handler may cause a hit test, which refills orderedScratch.
  std::vector<Behaviour*> receivers;
  for (auto it = orderedScratch.rbegin(); it != orderedScratch.rend(); ++it) {
    const auto& onNode = it->node->behaviours();
    receivers.insert(receivers.end(), onNode.begin(), onNode.end());
  }
  KeyEvent event{key};
  for (Behaviour* behaviour : receivers) {
    // Checked at delivery, since an earlier receiver may have switched this one off.
    if (!behaviour->activated_ || !behaviour->isActive()) continue;
    guarded("onKey", behaviour->node().name, [&] { behaviour->onKey(event); });
    if (event.handled) break;
  }
}

void Engine::draw() {
  // Layouts come before buildOrder, which fixes the world transforms this frame is drawn with.
  applyLayouts(scene_->roots());
  buildOrder(*this, *scene_, orderedScratch);

  drawList_.background = background;
  drawList_.items.clear();
  for (const Ordered& entry : orderedScratch) {
    const Node& node = *entry.node;
    if (const auto* image = node.get<Image>()) {
      DrawImage item;
      item.sprite = image->sprite;
      item.colour = multiply(image->colour, image->tint);
      item.fill = std::clamp(image->fill, 0.0f, 1.0f);
      item.fillMethod = image->fillMethod;
      item.size = node.rectSize();
      item.transform = entry.world;
      drawList_.items.emplace_back(item);
    }
    if (const auto* label = node.get<Label>()) {
      DrawText item;
      item.size = node.rectSize();
      item.text = label->shownText(item.size.x, backend_);
      item.fontSize = label->size;
      item.bold = label->bold;
      item.colour = label->colour;
      item.hAlign = label->hAlign;
      item.vAlign = label->vAlign;
      item.transform = entry.world;
      drawList_.items.emplace_back(std::move(item));
    }
  }

  // Gui appends to the same list, after the tree's items, which is what puts its labels on top.
  Gui gui(screenSize(), drawList_.items);
  behaviours_.clear();
  scene_->collectActiveBehaviours(behaviours_);
  for (Behaviour* behaviour : behaviours_) {
    if (!behaviour->activated_ || !behaviour->isActive()) continue;
    guarded("onGui", behaviour->node().name, [&] { behaviour->onGui(gui); });
  }
  // Pictures painted on demand are painted when first drawn.
  sprites_.paintShown(drawList_);
  backend_.present(drawList_);
}
