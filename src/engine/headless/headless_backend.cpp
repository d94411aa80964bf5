/*
 * Simulates a window, input and sound in memory: input goes into a queue that the engine's next
 * frame drains, drawing is kept as the last list, and picture and sound files are merely checked
 * for being readable. One virtual clock drives it; frames() moves it by a frame and calls the
 * attached engine, and a sound's end is worked out from that clock when asked rather than by an
 * event. Ids for sprites, clips and voices count up from 1, with 0 returned for failure.
 */
#include "engine/headless/headless_backend.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>
#include <utility>

#include "base/log.h"
#include "base/utf8_path.h"
#include "engine/engine.h"
#include "engine/node.h"

namespace {

// Runs a sprite's paint code against nothing, so that code is exercised without pixels.
class NullPainter : public Painter {
 public:
  NullPainter(int width, int height) : width_(width), height_(height) {}
  int width() const override { return width_; }
  int height() const override { return height_; }
  void clear(Colour) override {}
  void fillRect(RectF, Colour) override {}
  void fillRoundedRect(RectF, float, Colour) override {}
  void strokeRoundedRect(RectF, float, float, Colour) override {}
  void fillCircle(Vec2, float, Colour) override {}
  void text(std::string_view, Vec2, float, Colour, bool, bool) override {}
  void fillRoundedRectGradient(RectF, float, const LinearGradient&) override {}
  void fillSoftRoundedRect(RectF, float, float, Colour) override {}
  void fillPolygon(std::span<const Vec2>, Colour) override {}
  void strokeLine(Vec2, Vec2, float, Colour) override {}
  void strokeArc(Vec2, float, float, float, float, Colour) override {}

 private:
  int width_, height_;
};

// U+0300..U+036F in UTF-8: lead byte 0xCC, or 0xCD with a second byte up to 0xAF.
bool combiningMarkAt(std::string_view text, std::size_t at) {
  if (at + 1 >= text.size()) return false;
  // U+0301 (CC 81) and U+036F (CD AF) match, while U+0370 (CD B0) does not.
  const auto a = static_cast<unsigned char>(text[at]), b = static_cast<unsigned char>(text[at + 1]);
  return a == 0xCC || (a == 0xCD && b <= 0xAF);
}

// Only opens the file and never decodes it, so a damaged picture or sound still gets an id.
bool readable(const std::string& file) {
  std::ifstream in(pathFromUtf8(file), std::ios::binary);
  return in.good();
}

// One-shots of a clip whose length was not given play this long.
constexpr double kDefaultClipSeconds = 1.0;

}  // namespace

HeadlessBackend::~HeadlessBackend() {
  if (dataDir_.empty()) return;
  std::error_code failure;
  std::filesystem::remove_all(dataDir_, failure);
  if (failure) {
    logging::warning("Cannot remove the temporary data folder \"{}\": {}", utf8Path(dataDir_),
                     failure.message());
  }
}

void HeadlessBackend::detach(Engine& engine) {
  // An engine that is no longer the attached one must not unhook its successor.
  if (engine_ == &engine) engine_ = nullptr;
}

int HeadlessBackend::advance(double seconds) {
  // Written as a negation so that NaN is refused too.
  if (frameDuration <= 0 || !(seconds > 0)) return 0;
  // Counted in frames, with a tolerance far below one frame, so that advance(1.0) runs exactly
  // 60 frames of 1/60 s although 1/60 is not exact in binary.
  carriedFrames_ += seconds / frameDuration;
  int count = 0;
  // 0.025 s is 1.5 frames of 1/60 s: one runs and 0.5 is carried, so the same call again makes 2.0
  // and runs two.
  while (carriedFrames_ + 1e-3 >= 1.0) {
    carriedFrames_ -= 1.0;
    frames(1);
    ++count;
  }
  // The tolerance can run a frame slightly early, as at 0.9995, leaving -0.0005; that small debt
  // is dropped.
  if (carriedFrames_ < 0) carriedFrames_ = 0;
  return count;
}

void HeadlessBackend::frames(int count) {
  for (int i = 0; i < count; ++i) {
    // The clock moves first, so a frame sees the time at its end, and it moves even with no engine
    // attached.
    now_ += frameDuration;
    if (engine_ != nullptr) engine_->frame(frameDuration);
  }
}

void HeadlessBackend::pointerDown(Vec2 canvasPoint) {
  queue({InputEvent::Type::PointerDown, canvasPoint, Key::Unknown});
}

void HeadlessBackend::pointerUp(Vec2 canvasPoint) {
  queue({InputEvent::Type::PointerUp, canvasPoint, Key::Unknown});
}

