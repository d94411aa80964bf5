/*
 * Builds the scene tree's behaviour: nodes own their children and components, turn anchored and
 * stretched rectangles into transforms, and pass activation and destruction down to their
 * subtrees. Geometry is worked out on demand by walking up through the parents, so it needs no
 * refreshing. The active and destroy flags are stored per node instead, and have to be recomputed
 * down the subtree after a flag or a parent changes. Behaviours whose activation flips are
 * gathered during that walk and given to the scene only when it is over.
 */
#include "engine/node.h"

#include <algorithm>

#include "base/log.h"
#include "engine/behaviour.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/row_layout.h"
#include "engine/scene.h"
#include "engine/sorting_layer.h"
#include "engine/time_scale.h"

Vec2 anchorDirection(Anchor anchor) {
  switch (anchor) {
    case Anchor::Centre:
      return {0, 0};
    case Anchor::Left:
      return {-1, 0};
    case Anchor::Right:
      return {1, 0};
    case Anchor::Top:
      return {0, 1};
    case Anchor::Bottom:
      return {0, -1};
    case Anchor::TopLeft:
      return {-1, 1};
    case Anchor::TopRight:
      return {1, 1};
    case Anchor::BottomLeft:
      return {-1, -1};
    case Anchor::BottomRight:
      return {1, -1};
  }
  return {0, 0};
}

NodeRef::NodeRef(Node* node) : life_(node ? node->life_ : nullptr) {}

Engine& Component::engine() const { return node_->engine(); }

Node::Node(Scene& scene, std::string nodeName)
    : name(std::move(nodeName)), scene_(&scene), life_(std::make_shared<NodeLife>()) {
  life_->node = this;
}

Node::~Node() {
  // Handles share this block and may outlive the node, so clearing the pointer is what makes them
  // read as null.
  life_->node = nullptr;
  // Pairs with the nodeGainedScale call in attach. The scene must still be alive here, because
  // engine() is reached through it.
  if (builtIn_.timeScale != nullptr) engine().pacing().nodeLostScale();
}

Engine& Node::engine() const { return scene_->engine(); }

void Node::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  std::vector<Behaviour*> changed;
  refreshActiveInHierarchy(changed);
  scene_->activationChanged(changed);
}

void Node::refreshActiveInHierarchy(std::vector<Behaviour*>& changed) {
  const bool now = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
  // Children depend on this node only through this flag, so an unchanged value ends the walk.
  // Activating a node under an inactive parent stops here, with only activeSelf_ changed.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  changed.insert(changed.end(), behaviours_.begin(), behaviours_.end());
  for (auto& child : children_) child->refreshActiveInHierarchy(changed);
}

Node* Node::child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

// Direct children only; among duplicate names the first in sibling order wins.
Node* Node::findChild(std::string_view childName) const {
  for (const auto& child : children_) {
    if (child->name == childName) return child.get();
  }
  return nullptr;
}

