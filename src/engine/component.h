#pragma once

class Engine;
class Node;

// A piece of behaviour or data carried by a node. The node owns it; `node()` is set when it is
// added, so a component's constructor must not use it (use `Behaviour::onCreated`).
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  Node& node() const { return *node_; }
  bool hasNode() const { return node_ != nullptr; }  // false only inside its constructor
  Engine& engine() const;

 private:
  friend class Node;
  Node* node_ = nullptr;
};
