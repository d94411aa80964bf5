#include "engine/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cmath>
#include <optional>

#include "base/log.h"
#include "engine/canvas.h"
#include "engine/picture_cache.h"
#include "engine/sdl/asset_paths.h"
#include "engine/sdl/desktop_data_dir.h"
#include "engine/sdl/font_library.h"
#include "engine/sdl/frame_renderer.h"
#include "engine/sdl/input_translator.h"
#include "engine/sdl/pixel_canvas.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/sprite_store.h"
#include "engine/sdl/surface_painter.h"
#include "engine/sdl/text_cache.h"
#include "engine/sdl/url_launcher.h"

namespace {

// Sprites bigger than this on a side are refused: no screen of the game needs one, and it
// guards against a painter asked for an absurd size.
constexpr int kMaxSpriteSide = 4096;
// A picture bigger than this, drawn at its full size alone, is painted a band of rows at a time
// into its texture, never whole beside it (SpriteStore::fillInBands).
constexpr std::size_t kBandedBytes = std::size_t{1} << 20;
// How long a frame may spend painting again the pictures the cache still has to write.
constexpr double kCacheWritingMsPerFrame = 4;

// SDL, its font and image libraries: started together, stopped together, in reverse.
struct SdlLibraries {
  bool video = false, ttf = false, image = false;

  bool start() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A click that focuses the window is still a click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      logging::error("cannot start SDL video: {}", SDL_GetError());
      return false;
    }
    video = true;
    if (TTF_Init() != 0) {
      logging::error("cannot start SDL_ttf: {}", TTF_GetError());
      return false;
    }
    ttf = true;
    image = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!image) logging::warning("PNG support is missing: {}", IMG_GetError());
    return true;
  }
  ~SdlLibraries() {
    if (image) IMG_Quit();
    if (ttf) TTF_Quit();
    if (video) SDL_Quit();
  }
};

std::string fontFile(const std::string& assetsDir, const char* name) {
  return assetsDir.empty() ? std::string() : assetsDir + "/fonts/" + name;
}

// What a picture's pixels depend on besides its painter, its name and its size: the screen's
// scale and the font renderer's version (which shapes every letter).
std::uint64_t pictureCacheKey(std::uint64_t paintersVersion, float screenScale) {
  std::uint64_t other = static_cast<std::uint64_t>(std::lround(screenScale * 1000));
  const SDL_version* ttf = TTF_Linked_Version();
  other = other * 1000003 + (ttf->major * 10000u + ttf->minor * 100u + ttf->patch);
#if SDL_TTF_VERSION_ATLEAST(2, 0, 18)
  int major = 0, minor = 0, patch = 0;
  TTF_GetFreeTypeVersion(&major, &minor, &patch);
  other = other * 1000003 + static_cast<std::uint64_t>(major * 10000 + minor * 100 + patch);
#endif
  return PictureCache::key(paintersVersion, other);
}

}  // namespace

// Members are destroyed in the reverse order of their declaration, so every texture goes before
// its renderer and every font before its library.
struct SdlBackend::Impl {
  SdlLibraries libraries;
  std::string assetsDir;
  // The fonts and the picture cache outlive the window and the renderer: the cache, closed
  // last, paints its big pictures again for its file once the renderer has let go of every
  // texture (the sprites' repaint functions read from the cache, so it outlives them too).
  std::optional<FontLibrary> fonts;
  std::unique_ptr<PictureCache> pictureCache;
  WindowPtr window;
  RendererPtr renderer;
  std::optional<SpriteStore> sprites;
  std::optional<TextCache> texts;
  std::optional<FrameRenderer> frameRenderer;
  std::optional<SdlAudio> audio;
  UrlLauncher urls;
  InputTranslator input;

  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  std::optional<SDL_Event> waiting;  // an event taken by waitEvents, handed out by pollEvents
  DrawList lastFrame;
  bool presentedAny = false;
  bool needsRepaint = true;
  bool quitRequested = false;
  long presentedFrames = 0;
  SDL_Rect windowed{};  // where the window was before it went full screen
  PictureCounts pictures;

