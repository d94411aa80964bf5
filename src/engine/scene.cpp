/*
 * Builds and tears down the node tree, runs the behaviours' hooks around both, and swaps one named
 * scene for another. New nodes pass through makeNode into their parent or roots_. wake and sleep
 * use each behaviour's flags to keep the hooks paired, and batch holds wakes back until the
 * outermost build ends. Destruction is queued, then carried out by applyDestruction. A load is a
 * stored name that applyPendingLoad turns into destruction followed by a batch.
 */
#include "engine/scene.h"

#include <algorithm>

#include "base/log.h"
#include "engine/engine.h"
#include "engine/guarded.h"

namespace {

// Destroying may make more to destroy (hooks that destroy); this many passes per frame at most.
constexpr int kMaxDestructionPasses = 64;

// Lists a parent before its descendants. The raw pointers hold only as long as the nodes are not
// freed.
void collectSubtree(Node& node, std::vector<Node*>& out) {
  out.push_back(&node);
  for (const auto& child : node.children()) collectSubtree(*child, out);
}

// A false from `visit` ends the whole walk, not just this level: each recursion passes it up.
template <class Visit>
bool visitActive(const std::vector<std::unique_ptr<Node>>& nodes, Visit& visit) {
  for (const auto& node : nodes) {
    if (!node->activeInHierarchy()) continue;
    if (!visit(*node)) return false;
    if (!visitActive(node->children(), visit)) return false;
  }
  return true;
}

// The same, skipping the subtrees marked for destruction.
bool visitLiving(const std::vector<std::unique_ptr<Node>>& nodes,
                 const std::function<bool(Node&)>& visit) {
  for (const auto& node : nodes) {
    if (!node->activeInHierarchy() || node->destroyRequested()) continue;
    if (!visit(*node)) return false;
    if (!visitLiving(node->children(), visit)) return false;
  }
  return true;
}

}  // namespace

// roots_ is still empty here, so the canvas becomes its first entry.
Scene::Scene(Engine& engine) : engine_(engine) {
  canvas_ = &makeNode("Canvas", nullptr);
  canvas_->rect.fillParent();
}

Scene::~Scene() = default;

Node& Scene::createRoot(std::string name) { return makeNode(std::move(name), nullptr); }

Node& Scene::makeNode(std::string name, Node* parent) {
  std::unique_ptr<Node> node(new Node(*this, std::move(name)));
  // Taken before the move below, which leaves `node` null.
  Node& made = *node;
  if (parent != nullptr) {
    // A child made under a node already marked for destruction is marked too, so visitLiving skips
    // it.
    made.parent_ = parent;
    made.activeInHierarchy_ = parent->activeInHierarchy_;
    made.destroyRequested_ = parent->destroyRequested_;
    parent->children_.push_back(std::move(node));
  } else {
    roots_.push_back(std::move(node));
  }
  return made;
}

