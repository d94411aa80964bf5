#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/node.h"

class Engine;

// The live node tree: its roots, the lifecycle of its behaviours and the named scenes that can
// replace it.
class Scene {
 public:
  using Builder = std::function<void(Scene& scene)>;

  explicit Scene(Engine& engine);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  Engine& engine() const { return engine_; }

  // A new, empty, active node at the end of `parent`'s children (null: a new root).
  Node& create(std::string name, Node* parent = nullptr);
  const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }
  // A path of names from a root, e.g. "Canvas/Dialogs".
  Node* find(std::string_view path) const;

  // The first component T, in tree order, of a node that is active in the hierarchy.
  template <class T>
  T* findActive() const {
    T* found = nullptr;
    forEachActive([&found](Node& node) {
      found = node.get<T>();
      return found == nullptr;
    });
    return found;
  }

  // Keeps the root that holds `node` when another scene is loaded.
  void keepAcrossScenes(Node& node);
  bool keptAcrossScenes(const Node& node) const;

  // Named scenes. `load` replaces every root not kept by the scene's builder: inside a frame at
  // its end, otherwise at once. An unknown name changes nothing (error line).
  void add(std::string name, Builder builder);
  bool load(std::string_view name);
  const std::string& name() const { return name_; }

  // Runs `build` as one build: behaviours it adds get `onCreated` when it returns. Prefab builds
  // and scene loads run through here. False when `build` failed (it is logged).
  bool batch(const std::function<void()>& build);

 private:
  friend class Engine;
  friend class Node;
  // Engine entry points.
  void collectActiveBehaviours(std::vector<Behaviour*>& out) const;
  void applyDestruction();
  void applyPendingLoad();
  void notifyQuit();
  void destroyAll();

  void forEachActive(const std::function<bool(Node&)>& visit) const;
  void behaviourAdded(Behaviour& behaviour);
  void activationChanged(std::vector<Behaviour*>& changed);
  void wake(Behaviour& behaviour);
  void sleep(Behaviour& behaviour);
  void requestDestroy(Node& node);
  void destroyNow(Node& node);
  void runLoad(const std::string& name);
  std::vector<std::unique_ptr<Node>>& siblingsOf(Node& node);

  Engine& engine_;
  std::vector<std::unique_ptr<Node>> roots_;
  std::vector<NodeRef> kept_;
  std::vector<NodeRef> destroyQueue_;
  std::vector<Behaviour*> pendingWake_;
  int batchDepth_ = 0;
  std::map<std::string, Builder, std::less<>> builders_;
  std::string name_;
  std::string pendingLoad_;
  bool quitSent_ = false;
};
