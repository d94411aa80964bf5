/*
 * Keeps builders, sprites and sound clips in tables keyed by path, and turns a path into a node
 * tree or a backend id on request. A sprite sits either in byPath_, made at registration, or in
 * later_, where it gets an id on first lookup and its pixels when a frame draws it, when
 * paintAhead reaches it, or at once if the backend reserves no id. Reserved ids waiting for pixels
 * stand in unpainted_, which leads from a drawn id back to its path. Painting takes an id out of
 * that map; a release or a change of screen scale puts it back.
 */
#include "engine/resources.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>
#include <tuple>
#include <utility>
#include <variant>

#include "base/log.h"
#include "engine/canvas.h"
#include "engine/scene.h"

namespace {

// "Card/c3" gives "c3"; a path without a slash is returned whole, and one ending in a slash gives
// an empty name.
std::string lastPart(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

// An empty function is stored as a null pointer, which is what operator bool tests. Copies of a
// prefab share one builder.
Prefab::Prefab(std::string path, PrefabBuilder builder)
    : path_(std::move(path)),
      builder_(builder ? std::make_shared<const PrefabBuilder>(std::move(builder)) : nullptr) {}

void Prefabs::add(std::string path, PrefabBuilder builder) {
  // The path is copied here because the next line moves it into the table as the key.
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
  // The builder's exceptions are caught inside the batch, so a failure does not unwind through it;
  // the failed flag carries the result out.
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
  // root was set before the builder ran, so it is valid here however early the builder threw.
  root->destroy();
  return nullptr;
}

Node* Prefabs::build(std::string_view path, Node* parent) {
  const Prefab* found = prefabs_.find(path);
  return found ? build(*found, parent) : nullptr;
}

SpriteId Sprites::add(std::string path, int width, int height, const Painting& paint) {
  // The old sprite goes first, so a failed creation leaves the path unregistered instead of
  // showing the former picture.
  forget(path);
  const SpriteId sprite = backend_.createSprite(width, height, paint, path);
  if (sprite == 0) {
    logging::error("Cannot make the sprite \"{}\" ({}x{})", path, width, height);
    return 0;
  }
  sizes_[sprite] = {static_cast<float>(width), static_cast<float>(height)};
  byPath_.set(std::move(path), sprite);
  return sprite;
}

SpriteId Sprites::addFile(std::string path, const std::string& imageFile) {
  forget(path);
  const SpriteId sprite = backend_.loadSprite(imageFile);
  if (sprite == 0) {
    logging::error("Cannot read the image \"{}\" for the sprite \"{}\"", imageFile, path);
    return 0;
  }
  byPath_.set(std::move(path), sprite);
  return sprite;
}

void Sprites::addOnDemand(std::string path, int width, int height, Painting paint) {
  addLater(std::move(path), width, height, std::move(paint), Keeping::UntilReleased);
}

void Sprites::addOnDemandForScreen(std::string path, Vec2 units, float finest, Painting paint) {
  // A temporary entry carrying just the two fields pixelSize reads for a screen picture.
  Later sized;
  sized.units = units;
  sized.finest = finest;
  const auto [width, height] = pixelSize(sized);
  // addLater consumes the path, so a copy is kept to find the new entry and fill in its units and
  // finest.
  const std::string key = path;
  addLater(std::move(path), width, height, std::move(paint), Keeping::UntilReleased);
  Later& picture = later_.find(key)->second;
  picture.units = units;
  picture.finest = finest;
  anyForScreen_ = true;
}

float Sprites::screenFineness(Vec2 screenPixels, float finest) {
  const float scale = CanvasFit::of(screenPixels).scale;
  // Rounds up to quarters, with 0.25 as the floor: a scale of 1.3 gives 5.2, then 6, then 1.5. The
  // 0.001 keeps a scale a hair above a quarter, such as 1.50001, from jumping to 1.75.
  const float stepped = std::max(std::ceil(scale * 4 - 0.001f) / 4, 0.25f);
  return std::min(stepped, finest);
}

std::pair<int, int> Sprites::pixelSize(const Later& picture) const {
  if (!(picture.finest > 0)) return {picture.width, picture.height};
  const float fineness = screenFineness(backend_.screenSize(), picture.finest);
  // 1000 units at a fineness of 1.5 make 1500 pixels; a tiny picture still gets one pixel a side.
  return {std::max(1, static_cast<int>(std::lround(picture.units.x * fineness))),
          std::max(1, static_cast<int>(std::lround(picture.units.y * fineness)))};
}

void Sprites::followScreenScale() {
  if (!anyForScreen_) return;
  // Taken without a cap, so one stored value serves pictures with different finest limits; those
  // whose capped size is unchanged are skipped below.
  const float fineness =
      screenFineness(backend_.screenSize(), std::numeric_limits<float>::infinity());
  if (fineness == screenFineness_) return;
  screenFineness_ = fineness;
  for (auto& [path, picture] : later_) {
    if (!(picture.finest > 0) || !picture.painted || !picture.reserved) continue;
    if (pixelSize(picture) == std::pair{picture.width, picture.height}) continue;
    // The id stays reserved and the old width and height stay in the entry, so that paint sees the
    // difference and resizes.
    backend_.freeSprite(picture.id);
    picture.painted = false;
    unpainted_.emplace(picture.id, path);
  }
}

void Sprites::addDeferred(std::string path, int width, int height, Painting paint,
                          std::string drawnLike) {
  addLater(std::move(path), width, height, std::move(paint), Keeping::KeptAndAhead,
           std::move(drawnLike));
}

void Sprites::addKept(std::string path, int width, int height, Painting paint) {
  addLater(std::move(path), width, height, std::move(paint), Keeping::Kept);
}

void Sprites::addLater(std::string path, int width, int height, Painting paint, Keeping keeping,
                       std::string like) {
  forget(path);
  // Must come before the path is moved into later_.
  if (keeping == Keeping::KeptAndAhead) ahead_.push_back(path);
  later_.emplace(std::move(path),
                 Later{.width = width, .height = height, .paint = std::move(paint),
                       .kept = keeping != Keeping::UntilReleased,
                       .ahead = keeping == Keeping::KeptAndAhead, .like = std::move(like)});
}

// A path registered again: what was there before is freed.
void Sprites::forget(std::string_view path) {
  // Asking has first avoids the error line that find writes for a missing path.
  if (byPath_.has(path)) {
    const SpriteId sprite = *byPath_.find(path);
    backend_.freeSprite(sprite);
    sizes_.erase(sprite);
    byPath_.erase(path);
  }
  if (auto found = later_.find(path); found != later_.end()) {
    if (found->second.id != 0) {
      backend_.freeSprite(found->second.id);
      sizes_.erase(found->second.id);
      unpainted_.erase(found->second.id);
    }
    later_.erase(found);
  }
}

bool Sprites::has(std::string_view path) const {
  return byPath_.has(path) || later_.find(path) != later_.end();
}

bool Sprites::painted(std::string_view path) const {
  if (auto found = later_.find(path); found != later_.end()) return found->second.painted;
  return byPath_.has(path);
}

SpriteId Sprites::get(std::string_view path) const {
  // later_ is searched first because the table's find would log an error for a picture registered
  // there.
  if (auto found = later_.find(path); found != later_.end()) return idOf(found->first, found->second);
  const SpriteId* found = byPath_.find(path);
  return found ? *found : 0;
}

// Gives the picture's id, reserving one on the first call. If the backend reserves none, the
// picture is painted on the spot, since its id comes from createSprite. A failed picture gives 0
// from then on.
SpriteId Sprites::idOf(const std::string& path, Later& picture) const {
  if (picture.failed) return 0;
  if (picture.id == 0) {
    std::tie(picture.width, picture.height) = pixelSize(picture);
    picture.id = backend_.reserveSprite(picture.width, picture.height);
    picture.reserved = picture.id != 0;
    if (picture.reserved) {
      sizes_[picture.id] = {static_cast<float>(picture.width), static_cast<float>(picture.height)};
      unpainted_.emplace(picture.id, path);
      if (!picture.like.empty() && picture.like != path) {
        // The id is already set at this point, so two pictures naming each other as models end the
        // recursion instead of looping.
        const SpriteId model = get(picture.like);
        if (model != 0) backend_.drawLike(picture.id, model);
      }
    }
  }
  if (!picture.reserved && !picture.painted) paint(path, picture);  // no id without pixels here
  return picture.id;
}

void Sprites::paint(const std::string& path, Later& picture) const {
  if (picture.failed || picture.painted) return;
  bool done = false;
  if (const auto size = pixelSize(picture); size != std::pair{picture.width, picture.height}) {
    // Painted for the screen, whose scale changed since the id was reserved.
    if (!picture.reserved || backend_.resizeSprite(picture.id, size.first, size.second)) {
      std::tie(picture.width, picture.height) = size;
      if (picture.reserved) {
        sizes_[picture.id] = {static_cast<float>(size.first), static_cast<float>(size.second)};
      }
    }
  }
  if (picture.reserved) {
    // Named, so that a backend may keep its pixels for the next run.
    done = backend_.paintSprite(picture.id, picture.paint, path);
  } else {
    picture.id = backend_.createSprite(picture.width, picture.height, picture.paint, path);
    done = picture.id != 0;
    if (done) {
      sizes_[picture.id] = {static_cast<float>(picture.width), static_cast<float>(picture.height)};
    }
  }
  if (!done) {
    logging::error("Cannot make the sprite \"{}\" ({}x{})", path, picture.width, picture.height);
    // Stops further attempts and log lines until the path is registered again, which makes a fresh
    // entry.
    picture.failed = true;
    return;
  }
  picture.painted = true;
  unpainted_.erase(picture.id);
}

SpriteId Sprites::hold(std::string_view path) {
  // get comes first because it may create the id or fail; a picture without an id takes no hold.
  const SpriteId sprite = get(path);
  if (auto found = later_.find(path); found != later_.end() && sprite != 0) {
    ++found->second.holds;
  }
  return sprite;
}

void Sprites::release(std::string_view path) {
  auto found = later_.find(path);
  if (found == later_.end()) return;
  Later& picture = found->second;
  if (picture.holds == 0) return;
  // The count drops before the other tests, so it stays right for kept and unpainted pictures too.
  if (--picture.holds > 0 || picture.kept || !picture.painted) return;
  backend_.freeSprite(picture.id);
  picture.painted = false;
  if (picture.reserved) {
    unpainted_.emplace(picture.id, found->first);  // painted again if drawn again
  } else {
    // Without a reservation the id ends with its pixels; zeroing it makes the next get create a
    // new one.
    sizes_.erase(picture.id);
    picture.id = 0;
  }
}

void Sprites::paintShown(const DrawList& frame) {
  // Runs before the empty test because it may add ids to unpainted_.
  followScreenScale();
  if (unpainted_.empty()) return;
  for (const DrawItem& item : frame.items) {
    const auto* image = std::get_if<DrawImage>(&item);
    if (image == nullptr || image->sprite == 0) continue;
    auto waiting = unpainted_.find(image->sprite);
    if (waiting == unpainted_.end()) continue;
    // Copied because paint erases this map entry while still holding a reference to the path.
    const std::string path = waiting->second;
    paint(path, later_.find(path)->second);
  }
}

// The clock is read after a painting, so a call with zero seconds still handles one waiting
// picture and can overrun by that picture's cost. Skipped entries do not count against the time.
bool Sprites::paintAhead(double seconds) {
  const auto start = std::chrono::steady_clock::now();
  while (aheadNext_ < ahead_.size()) {
    const std::string& path = ahead_[aheadNext_];
    auto found = later_.find(path);
    if (found == later_.end() || !found->second.ahead || found->second.painted ||
        found->second.failed) {
      ++aheadNext_;
      continue;
    }
    // paint needs the id reserved first; where none can be, idOf has already painted and the next
    // call returns at once.
    idOf(found->first, found->second);
    paint(found->first, found->second);
    ++aheadNext_;
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds) {
      break;
    }
  }
  // True may mean that just skippable paths remain; the next call passes over them.
  return aheadNext_ < ahead_.size();
}

std::vector<std::string> Sprites::laterPaths() const {
  std::vector<std::string> paths;
  paths.reserve(later_.size());
  for (const auto& [path, picture] : later_) paths.push_back(path);
  return paths;
}

Vec2 Sprites::size(SpriteId sprite) const {
  // find rather than indexing, so asking about an unknown id adds no entry.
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
  // Returns before touching the table, so after a failed load an earlier clip at this path stays
  // registered.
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
