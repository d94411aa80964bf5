#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/log.h"
#include "engine/backend.h"
#include "engine/draw_list.h"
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
  void erase(std::string_view path) {
    if (auto found = byPath_.find(path); found != byPath_.end()) byPath_.erase(found);
  }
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
  using Painting = std::function<void(Painter&)>;

  explicit Sprites(Backend& backend) : backend_(backend) {}

  // Paints a sprite of width x height pixels and registers it at `path`.
  SpriteId add(std::string path, int width, int height, const Painting& paint);
  // Registers a sprite painted when it is first drawn (or, where the backend cannot hold an id
  // for a picture not painted yet, when first asked for), so a picture no screen has shown
  // costs neither start-up time nor memory. Once painted it stays until `release` lets go of
  // the last hold on it; drawn again after that, it is painted again.
  void addOnDemand(std::string path, int width, int height, Painting paint);
  // The same for a picture of `units` canvas units painted for the screen: at the screen's
  // pixels a unit (CanvasFit's scale, rounded up to a quarter so that dragging the window's edge
  // does not paint it at every step), never more than `finest`. A picture drawn 1:1 at any
  // window size costs no more pixels than the screen shows: a 1000-unit advert panel painted
  // for full screen on a 1920-pixel display is 1.5x the size a 1280x720 window draws it at.
  // When the scale changes while it is painted it is painted again, at the new size, when next
  // drawn; its id stays.
  void addOnDemandForScreen(std::string path, Vec2 units, float finest, Painting paint);
  // The pixels a unit a picture painted for a screen of `screenPixels` gets (above).
  static float screenFineness(Vec2 screenPixels, float finest);
  // The same for a picture kept once painted, which frames with time to spare paint ahead of
  // need (`paintAhead`), so the screens opened later find it ready. `drawnLike` names a picture
  // of the same size drawn the way this one will be (the back, for a card face): painted ahead,
  // this one is made for the sizes on screen that one was drawn at (Backend::drawLike).
  void addDeferred(std::string path, int width, int height, Painting paint,
                   std::string drawnLike = {});
  // A picture painted when a frame first draws it and kept from then on, never painted ahead:
  // one that most runs show late or not at all (a dialog's panel, the felts not chosen, the
  // other language's badges), so it takes no memory until a screen shows it.
  void addKept(std::string path, int width, int height, Painting paint);
  // Loads an image file and registers it at `path`; 0 (and an error line) when it cannot be read.
  SpriteId addFile(std::string path, const std::string& imageFile);
  bool has(std::string_view path) const;
  // Whether the sprite at `path` is painted now (an on-demand one may not be yet, or no longer).
  bool painted(std::string_view path) const;
  SpriteId get(std::string_view path) const;
  Vec2 size(SpriteId sprite) const;  // pixels; zero for an unknown sprite or one from a file

  // `get`, and a hold on an on-demand sprite that keeps it painted until released.
  SpriteId hold(std::string_view path);
  // Lets go of one hold; the last one frees an on-demand sprite (its id then draws nothing).
  void release(std::string_view path);

  // Paints the sprites `frame` draws that are not painted yet; the engine calls it before
  // showing a frame.
  void paintShown(const DrawList& frame);
  // Paints deferred sprites not painted yet, in the order they were registered, for about
  // `seconds`; false once none is left. The engine calls it at the end of every frame.
  bool paintAhead(double seconds);
  // Every path registered to be painted later (deferred or on demand), in path order.
  std::vector<std::string> laterPaths() const;

 private:
  struct Later {
    int width = 0, height = 0;
    Painting paint;
    bool kept = false;   // never freed
    bool ahead = false;  // painted ahead of need
    std::string like;    // addDeferred's drawnLike
    int holds = 0;
    SpriteId id = 0;
    bool reserved = false;  // the id came from Backend::reserveSprite
    bool painted = false;
    bool failed = false;  // reported once, not painted again
    // Painted for the screen (addOnDemandForScreen): its size in units and its finest scale;
    // zero for a picture of a fixed pixel size.
    Vec2 units{};
    float finest = 0;
  };
  enum class Keeping { UntilReleased, Kept, KeptAndAhead };
  void addLater(std::string path, int width, int height, Painting paint, Keeping keeping,
                std::string like = {});
  void forget(std::string_view path);
  // The pixel size a picture painted for the screen gets now; its own for any other.
  std::pair<int, int> pixelSize(const Later& picture) const;
  // Pictures painted for the screen at another scale than today's are let go, to be painted
  // again at the new size when drawn.
  void followScreenScale();
  SpriteId idOf(const std::string& path, Later& picture) const;
  void paint(const std::string& path, Later& picture) const;

  Backend& backend_;
  // Reserving and painting happen inside `get`, which callers see as a lookup.
  PathTable<SpriteId> byPath_{"sprite"};
  mutable std::map<SpriteId, Vec2> sizes_;
  mutable std::map<std::string, Later, std::less<>> later_;
  mutable std::map<SpriteId, std::string> unpainted_;  // reserved ids not painted, drawn or not
  std::vector<std::string> ahead_;                     // deferred paths, for paintAhead
  std::size_t aheadNext_ = 0;
  float screenFineness_ = 0;  // of the last followScreenScale; 0 before it
  bool anyForScreen_ = false;
};

class Clips {
 public:
  explicit Clips(Backend& backend) : backend_(backend) {}

  // Loads a sound file and registers it at `path`; 0 (and an error line) when it cannot be read.
  ClipId addFile(std::string path, const std::string& soundFile);
  // The same for the music (Backend::loadMusic).
  ClipId addMusicFile(std::string path, const std::string& soundFile);
  bool has(std::string_view path) const { return byPath_.has(path); }
  ClipId get(std::string_view path) const;

 private:
  ClipId registered(std::string path, const std::string& soundFile, ClipId clip);

  Backend& backend_;
  PathTable<ClipId> byPath_{"clip"};
};