  // A picture's pixels: from the cache when it holds them (for a named picture), else painted
  // (and kept in the cache).
  void makePicture(PixelCanvas& canvas, const std::function<void(Painter&)>& paint,
                   std::string_view name);
  // Keeps freshly painted pixels in the cache (`pixels` empty: painted in bands, never whole).
  void keepInCache(std::string_view name, int width, int height,
                   std::span<const std::uint8_t> pixels,
                   const std::function<void(Painter&)>& paint);
  // Paints a big reserved sprite in bands when nothing else needs its whole canvas (the cache
  // does not hold it, and only its full size is made); false when it must be painted whole.
  bool paintInBands(SpriteId sprite, const std::function<void(Painter&)>& paint,
                    std::string_view name, bool& painted);
  // How the sprite store makes a picture's pixels again when it is first drawn small.
  SpriteStore::Repaint repainting(const std::function<void(Painter&)>& paint,
                                  std::string_view name);

  Vec2 windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }
  Vec2 drawableSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }
  void handle(const SDL_Event& event, std::vector<InputEvent>& out);
  void toggleFullScreen();
};

std::unique_ptr<SdlBackend> SdlBackend::create(const SdlBackendOptions& options) {
  auto impl = std::make_unique<Impl>();
  if (!impl->libraries.start()) return nullptr;

  impl->window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!impl->window) {
    logging::error("cannot open the game window: {}", SDL_GetError());
    return nullptr;
  }
  SDL_SetWindowMinimumSize(impl->window.get(), 480, 270);

  impl->renderer.reset(SDL_CreateRenderer(impl->window.get(), -1,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!impl->renderer) {
    const std::string reason = SDL_GetError();
    impl->renderer.reset(SDL_CreateRenderer(impl->window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!impl->renderer) {
      logging::error("cannot make a renderer: {} (software: {})", reason, SDL_GetError());
      return nullptr;
    }
    logging::info("no hardware renderer ({}); drawing in software", reason);
  }

  if (options.assetsDir.empty()) {
    impl->assetsDir = findAssetsDir();
  } else if (isAssetsDir(options.assetsDir)) {
    impl->assetsDir = options.assetsDir;
  } else {
    logging::error("the assets folder {} holds no fonts/DejaVuSans.ttf; text will not be drawn",
                   options.assetsDir);
  }
  impl->fonts.emplace(fontFile(impl->assetsDir, "DejaVuSans.ttf"),
                      fontFile(impl->assetsDir, "DejaVuSans-Bold.ttf"));
  impl->sprites.emplace(impl->renderer.get());
  impl->texts.emplace(impl->renderer.get(), *impl->fonts);
  impl->frameRenderer.emplace(impl->renderer.get(), *impl->sprites, *impl->texts);
  // The sound device opens after the first frame, off its path.
  impl->audio.emplace(SdlAudio::Opening::Deferred);

  auto backend = std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
  const Vec2 drawable = backend->screenSize();
  logging::info("window {}x{} pixels, renderer {}, assets in {}", drawable.x, drawable.y,
                backend->rendererName(),
                backend->assetsDir().empty() ? "no folder" : backend->assetsDir());
  return backend;
}

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlBackend::~SdlBackend() = default;

double SdlBackend::now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - impl_->start).count();
}

void SdlBackend::waitEvents(double maxSeconds) {
  Impl& s = *impl_;
  s.urls.reapFinished();
  if (maxSeconds <= 0) return;
  const int ms = static_cast<int>(std::ceil(maxSeconds * 1000));
  bool pending = s.waiting.has_value();
  if (!pending) {
    SDL_PumpEvents();
    pending = SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
  }
  if (pending) return;  // the next frame takes them at once
  // SDL sleeps in the display connection's poll until an event or the time-out: no spinning.
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, ms) == 1) s.waiting = event;
}

void SdlBackend::pollEvents(std::vector<InputEvent>& out) {
  impl_->audio->update();
  if (impl_->waiting) {
    const SDL_Event event = *impl_->waiting;
    impl_->waiting.reset();
    impl_->handle(event, out);
  }
  SDL_Event event;
  while (SDL_PollEvent(&event) == 1) impl_->handle(event, out);
}

void SdlBackend::Impl::handle(const SDL_Event& event, std::vector<InputEvent>& out) {
  switch (event.type) {
    case SDL_QUIT: {
      quitRequested = true;
      InputEvent quit;
      quit.type = InputEvent::Type::Quit;
      out.push_back(quit);
      return;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
          needsRepaint = true;
          break;
        default:
          break;
      }
      return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      needsRepaint = true;
      return;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_F11) {
        if (!event.key.repeat) toggleFullScreen();
        return;
      }
      break;
    case SDL_KEYUP:
      if (event.key.keysym.sym == SDLK_F11) return;
      break;
    default:
      break;
  }
  input.translate(event, windowSize(), drawableSize(), out);
}

