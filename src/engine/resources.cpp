#include "engine/resources.h"

#include <exception>

#include "base/log.h"
#include "engine/scene.h"

namespace {

std::string lastPart(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

Prefab::Prefab(std::string path, PrefabBuilder builder)
    : path_(std::move(path)),
      builder_(builder ? std::make_shared<const PrefabBuilder>(std::move(builder)) : nullptr) {}

void Prefabs::add(std::string path, PrefabBuilder builder) {
  Prefab prefab(path, std::move(builder));
  prefabs_.set(std::move(path), std::move(prefab));
}

Prefab Prefabs::get(std::string_view path) const {
  const Prefab* found = prefabs_.find(path);
  return found ? *found : Prefab();
}

Node* Prefabs::build(const Prefab& prefab, Node* parent) {
  if (!prefab) {
    logging::error("Cannot build an empty template{}",
                   prefab.path().empty() ? std::string() : " \"" + prefab.path() + "\"");
    return nullptr;
  }
  Node* root = nullptr;
  bool failed = false;
  scene_.batch([&] {
    Node& made = parent ? parent->addChild(lastPart(prefab.path()))
                        : scene_.createRoot(lastPart(prefab.path()));
    root = &made;
    try {
      (*prefab.builder_)(made);
    } catch (const std::exception& failure) {
      logging::error("Building the prefab \"{}\" failed: {}", prefab.path(), failure.what());
      failed = true;
    } catch (...) {
      logging::error("Building the prefab \"{}\" failed with an unknown exception", prefab.path());
      failed = true;
    }
    // Half a copy is worse than none: inactive, its behaviours are never woken.
    if (failed) made.setActive(false);
  });
  if (!failed) return root;
  root->destroy();
  return nullptr;
}

Node* Prefabs::build(std::string_view path, Node* parent) {
  const Prefab* found = prefabs_.find(path);
  return found ? build(*found, parent) : nullptr;
}

SpriteId Sprites::add(std::string path, int width, int height, const Painting& paint) {
  onDemand_.erase(path);
  const SpriteId sprite = backend_.createSprite(width, height, paint);
  if (sprite == 0) {
    logging::error("Cannot make the sprite \"{}\" ({}x{})", path, width, height);
    return 0;
  }
  sizes_[sprite] = {static_cast<float>(width), static_cast<float>(height)};
  byPath_.set(std::move(path), sprite);
  return sprite;
}

SpriteId Sprites::addFile(std::string path, const std::string& imageFile) {
  const SpriteId sprite = backend_.loadSprite(imageFile);
  if (sprite == 0) {
    logging::error("Cannot read the image \"{}\" for the sprite \"{}\"", imageFile, path);
    return 0;
  }
  byPath_.set(std::move(path), sprite);
  return sprite;
}

void Sprites::addOnDemand(std::string path, int width, int height, Painting paint) {
  if (const SpriteId* painted = byPath_.has(path) ? byPath_.find(path) : nullptr) {
    backend_.freeSprite(*painted);
    sizes_.erase(*painted);
    byPath_.erase(path);
  }
  onDemand_.insert_or_assign(std::move(path), OnDemand{width, height, std::move(paint)});
}

bool Sprites::has(std::string_view path) const {
  return byPath_.has(path) || onDemand_.find(path) != onDemand_.end();
}

SpriteId Sprites::get(std::string_view path) const {
  if (!byPath_.has(path)) {
    if (auto found = onDemand_.find(path); found != onDemand_.end()) {
      return paint(path, found->second);
    }
  }
  const SpriteId* found = byPath_.find(path);
  return found ? *found : 0;
}

SpriteId Sprites::paint(std::string_view path, OnDemand& picture) const {
  if (picture.failed) return 0;
  const SpriteId sprite = backend_.createSprite(picture.width, picture.height, picture.paint);
  if (sprite == 0) {
    logging::error("Cannot make the sprite \"{}\" ({}x{})", path, picture.width, picture.height);
    picture.failed = true;
    return 0;
  }
  sizes_[sprite] = {static_cast<float>(picture.width), static_cast<float>(picture.height)};
  byPath_.set(std::string(path), sprite);
  return sprite;
}

SpriteId Sprites::hold(std::string_view path) {
  const SpriteId sprite = get(path);
  if (auto found = onDemand_.find(path); found != onDemand_.end() && sprite != 0) {
    ++found->second.holds;
  }
  return sprite;
}

void Sprites::release(std::string_view path) {
  auto found = onDemand_.find(path);
  if (found == onDemand_.end() || found->second.holds == 0) return;
  if (--found->second.holds > 0 || !byPath_.has(path)) return;
  const SpriteId sprite = *byPath_.find(path);
  backend_.freeSprite(sprite);
  sizes_.erase(sprite);
  byPath_.erase(path);
}

Vec2 Sprites::size(SpriteId sprite) const {
  auto found = sizes_.find(sprite);
  return found == sizes_.end() ? Vec2{} : found->second;
}

ClipId Clips::addFile(std::string path, const std::string& soundFile) {
  return registered(std::move(path), soundFile, backend_.loadClip(soundFile));
}

ClipId Clips::addMusicFile(std::string path, const std::string& soundFile) {
  return registered(std::move(path), soundFile, backend_.loadMusic(soundFile));
}

ClipId Clips::registered(std::string path, const std::string& soundFile, ClipId clip) {
  if (clip == 0) {
    logging::error("Cannot read the sound \"{}\" for the clip \"{}\"", soundFile, path);
    return 0;
  }
  byPath_.set(std::move(path), clip);
  return clip;
}

ClipId Clips::get(std::string_view path) const {
  const ClipId* found = byPath_.find(path);
  return found ? *found : 0;
}