// Names may repeat among roots: when the rest of the path fails under one root, the next of that
// name is tried. "Canvas/Dialogs" matches the root "Canvas" and asks it for "Dialogs".
Node* Scene::find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->name != first) continue;
    if (slash == std::string_view::npos) return root.get();
    if (Node* found = root->find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void Scene::forEachActive(const std::function<bool(Node&)>& visit) const {
  visitLiving(roots_, visit);
}

// Appends to `out` without clearing it. Unlike forEachActive, this includes nodes marked for
// destruction.
void Scene::collectActiveBehaviours(std::vector<Behaviour*>& out) const {
  auto visit = [&out](Node& node) {
    out.insert(out.end(), node.behaviours_.begin(), node.behaviours_.end());
    return true;
  };
  visitActive(roots_, visit);
}

std::vector<std::unique_ptr<Node>>& Scene::siblingsOf(Node& node) {
  return node.parent_ ? node.parent_->children_ : roots_;
}

// Lifecycle

void Scene::behaviourAdded(Behaviour& behaviour) {
  if (behaviour.node().activeInHierarchy()) wake(behaviour);
}

void Scene::activationChanged(std::vector<Behaviour*>& changed) {
  for (Behaviour* behaviour : changed) {
    // Read afresh for each behaviour, since an earlier hook may have switched the node again. wake
    // and sleep do nothing for one already in the wanted state.
    if (behaviour->node().activeInHierarchy()) {
      wake(*behaviour);
    } else {
      sleep(*behaviour);
    }
  }
}

void Scene::wake(Behaviour& behaviour) {
  if (batchDepth_ > 0) {
    pendingWake_.push_back(&behaviour);
    return;
  }
  const std::string_view name = behaviour.node().name;
  // The flag is set before the hook runs, so a wake from inside onCreated cannot call it twice.
  if (!behaviour.created_) {
    behaviour.created_ = true;
    guarded("onCreated", name, [&] { behaviour.onCreated(); });
  }
  // Asked again because onCreated may have deactivated the node.
  if (!behaviour.activated_ && behaviour.node().activeInHierarchy()) {
    behaviour.activated_ = true;
    guarded("onActivated", name, [&] { behaviour.onActivated(); });
  }
}

void Scene::sleep(Behaviour& behaviour) {
  if (!behaviour.activated_) return;
  // Cleared before the hook, so a nested sleep returns at once.
  behaviour.activated_ = false;
  engine_.sequences().stopAll(behaviour);
  guarded("onDeactivated", behaviour.node().name, [&] { behaviour.onDeactivated(); });
}

bool Scene::batch(const std::function<void()>& build) {
  ++batchDepth_;
  bool built = false;
  guarded("A build", name_, [&] {
    build();
    built = true;
  });
  // An inner batch leaves its wakes to the outer one: with two open, the depth drops to 1 here and
  // nothing wakes yet.
  if (--batchDepth_ > 0) return built;
  std::vector<Behaviour*> pending;
  // Swapped out because the hooks may start batches of their own, which refill pendingWake_. These
  // wakes run even when the build failed.
  pending.swap(pendingWake_);
  for (Behaviour* behaviour : pending) {
    if (behaviour->node().activeInHierarchy()) wake(*behaviour);
  }
  // A load requested during the build was only stored; outside a frame it runs now.
  if (!engine_.inFrame()) applyPendingLoad();
  return built;
}

// Destruction

void Scene::requestDestroy(Node& node) { destroyQueue_.push_back(node.ref()); }

void Scene::applyDestruction() {
  for (int pass = 0; pass < kMaxDestructionPasses && !destroyQueue_.empty(); ++pass) {
    std::vector<NodeRef> queue;
    // Hooks add to the emptied destroyQueue_ while this copy is walked. What is left after the
    // last pass waits for the next call.
    queue.swap(destroyQueue_);
    for (const NodeRef& ref : queue) {
      // The reference gives null once its node is freed, as when a parent earlier in the queue
      // took it along.
      if (Node* node = ref.get()) destroyNow(*node);
    }
  }
}

// Two sweeps: the whole subtree is marked and put to sleep before the first onDestroyed runs.
void Scene::destroyNow(Node& node) {
  std::vector<Node*> subtree;
  collectSubtree(node, subtree);
  for (Node* each : subtree) {
    each->destroyRequested_ = true;
    for (Behaviour* behaviour : each->behaviours_) sleep(*behaviour);
  }
  for (Node* each : subtree) {
    for (Behaviour* behaviour : each->behaviours_) {
      // Again after sleep, as a hook may have started a new sequence since.
      engine_.sequences().stopAll(*behaviour);
      // A behaviour that never got onCreated gets no onDestroyed.
      if (!behaviour->created_) continue;
      behaviour->created_ = false;
      guarded("onDestroyed", each->name, [&] { behaviour->onDestroyed(); });
    }
  }
  // Hooks may have moved the node; find where it is now.
  auto& siblings = siblingsOf(node);
  auto at = std::find_if(siblings.begin(), siblings.end(),
                         [&node](const auto& n) { return n.get() == &node; });
  if (at == siblings.end()) return;
  // Taken out of the list first, so the list is already whole while the node's destructor runs.
  std::unique_ptr<Node> doomed = std::move(*at);
  siblings.erase(at);
  doomed.reset();
}

void Scene::destroyAll() {
  tearingDown_ = true;  // the engine is ending: the canvas goes too
  // Later passes catch roots that hooks made during the earlier ones.
  for (int pass = 0; pass < 8 && !roots_.empty(); ++pass) {
    for (const auto& root : roots_) root->destroy();
    applyDestruction();
  }
  // Hooks that keep making nodes lose them here, without hooks, but never leave a sequence
  // pointing at a freed owner.
  std::vector<Node*> left;
  for (const auto& root : roots_) collectSubtree(*root, left);
  for (Node* node : left) {
    for (Behaviour* behaviour : node->behaviours_) engine_.sequences().stopAll(*behaviour);
  }
  kept_.clear();
  roots_.clear();
  canvas_ = nullptr;
}

// Scenes

Node& Scene::screenOf(Node& node) const {
  // For Canvas/Dialogs/Button this stops at Dialogs. The canvas has no parent, so it is its own
  // screen.
  Node* screen = &node;
  while (screen->parent_ != nullptr && screen->parent_ != canvas_) screen = screen->parent_;
  return *screen;
}

void Scene::keepAcrossScenes(Node& node) {
  Node& screen = screenOf(node);
  if (keptAcrossScenes(screen)) return;
  // Drops references to freed screens, so the list does not grow with each load.
  std::erase_if(kept_, [](const NodeRef& ref) { return !ref; });
  kept_.push_back(screen.ref());
}

bool Scene::keptAcrossScenes(const Node& node) const {
  const Node* screen = &screenOf(const_cast<Node&>(node));
  // The canvas counts as kept, which stops runLoad from destroying it.
  return screen == canvas_ || std::any_of(kept_.begin(), kept_.end(), [screen](const NodeRef& ref) {
           return ref.get() == screen;
         });
}

void Scene::add(std::string name, Builder builder) {
  // Adding a name again replaces its builder.
  builders_[std::move(name)] = std::move(builder);
}

bool Scene::load(std::string_view name) {
  if (builders_.find(name) == builders_.end()) {
    logging::error("No scene named \"{}\"", name);
    return false;
  }
  // A later request overwrites one still waiting. True means the request was accepted, not that
  // the builder succeeded.
  pendingLoad_ = std::string(name);
  if (!engine_.inFrame() && batchDepth_ == 0) applyPendingLoad();
  return true;
}

void Scene::applyPendingLoad() {
  if (pendingLoad_.empty()) return;
  std::string name;
  // Emptied before the load runs, so a load requested by the builder counts as a new one.
  name.swap(pendingLoad_);
  runLoad(name);
}

void Scene::runLoad(const std::string& name) {
  for (const auto& root : roots_) {
    if (!keptAcrossScenes(*root)) root->destroy();
  }
  for (const auto& screen : canvas_->children()) {
    if (!keptAcrossScenes(*screen)) screen->destroy();
  }
  // The old screens go before the builder runs, and their hooks still see the old scene name.
  applyDestruction();
  name_ = name;
  // A copy, so the running builder survives being replaced through `add`.
  const Builder builder = builders_.at(name);
  batch([&] { builder(*this); });
}

void Scene::notifyQuit() {
  if (quitSent_) return;
  quitSent_ = true;
  // Gathered before any hook runs, since hooks may add nodes and upset a walk over the live lists.
  std::vector<Node*> all;
  for (const auto& root : roots_) collectSubtree(*root, all);
  for (Node* node : all) {
    for (Behaviour* behaviour : node->behaviours_) {
      if (!behaviour->created_ || behaviour->quitSent_) continue;
      behaviour->quitSent_ = true;
      guarded("onQuit", node->name, [&] { behaviour->onQuit(); });
    }
  }
}