void SdlBackend::Impl::makePicture(PixelCanvas& canvas, const std::function<void(Painter&)>& paint,
                                   std::string_view name) {
  using Clock = std::chrono::steady_clock;
  const auto since = [](Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
  };
  auto began = Clock::now();
  PictureCache* cache = name.empty() ? nullptr : pictureCache.get();
  if (cache && cache->read(name, canvas.width(), canvas.height(), canvas.bytes())) {
    ++pictures.read;
    pictures.readMs += since(began);
    return;
  }
  if (cache) pictures.readMs += since(began);  // a miss costs a look-up, a damaged picture a read
  began = Clock::now();
  SurfacePainter painter(canvas, *fonts);
  if (paint) paint(painter);
  ++pictures.painted;
  pictures.paintMs += since(began);
  if (cache) keepInCache(name, canvas.width(), canvas.height(), canvas.bytes(), paint);
}

void SdlBackend::Impl::keepInCache(std::string_view name, int width, int height,
                                   std::span<const std::uint8_t> pixels,
                                   const std::function<void(Painter&)>& paint) {
  // Kept as how to paint it again: the cache holds no copy of the pixels while the first frame,
  // the start's peak, is being made; it paints them again on a later frame to write them.
  pictureCache->keep(name, width, height, pixels, [this, paint, width, height] {
    PixelCanvas again(width, height);
    SurfacePainter painter(again, *fonts);
    if (paint) paint(painter);
    return std::move(again.bytes());
  });
}

bool SdlBackend::Impl::paintInBands(SpriteId sprite, const std::function<void(Painter&)>& paint,
                                    std::string_view name, bool& painted) {
  const Vec2 size = sprites->reservedSize(sprite);
  const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
  PictureCache* cache = name.empty() ? nullptr : pictureCache.get();
  if (static_cast<std::size_t>(width) * height * 4 <= kBandedBytes ||
      (cache && cache->holds(name, width, height)) || !sprites->fillsFullSizeOnly(sprite)) {
    return false;
  }
  const auto began = std::chrono::steady_clock::now();
  painted = sprites->fillInBands(
      sprite,
      [this, &paint](PixelCanvas& rows) {
        SurfacePainter painter(rows, *fonts);
        if (paint) paint(painter);
      },
      repainting(paint, name));
  ++pictures.painted;
  pictures.paintMs +=
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  if (painted && cache) keepInCache(name, width, height, {}, paint);
  return true;
}

SpriteStore::Repaint SdlBackend::Impl::repainting(const std::function<void(Painter&)>& paint,
                                                  std::string_view name) {
  if (!paint) return [](PixelCanvas&) {};
  return [this, paint, name = std::string(name)](PixelCanvas& canvas) {
    makePicture(canvas, paint, name);
  };
}

void SdlBackend::Impl::toggleFullScreen() {
  SDL_Window* w = window.get();
  const bool isFull = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (!isFull) {
    SDL_GetWindowPosition(w, &windowed.x, &windowed.y);
    SDL_GetWindowSize(w, &windowed.w, &windowed.h);
    // The window first covers the display by itself. A full-screen request is only carried out
    // by a window manager; without one (a bare X server) SDL still records the display's size
    // as the window's, and an OpenGL picture laid out for that size lands on a drawable that
    // kept the old one: only its 1280x720 corner would show.
    SDL_Rect display;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(w), &display) == 0) {
      SDL_SetWindowBordered(w, SDL_FALSE);
      SDL_SetWindowPosition(w, display.x, display.y);
      SDL_SetWindowSize(w, display.w, display.h);
    }
  }
  if (SDL_SetWindowFullscreen(w, isFull ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    logging::warning("cannot switch full screen: {}", SDL_GetError());
  }
  if (isFull && windowed.w > 0 && windowed.h > 0) {
    SDL_SetWindowBordered(w, SDL_TRUE);
    SDL_SetWindowSize(w, windowed.w, windowed.h);
    SDL_SetWindowPosition(w, windowed.x, windowed.y);
  }
  const Vec2 drawable = drawableSize();
  logging::info("{} at {}x{} pixels", isFull ? "windowed" : "full screen", drawable.x, drawable.y);
  needsRepaint = true;
}

