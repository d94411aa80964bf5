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
//
// The first root is the engine's own "Canvas": a stretched node filling the 1280x720 reference
// canvas, centred on it, that screens hang under. It is never destroyed or moved. A "screen" is
// a child of the canvas or another root (objects outside the canvas: the program's probes, a
// card in flight made without a parent); scene loads and `keepAcrossScenes` work on screens.
class Scene {
 public:
  using Builder = std::function<void(Scene& scene)>;

  explicit Scene(Engine& engine);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  Engine& engine() const { return engine_; }

  Node& canvas() const { return *canvas_; }
  // A new, empty, active root outside the canvas, placed from the canvas centre. Screens belong
  // under `canvas()` (`canvas().addChild(name)`); a root is for objects outside every screen.
  Node& createRoot(std::string name);
  const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }
  // A path of names from a root, e.g. "Canvas/Dialogs".
  Node* find(std::string_view path) const;

  // The first component T, in tree order, of a node that is active in the hierarchy and not
  // marked for destruction.
  template <class T>
  T* findActive() const {
    T* found = nullptr;
    forEachActive([&found](Node& node) {
      found = node.get<T>();
      return found == nullptr;
    });
    return found;
  }

  // Keeps the screen that holds `node` when another scene is loaded.
  void keepAcrossScenes(Node& node);
  bool keptAcrossScenes(const Node& node) const;
  // The screen that holds `node`: its ancestor (or itself) that is a root or a canvas child.
  Node& screenOf(Node& node) const;

  // Named scenes. `load` replaces every screen not kept by the scene's builder: inside a frame
  // at its end, otherwise at once. An unknown name changes nothing (error line).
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

  Node& makeNode(std::string name, Node* parent);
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
  Node* canvas_ = nullptr;
  std::vector<NodeRef> kept_;
  std::vector<NodeRef> destroyQueue_;
  std::vector<Behaviour*> pendingWake_;
  int batchDepth_ = 0;
  std::map<std::string, Builder, std::less<>> builders_;
  std::string name_;
  std::string pendingLoad_;
  bool quitSent_ = false;
  bool tearingDown_ = false;
};