// Consumes one name per turn: "Panel/Play" looks up "Panel", then "Play" beneath it. An empty path
// gives this node itself, and a missing name ends the loop with null.
Node* Node::find(std::string_view path) const {
  const Node* at = this;
  while (at != nullptr && !path.empty()) {
    const std::size_t slash = path.find('/');
    at = at->findChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Node*>(at);
}

Node& Node::addChild(std::string childName) { return scene_->makeNode(std::move(childName), this); }

bool Node::isAncestorOf(const Node& other) const {
  for (const Node* at = other.parent_; at != nullptr; at = at->parent_) {
    if (at == this) return true;
  }
  return false;
}

bool Node::setParent(Node* newParent, bool keepWorldPosition) {
  if (this == scene_->canvas_) {
    logging::error("The canvas belongs to the engine and cannot be moved");
    return false;
  }
  if (newParent == this || (newParent != nullptr && isAncestorOf(*newParent))) {
    logging::error("Cannot move \"{}\" under \"{}\": it would contain itself", name,
                   newParent->name);
    return false;
  }
  // Read before relinking, since the world position depends on the current parent.
  const Vec3 world = worldPosition();
  auto& from = scene_->siblingsOf(*this);
  auto at =
      std::find_if(from.begin(), from.end(), [this](const auto& n) { return n.get() == this; });
  // Ownership is taken out before the erase; erasing a slot that still owned the node would
  // destroy it.
  std::unique_ptr<Node> self = std::move(*at);
  from.erase(at);
  parent_ = newParent;
  (newParent ? newParent->children_ : scene_->roots_).push_back(std::move(self));
  // Only the position is restored; local rotation and scale now act under the new parent.
  if (keepWorldPosition) setWorldPosition(world);
  // Leaving a marked subtree clears the inherited mark, and entering one sets it; a node's own
  // mark stays.
  refreshDestroyRequested();
  std::vector<Behaviour*> changed;
  refreshActiveInHierarchy(changed);
  scene_->activationChanged(changed);
  return true;
}

int Node::siblingIndex() const {
  const auto& siblings = scene_->siblingsOf(const_cast<Node&>(*this));
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void Node::moveToLastSibling() {
  auto& siblings = scene_->siblingsOf(*this);
  auto at = std::find_if(siblings.begin(), siblings.end(),
                         [this](const auto& n) { return n.get() == this; });
  // Moves this node last and keeps the others in order: moving B in A, B, C gives A, C, B.
  std::rotate(at, at + 1, siblings.end());
}

Vec2 Node::parentRectSize() const { return parent_ ? parent_->rectSize() : kCanvasSize; }

Affine2D Node::localTransform() const {
  const Affine2D turned =
      Affine2D::rotationDegrees(localEuler.z) * Affine2D::scaling(localScale.x, localScale.y);
  if (rect.anchor == Anchor::Centre) return Affine2D::translation(localPosition.xy()) * turned;
  // The node's anchor point sits at the parent's, offset by the local position; its own space
  // stays centred on its rectangle.
  const Vec2 k = anchorDirection(rect.anchor);
  const Vec2 parentHalf = parentRectSize() * 0.5f, half = rectSize() * 0.5f;
  const Vec2 pivot{k.x * parentHalf.x + localPosition.x, k.y * parentHalf.y + localPosition.y};
  // Applied right to left: the node's own anchor point goes to the origin, is scaled and turned
  // there, then moves to the pivot. With Bottom, y = 40, a 720 high parent and a 100 high node,
  // the pivot is at -320 and the centre at -270.
  return Affine2D::translation(pivot) * turned *
         Affine2D::translation({-k.x * half.x, -k.y * half.y});
}

Affine2D Node::worldTransform() const {
  return parent_ ? parent_->worldTransform() * localTransform() : localTransform();
}

Vec3 Node::worldPosition() const {
  const Vec2 k = anchorDirection(rect.anchor);
  const Vec2 parentHalf = parentRectSize() * 0.5f;
  const Vec2 pivot{k.x * parentHalf.x + localPosition.x, k.y * parentHalf.y + localPosition.y};
  if (parent_ == nullptr) return {pivot.x, pivot.y, localPosition.z};
  const Vec2 xy = parent_->worldTransform().apply(pivot);
  return {xy.x, xy.y, parent_->worldPosition().z + localPosition.z};
}

// Inverts worldPosition, so the given point is where the anchor point lands, not necessarily the
// centre.
void Node::setWorldPosition(Vec3 position) {
  const Vec2 k = anchorDirection(rect.anchor);
  const Vec2 parentHalf = parentRectSize() * 0.5f;
  const Vec2 anchorOffset{k.x * parentHalf.x, k.y * parentHalf.y};
  if (parent_ == nullptr) {
    localPosition = {position.x - anchorOffset.x, position.y - anchorOffset.y, position.z};
    return;
  }
  const Affine2D parentWorld = parent_->worldTransform();
  const float det = parentWorld.a * parentWorld.d - parentWorld.b * parentWorld.c;
  if (det == 0) return;  // a parent scaled to nothing has no point that maps there
  // The anchor offset is in the parent's own units, so it is subtracted after the inverse.
  const Vec2 xy = parentWorld.inverse().apply(position.xy()) - anchorOffset;
  localPosition = {xy.x, xy.y, position.z - parent_->worldPosition().z};
}

Vec2 Node::rectSize() const {
  if (rect.stretch == Stretch::None) return rect.size;
  const Vec2 parentSize = parentRectSize();
  const Vec2 size{rect.stretchesX() ? parentSize.x + rect.sizeOffset.x : rect.size.x,
                  rect.stretchesY() ? parentSize.y + rect.sizeOffset.y : rect.size.y};
  // An offset more negative than the parent's size gives zero rather than a negative size.
  return {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
}

void Node::attach(std::unique_ptr<Component> component) {
  component->node_ = this;
  Component& added = *component;
  components_.push_back(std::move(component));
  auto remember = [&added](auto*& slot) {
    using Kind = std::remove_pointer_t<std::remove_reference_t<decltype(slot)>>;
    // The first component of a kind keeps the slot, and derived types count, which matches the
    // search in get<T>().
    if (slot == nullptr) slot = dynamic_cast<Kind*>(&added);
  };
  remember(builtIn_.image);
  remember(builtIn_.label);
  remember(builtIn_.button);
  remember(builtIn_.sortingLayer);
  remember(builtIn_.rowLayout);
  // The outer check counts the node once however many time scales it carries, matching the single
  // nodeLostScale in the destructor.
  if (builtIn_.timeScale == nullptr) {
    remember(builtIn_.timeScale);
    if (builtIn_.timeScale != nullptr) engine().pacing().nodeGainedScale();
  }
  if (auto* behaviour = dynamic_cast<Behaviour*>(&added)) {
    behaviours_.push_back(behaviour);
    scene_->behaviourAdded(*behaviour);
  }
}

void Node::destroy() {
  if (destroySelf_) return;
  if (this == scene_->canvas_ && !scene_->tearingDown_) {
    logging::error("The canvas belongs to the engine and is not destroyed");
    return;
  }
  destroySelf_ = true;
  refreshDestroyRequested();
  scene_->requestDestroy(*this);
}

void Node::refreshDestroyRequested() {
  destroyRequested_ = destroySelf_ || (parent_ != nullptr && parent_->destroyRequested_);
  for (auto& child : children_) child->refreshDestroyRequested();
}