void SdlBackend::present(const DrawList& frame) {
  Impl& s = *impl_;
  if (s.pictureCache && s.presentedAny) {
    // Only from the frame after the first one: writing the cache never holds the first frame
    // back, nor what the first frame starts (its report, the sound device).
    s.pictureCache->startWriting();
    s.pictureCache->writeWaiting(kCacheWritingMsPerFrame);
    s.pictureCache->finishWhenQuiet(now());
  }
  if (s.presentedAny && !s.needsRepaint && frame == s.lastFrame) return;
  s.frameRenderer->draw(frame);
  SDL_RenderPresent(s.renderer.get());
  if (!s.presentedAny) {
    s.audio->open();
    logging::info(
        "pictures of the first frame: {} read from the picture cache in {:.1f} ms, {} painted in "
        "{:.1f} ms",
        s.pictures.read, s.pictures.readMs, s.pictures.painted, s.pictures.paintMs);
  }
  s.lastFrame = frame;
  s.presentedAny = true;
  s.needsRepaint = false;
  ++s.presentedFrames;
}

bool SdlBackend::saveScreenshot(const std::string& pngPath) {
  Impl& s = *impl_;
  if (!s.presentedAny) {
    logging::error("cannot save a screenshot to {}: nothing has been shown yet", pngPath);
    return false;
  }
  // What was shown is gone from the back buffer once presented, so it is drawn once more.
  s.frameRenderer->draw(s.lastFrame);
  const Vec2 size = s.drawableSize();
  SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(
      0, static_cast<int>(size.x), static_cast<int>(size.y), 24, SDL_PIXELFORMAT_RGB24));
  if (!shot || SDL_RenderReadPixels(s.renderer.get(), nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels,
                                    shot->pitch) != 0) {
    logging::error("cannot read the screen for {}: {}", pngPath, SDL_GetError());
    return false;
  }
  if (IMG_SavePNG(shot.get(), pngPath.c_str()) != 0) {
    logging::error("cannot save a screenshot to {}: {}", pngPath, IMG_GetError());
    return false;
  }
  logging::info("screenshot saved to {} ({}x{})", pngPath, shot->w, shot->h);
  return true;
}

Vec2 SdlBackend::screenSize() const { return impl_->drawableSize(); }

float SdlBackend::measureText(std::string_view utf8, float fontSize, bool bold) {
  if (utf8.empty() || !(fontSize > 0) || !std::isfinite(fontSize)) return 0;
  // Measured at the size the text is drawn at on a canvas shown 1:1.
  const int pixelSize = FrameRenderer::renderedPixelSize(fontSize, 1);
  TTF_Font* font = impl_->fonts->font(pixelSize, bold);
  if (font == nullptr) return 0;  // no font, no text drawn
  const std::string text(utf8);
  int width = 0, height = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
  return static_cast<float>(width) * fontSize / static_cast<float>(pixelSize);
}

SpriteId SdlBackend::createSprite(int width, int height,
                                  const std::function<void(Painter&)>& paint,
                                  std::string_view name) {
  if (width <= 0 || height <= 0 || width > kMaxSpriteSide || height > kMaxSpriteSide) {
    logging::error("cannot paint a sprite of {}x{} pixels (1 to {} a side)", width, height,
                   kMaxSpriteSide);
    return 0;
  }
  PixelCanvas canvas(width, height);
  impl_->makePicture(canvas, paint, name);
  return impl_->sprites->add(std::move(canvas), impl_->repainting(paint, name));
}

SpriteId SdlBackend::loadSprite(const std::string& imageFile) {
  SurfacePtr loaded(IMG_Load(imageFile.c_str()));
  if (!loaded) {
    logging::info("image {} unreadable: {}", imageFile, IMG_GetError());
    return 0;
  }
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba || rgba->w > kMaxSpriteSide || rgba->h > kMaxSpriteSide) {
    logging::error("cannot use image {}: {}", imageFile,
                   rgba ? "larger than the game draws" : SDL_GetError());
    return 0;
  }
  PixelCanvas canvas(rgba->w, rgba->h);
  const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    std::copy_n(source + static_cast<std::size_t>(y) * rgba->pitch, rgba->w * 4,
                canvas.bytes().data() + static_cast<std::size_t>(y) * rgba->w * 4);
  }
  return impl_->sprites->add(std::move(canvas));
}

