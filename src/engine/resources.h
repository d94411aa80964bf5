#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "base/log.h"
#include "engine/backend.h"
#include "engine/node.h"

class Scene;

// Resources by path ("GUI/MessageBox", "Card/c3"). A path that is not there gives null (or 0)
// and one error line naming it.

// What is registered under each path; `find` reports a missing one.
template <class Value>
class PathTable {
 public:
  explicit PathTable(const char* kind) : kind_(kind) {}
  void set(std::string path, Value value) {
    byPath_.insert_or_assign(std::move(path), std::move(value));
  }
  bool has(std::string_view path) const { return byPath_.find(path) != byPath_.end(); }
  const Value* find(std::string_view path) const {
    auto found = byPath_.find(path);
    if (found != byPath_.end()) return &found->second;
    logging::error("No {} at \"{}\"", kind_, path);
    return nullptr;
  }

 private:
  const char* kind_;
  std::map<std::string, Value, std::less<>> byPath_;
};

using PrefabBuilder = std::function<void(Node& root)>;

// A template: a builder function that fills in a fresh root node. Fields of game objects that
// hold a template (a card view, a floating text) hold one of these.
class Prefab {
 public:
  Prefab() = default;
  Prefab(std::string path, PrefabBuilder builder);
  const std::string& path() const { return path_; }
  explicit operator bool() const { return builder_ != nullptr; }

 private:
  friend class Prefabs;
  std::string path_;
  std::shared_ptr<const PrefabBuilder> builder_;
};

class Prefabs {
 public:
  explicit Prefabs(Scene& scene) : scene_(scene) {}

  // Registers (or replaces) the builder at `path`.
  void add(std::string path, PrefabBuilder builder);
  bool has(std::string_view path) const { return prefabs_.has(path); }
  Prefab get(std::string_view path) const;

  // Builds a copy under `parent` (null: a new root). The root is named after the path's last
  // part; the builder may rename it. Behaviours made by the builder get `onCreated` once the
  // whole build is done. A builder that fails leaves nothing behind (error line, null).
  Node* build(const Prefab& prefab, Node* parent);
  Node* build(std::string_view path, Node* parent);
  Node* build(const Prefab& prefab, Node& parent) { return build(prefab, &parent); }
  Node* build(std::string_view path, Node& parent) { return build(path, &parent); }
  // The same, giving the root's component T (or null; the copy stays where it was built).
  template <class T>
  T* build(const Prefab& prefab, Node* parent) {
    Node* root = build(prefab, parent);
    return root ? root->get<T>() : nullptr;
  }
  template <class T>
  T* build(std::string_view path, Node* parent) {
    Node* root = build(path, parent);
    return root ? root->get<T>() : nullptr;
  }
  template <class T>
  T* build(const Prefab& prefab, Node& parent) {
    return build<T>(prefab, &parent);
  }
  template <class T>
  T* build(std::string_view path, Node& parent) {
    return build<T>(path, &parent);
  }

 private:
  Scene& scene_;
  PathTable<Prefab> prefabs_{"prefab"};
};

class Sprites {
 public:
  explicit Sprites(Backend& backend) : backend_(backend) {}

  // Paints a sprite of width x height pixels and registers it at `path`.
  SpriteId add(std::string path, int width, int height, const std::function<void(Painter&)>& paint);
  // Loads an image file and registers it at `path`; 0 (and an error line) when it cannot be read.
  SpriteId addFile(std::string path, const std::string& imageFile);
  bool has(std::string_view path) const { return byPath_.has(path); }
  SpriteId get(std::string_view path) const;
  Vec2 size(SpriteId sprite) const;  // pixels; zero for an unknown sprite or one from a file

 private:
  Backend& backend_;
  PathTable<SpriteId> byPath_{"sprite"};
  std::map<SpriteId, Vec2> sizes_;
};

class Clips {
 public:
  explicit Clips(Backend& backend) : backend_(backend) {}

  // Loads a sound file and registers it at `path`; 0 (and an error line) when it cannot be read.
  ClipId addFile(std::string path, const std::string& soundFile);
  bool has(std::string_view path) const { return byPath_.has(path); }
  ClipId get(std::string_view path) const;

 private:
  Backend& backend_;
  PathTable<ClipId> byPath_{"clip"};
};