void HeadlessBackend::pointerMove(Vec2 canvasPoint) {
  queue({InputEvent::Type::PointerMove, canvasPoint, Key::Unknown});
}

void HeadlessBackend::clickAt(float x, float y) {
  pointerDown({x, y});
  pointerUp({x, y});
  frames(1);
}

// Goes through the ordinary hit test, so a button or blocker drawn over the node's centre takes
// the click instead.
void HeadlessBackend::click(const Node& node) {
  const Vec2 centre = node.worldTransform().apply({0, 0});
  clickAt(centre.x, centre.y);
}

void HeadlessBackend::pressKey(Key key) {
  queue({InputEvent::Type::KeyDown, {}, key});
  queue({InputEvent::Type::KeyUp, {}, key});
  frames(1);
}

// The pointers lead into voices_, so they hold only until the next play(), which may move or drop
// entries.
std::vector<const HeadlessBackend::Voice*> HeadlessBackend::playingVoices() const {
  std::vector<const Voice*> playing;
  for (const Voice& voice : voices_) {
    if (isPlaying(voice.id)) playing.push_back(&voice);
  }
  return playing;
}

const std::string& HeadlessBackend::clipFile(ClipId clip) const {
  static const std::string none;
  return clip > 0 && static_cast<std::size_t>(clip) < clipFiles_.size() ? clipFiles_[clip] : none;
}

void HeadlessBackend::setClipDuration(const std::string& soundFile, double seconds) {
  clipDurations_[soundFile] = seconds;
}

// Read at each check, so a changed length also applies to voices already started.
double HeadlessBackend::clipDuration(ClipId clip) const {
  auto found = clipDurations_.find(clipFile(clip));
  return found == clipDurations_.end() ? kDefaultClipSeconds : found->second;
}

// Nothing arrives while waiting, so the wait is the whole time asked: `Engine::run` on this
// backend paces itself on the virtual clock.
void HeadlessBackend::waitEvents(double maxSeconds) {
  if (maxSeconds > 0) now_ += maxSeconds;
}

void HeadlessBackend::pollEvents(std::vector<InputEvent>& out) {
  out.insert(out.end(), queued_.begin(), queued_.end());
  queued_.clear();
}

void HeadlessBackend::present(const DrawList& frame) {
  lastFrame_ = frame;
  ++presents_;
}

bool HeadlessBackend::saveScreenshot(const std::string& /*pngPath*/) { return false; }

SpriteId HeadlessBackend::createSprite(int width, int height,
                                       const std::function<void(Painter&)>& paint,
                                       std::string_view /*name*/) {
  if (width <= 0 || height <= 0) return 0;
  NullPainter painter(width, height);
  if (paint) paint(painter);
  return nextSprite_++;
}

SpriteId HeadlessBackend::reserveSprite(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  // The entry is kept after painting, so the id can be painted again or resized.
  reserved_[nextSprite_] = {width, height};
  return nextSprite_++;
}

bool HeadlessBackend::paintSprite(SpriteId sprite, const std::function<void(Painter&)>& paint,
                                  std::string_view /*name*/) {
  const auto found = reserved_.find(sprite);
  if (found == reserved_.end()) return false;
  NullPainter painter(found->second.first, found->second.second);
  if (paint) paint(painter);
  return true;
}

bool HeadlessBackend::resizeSprite(SpriteId sprite, int width, int height) {
  const auto found = reserved_.find(sprite);
  if (found == reserved_.end() || width <= 0 || height <= 0) return false;
  found->second = {width, height};
  return true;
}

SpriteId HeadlessBackend::loadSprite(const std::string& imageFile) {
  return readable(imageFile) ? nextSprite_++ : 0;
}

ClipId HeadlessBackend::loadClip(const std::string& soundFile) {
  if (!readable(soundFile)) return 0;
  // clipFiles_ begins with one unused entry, so the first clip gets id 1. A file loaded twice gets
  // two ids.
  clipFiles_.push_back(soundFile);
  return static_cast<ClipId>(clipFiles_.size() - 1);
}

VoiceId HeadlessBackend::play(ClipId clip, bool loop, float volume) {
  if (clip <= 0 || static_cast<std::size_t>(clip) >= clipFiles_.size()) return 0;
  // Waiting for 1024 voices before trimming to 512 ended ones keeps the trim rare. With 3 of 1024
  // still playing, 1021 have ended, the oldest 509 go and 515 remain.
  if (voices_.size() >= 2 * kKeptEndedVoices) forgetOldEndedVoices();
  const VoiceId id = nextVoice_++;
  voices_.push_back({id, clip, loop, volume, now_, false});
  return id;
}