SpriteId SdlBackend::reserveSprite(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxSpriteSide || height > kMaxSpriteSide) {
    logging::error("cannot paint a sprite of {}x{} pixels (1 to {} a side)", width, height,
                   kMaxSpriteSide);
    return 0;
  }
  return impl_->sprites->reserve(width, height);
}

bool SdlBackend::paintSprite(SpriteId sprite, const std::function<void(Painter&)>& paint,
                             std::string_view name) {
  const Vec2 size = impl_->sprites->reservedSize(sprite);
  if (size.x <= 0 || size.y <= 0) return false;
  if (bool painted = false; impl_->paintInBands(sprite, paint, name, painted)) return painted;
  PixelCanvas canvas(static_cast<int>(size.x), static_cast<int>(size.y));
  impl_->makePicture(canvas, paint, name);
  return impl_->sprites->fill(sprite, std::move(canvas), impl_->repainting(paint, name));
}

void SdlBackend::freeSprite(SpriteId sprite) { impl_->sprites->remove(sprite); }
bool SdlBackend::resizeSprite(SpriteId sprite, int width, int height) {
  if (width > kMaxSpriteSide || height > kMaxSpriteSide) return false;
  return impl_->sprites->resize(sprite, width, height);
}
void SdlBackend::drawLike(SpriteId sprite, SpriteId model) {
  impl_->sprites->drawLike(sprite, model);
}

ClipId SdlBackend::loadClip(const std::string& soundFile) { return impl_->audio->load(soundFile); }
ClipId SdlBackend::loadMusic(const std::string& soundFile) {
  return impl_->audio->loadMusic(soundFile);
}
VoiceId SdlBackend::play(ClipId clip, bool loop, float volume) {
  return impl_->audio->play(clip, loop, volume);
}
void SdlBackend::stop(VoiceId voice) { impl_->audio->stop(voice); }
void SdlBackend::setVolume(VoiceId voice, float volume) { impl_->audio->setVolume(voice, volume); }
bool SdlBackend::isPlaying(VoiceId voice) const { return impl_->audio->isPlaying(voice); }

std::filesystem::path SdlBackend::defaultDataDir() { return desktopDataDir(); }
bool SdlBackend::openUrl(const std::string& url) { return impl_->urls.open(url); }
void SdlBackend::quit() { impl_->quitRequested = true; }
bool SdlBackend::quitRequested() const { return impl_->quitRequested; }

std::string SdlBackend::assetsDir() const { return impl_->assetsDir; }

std::string SdlBackend::rendererName() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(impl_->renderer.get(), &info) != 0 || !info.name) return "unknown";
  return info.name;
}

long SdlBackend::presentedFrames() const { return impl_->presentedFrames; }

std::size_t SdlBackend::spriteTextureBytes() const { return impl_->sprites->textureBytes(); }

bool SdlBackend::soundOpened() const { return impl_->audio->opened(); }

void SdlBackend::finishOpeningSound() { impl_->audio->finishOpening(); }

void SdlBackend::setWindowIcon(int width, int height, const std::function<void(Painter&)>& paint) {
  if (width <= 0 || height <= 0 || width > 512 || height > 512 || !paint) return;
  PixelCanvas canvas(width, height);
  SurfacePainter painter(canvas, *impl_->fonts);
  paint(painter);
  SurfacePtr icon(SDL_CreateRGBSurfaceWithFormatFrom(canvas.bytes().data(), width, height, 32,
                                                     width * 4, SDL_PIXELFORMAT_RGBA32));
  if (icon) SDL_SetWindowIcon(impl_->window.get(), icon.get());
}

void SdlBackend::usePictureCache(const std::filesystem::path& file, std::uint64_t paintersVersion) {
  const float scale = CanvasFit::of(screenSize()).scale;
  impl_->pictureCache =
      std::make_unique<PictureCache>(file, pictureCacheKey(paintersVersion, scale));
}

PictureCache* SdlBackend::pictureCache() { return impl_->pictureCache.get(); }

SdlBackend::PictureCounts SdlBackend::pictureCounts() const { return impl_->pictures; }

void SdlBackend::setFullScreen(bool fullScreen) {
  if (fullScreen != this->fullScreen()) impl_->toggleFullScreen();
}

bool SdlBackend::fullScreen() const {
  return (SDL_GetWindowFlags(impl_->window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}
