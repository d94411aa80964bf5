#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/geometry.h"

class Behaviour;
class Button;
class Engine;
class Image;
class Label;
class RowLayout;
class Scene;
class SortingLayer;
class TimeScale;

// Where a node sits in its parent's layout rectangle. A node's local position is measured from
// its anchor point on the parent's rectangle to the same point of its own: from centre to centre
// (the default), from the parent's bottom edge to its own bottom edge (Bottom: y = 40 puts its
// bottom edge 40 units above the parent's), from corner to corner (TopLeft)... A root's parent
// rectangle is the canvas. Scale and rotation turn the node about that point of its own.
enum class Anchor { Centre, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

// Which axes of a node's rectangle follow its parent's size.
enum class Stretch { None, Horizontal, Vertical, Both };

// A node's layout rectangle: its size, which axes stretch to the parent's, and its anchor. On a
// stretched axis the size is the parent's (the canvas for a root) plus `sizeOffset`, so a zero
// offset fills the parent exactly; on the other axes it is `size`.
struct RectLayout {
  Vec2 size{100, 100};
  Stretch stretch = Stretch::None;
  Vec2 sizeOffset{};
  Anchor anchor = Anchor::Centre;

  void fillParent() {
    stretch = Stretch::Both;
    sizeOffset = {};
  }
  bool stretchesX() const { return stretch == Stretch::Horizontal || stretch == Stretch::Both; }
  bool stretchesY() const { return stretch == Stretch::Vertical || stretch == Stretch::Both; }
};

// The anchor's point of a rectangle as a fraction of its half size: (-1, 1) is the top-left corner.
Vec2 anchorDirection(Anchor anchor);

// The control block shared by a node and every handle to it; `node` goes null when the node is
// destroyed.
struct NodeLife {
  Node* node = nullptr;
};

// A handle to a node that reads as null once the node is destroyed (at the end of the frame in
// which `destroy()` was called).
class NodeRef {
 public:
  NodeRef() = default;
  NodeRef(Node* node);  // NOLINT: a null pointer gives a null handle
  NodeRef(Node& node) : NodeRef(&node) {}

  Node* get() const { return life_ ? life_->node : nullptr; }
  Node* operator->() const { return get(); }
  Node& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const NodeRef& a, const NodeRef& b) { return a.get() == b.get(); }

 private:
  std::shared_ptr<const NodeLife> life_;
};

// A screen object: a name, a place in the tree, a local transform, a layout rectangle and the
// components it carries.
//
// Space: units of the 1280x720 reference canvas, y up, with one origin rule everywhere: a
// position is measured from the parent's centre (a root's from the canvas centre), after the
// parent's scale and rotation, to the node's own centre, unless its anchor says otherwise
// (RectLayout). World positions are canvas positions measured from the canvas centre; so are
// drawing and pointer positions. Only the z Euler angle turns what is drawn; x and y are kept
// (and tweened) for the game's own use.
//
// Structural changes are safe at any time: `destroy()` only marks the node (the engine removes it
// at the end of the frame), and the engine never walks the tree while it calls game code.
class Node {
 public:
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  std::string name;
  Vec3 localPosition;
  Vec3 localScale{1, 1, 1};
  Vec3 localEuler;  // degrees
  RectLayout rect;

  // Activation
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  // Tree
  Node* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  Node* child(std::size_t index) const;
  Node* findChild(std::string_view childName) const;
  // A path of child names separated by '/', e.g. "Panel/Play".
  Node* find(std::string_view path) const;
  // A new, empty, active child at the end of the children: the one way to make a child.
  Node& addChild(std::string childName);
  // Moves this node under `newParent` (null: makes it a root), at the end of its children.
  // With `keepWorldPosition` the node stays where it is on the canvas.
  // Refuses (with an error line) a move under itself or one of its descendants, and any move of
  // the engine's canvas.
  bool setParent(Node* newParent, bool keepWorldPosition = true);
  int siblingIndex() const;
  void moveToLastSibling();
  bool isAncestorOf(const Node& other) const;

  // Transform
  // Maps the node's own space (centred on its rectangle) to its parent's.
  Affine2D localTransform() const;
  Affine2D worldTransform() const;
  // Where the local position puts the node on the canvas: its centre for a centred node, its
  // anchor's point for an anchored one.
  Vec3 worldPosition() const;
  void setWorldPosition(Vec3 position);
  // The layout rectangle's size (resolving a stretched one against the parent).
  Vec2 rectSize() const;

  // Components
  template <class T, class... Args>
  T& add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "add<T>: T must derive from Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    attach(std::move(owned));
    return component;
  }
  // The first component that is a T (or derives from it), or null.
  template <class T>
  T* get() const {
    // The built-in kinds the frame loop asks for on every node are looked up once, when added.
    if constexpr (std::is_same_v<T, Image>) return builtIn_.image;
    if constexpr (std::is_same_v<T, Label>) return builtIn_.label;
    if constexpr (std::is_same_v<T, Button>) return builtIn_.button;
    if constexpr (std::is_same_v<T, SortingLayer>) return builtIn_.sortingLayer;
    if constexpr (std::is_same_v<T, RowLayout>) return builtIn_.rowLayout;
    if constexpr (std::is_same_v<T, TimeScale>) return builtIn_.timeScale;
    for (const auto& component : components_) {
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

  // Life
  NodeRef ref() { return NodeRef(this); }
  // Marks this node and its subtree (children added later included); they are deactivated and
  // destroyed at the end of the frame. A marked child moved out of the subtree first survives.
  // The engine's canvas refuses (error line).
  void destroy();
  // Whether this node or an ancestor was marked by `destroy()`.
  bool destroyRequested() const { return destroyRequested_; }

  Scene& scene() const { return *scene_; }
  Engine& engine() const;

 private:
  friend class Scene;
  friend class NodeRef;
  Node(Scene& scene, std::string name);
  void attach(std::unique_ptr<Component> component);
  void refreshActiveInHierarchy(std::vector<Behaviour*>& changed);
  void refreshDestroyRequested();
  Vec2 parentRectSize() const;

  Scene* scene_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Behaviour*> behaviours_;  // the components that are behaviours, in order
  struct BuiltIn {
    Image* image = nullptr;
    Label* label = nullptr;
    Button* button = nullptr;
    SortingLayer* sortingLayer = nullptr;
    RowLayout* rowLayout = nullptr;
    TimeScale* timeScale = nullptr;
  } builtIn_;
  std::shared_ptr<NodeLife> life_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroySelf_ = false;       // destroy() was called on this node
  bool destroyRequested_ = false;  // on this node or an ancestor
};

// A handle to a component that reads as null once its node is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* component)  // NOLINT: a null pointer gives a null handle
      : node_(component ? &component->node() : nullptr), component_(component) {}
  Ref(T& component) : Ref(&component) {}

  T* get() const { return node_ ? component_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

 private:
  NodeRef node_;
  T* component_ = nullptr;
};