void HeadlessBackend::forgetOldEndedVoices() {
  std::size_t ended = 0;
  for (const Voice& voice : voices_) ended += hasEnded(voice) ? 1 : 0;
  // The oldest ended voices go; the playing ones and the latest ended ones stay, in order.
  std::size_t toForget = ended > kKeptEndedVoices ? ended - kKeptEndedVoices : 0;
  std::vector<Voice> kept;
  kept.reserve(voices_.size() - toForget);
  for (const Voice& voice : voices_) {
    if (toForget > 0 && hasEnded(voice)) {
      --toForget;
      continue;
    }
    kept.push_back(voice);
  }
  voices_.swap(kept);
}

HeadlessBackend::Voice* HeadlessBackend::findVoice(VoiceId voice) {
  return const_cast<Voice*>(std::as_const(*this).findVoice(voice));
}

const HeadlessBackend::Voice* HeadlessBackend::findVoice(VoiceId voice) const {
  // The binary search relies on ascending ids: play() appends growing ids, and
  // forgetOldEndedVoices keeps their order.
  const auto found = std::lower_bound(voices_.begin(), voices_.end(), voice,
                                      [](const Voice& kept, VoiceId id) { return kept.id < id; });
  return found != voices_.end() && found->id == voice ? &*found : nullptr;
}

void HeadlessBackend::stop(VoiceId voice) {
  // The entry stays in the list as an ended voice; an unknown or forgotten id is ignored.
  if (Voice* found = findVoice(voice)) found->stopped = true;
}

void HeadlessBackend::setVolume(VoiceId voice, float volume) {
  if (Voice* found = findVoice(voice)) found->volume = volume;
}

bool HeadlessBackend::isPlaying(VoiceId voice) const {
  const Voice* found = findVoice(voice);
  return found != nullptr && !hasEnded(*found);
}

bool HeadlessBackend::hasEnded(const Voice& voice) const {
  if (voice.stopped) return true;
  // The small margin absorbs rounding in the summed clock. Started at 2.0 with the default length,
  // a voice ends once now_ reaches 3.0.
  return !voice.loop && now_ - voice.startedAt >= clipDuration(voice.clip) - 1e-9;
}

// "a b" at size 24 measures (0.55 + 0.3 + 0.55) * 24 = 33.6, or about 36.3 in bold.
float HeadlessBackend::measureText(std::string_view utf8, float fontSize, bool bold) {
  float ems = 0;
  for (std::size_t at = 0; at < utf8.size(); ++at) {
    const auto byte = static_cast<unsigned char>(utf8[at]);
    if ((byte & 0xC0) == 0x80) continue;  // inside a letter
    // Skips the mark's first byte; its second is a continuation byte and falls to the test above
    // on the next turn.
    if (combiningMarkAt(utf8, at)) continue;
    ems += byte == ' ' ? 0.3f : 0.55f;
  }
  return ems * fontSize * (bold ? 1.08f : 1.0f);
}

bool HeadlessBackend::openUrl(const std::string& url) {
  urls_.push_back(url);
  return true;
}

std::filesystem::path HeadlessBackend::defaultDataDir() {
  // Later calls return the same folder. After a failure dataDir_ stays empty, so the next call
  // tries again and the destructor removes nothing.
  if (!dataDir_.empty()) return dataDir_;
  std::error_code failure;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(failure);
  if (failure) {
    logging::error("No temporary folder for the data: {}", failure.message());
    return {};
  }
#ifdef _WIN32
  // No mkdtemp here: a folder of a random name, made only if no other has it (create_directory
  // says whether this call made it).
  std::random_device seed;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate =
        temp / fmt::format("tienlen-data-{:08x}", static_cast<unsigned>(seed()));
    // False without an error means the name is taken, and another is tried; an error ends the
    // loop.
    if (std::filesystem::create_directory(candidate, failure)) {
      dataDir_ = candidate;
      return dataDir_;
    }
    if (failure) break;
  }
  logging::error("Cannot make a temporary data folder in \"{}\": {}", utf8Path(temp),
                 failure ? failure.message() : std::string("every name was taken"));
  return {};
#else
  std::string made = (temp / "tienlen-data-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's, so it needs a writable buffer.
  if (mkdtemp(made.data()) == nullptr) {
    logging::error("Cannot make a temporary data folder in \"{}\": {}", utf8Path(temp),
                   std::strerror(errno));
    return {};
  }
  dataDir_ = made;
  return dataDir_;
#endif
}
