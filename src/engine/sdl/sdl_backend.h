#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend.h"

class PictureCache;

// The desktop backend: a resizable window showing the canvas letterboxed, drawn with SDL2's
// renderer (hardware with vsync where there is one, software otherwise); mouse, touch and keys;
// SDL2_mixer sound (the device opened after the first frame); SDL2_ttf text in the game's own
// font; PNG screenshots.
//
// This header names no SDL type, so the program's `main` can make one without seeing SDL.
// Only one may exist at a time (SDL itself is process-wide).
struct SdlBackendOptions {
  std::string title = "Tiến lên";
  int width = 1280;  // window size in screen coordinates
  int height = 720;
  std::string assetsDir;  // the folder holding fonts/; empty: found by findAssetsDir()
};

class SdlBackend final : public Backend {
 public:
  // Null (and an error line saying why) when no window can be opened.
  static std::unique_ptr<SdlBackend> create(const SdlBackendOptions& options = {});
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  double now() const override;
  void waitEvents(double maxSeconds) override;
  void pollEvents(std::vector<InputEvent>& out) override;
  // Draws only when the frame differs from the last one or the window needs repainting, so an
  // idle screen costs nothing but the engine's own frame.
  void present(const DrawList& frame) override;
  bool saveScreenshot(const std::string& pngPath) override;
  Vec2 screenSize() const override;
  float measureText(std::string_view utf8, float fontSize, bool bold) override;
  // A named picture is read from the picture cache when it holds it, else painted and kept
  // there (createSprite and paintSprite alike).
  SpriteId createSprite(int width, int height, const std::function<void(Painter&)>& paint,
                        std::string_view name = {}) override;
  SpriteId loadSprite(const std::string& imageFile) override;
  SpriteId reserveSprite(int width, int height) override;
  bool paintSprite(SpriteId sprite, const std::function<void(Painter&)>& paint,
                   std::string_view name = {}) override;
  void freeSprite(SpriteId sprite) override;
  bool resizeSprite(SpriteId sprite, int width, int height) override;
  void drawLike(SpriteId sprite, SpriteId model) override;
  ClipId loadClip(const std::string& soundFile) override;
  // Streamed from the file's bytes as it plays.
  ClipId loadMusic(const std::string& soundFile) override;
  VoiceId play(ClipId clip, bool loop, float volume) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume) override;
  bool isPlaying(VoiceId voice) const override;
  // The desktop's data folder (desktop_data_dir.h).
  std::filesystem::path defaultDataDir() override;
  bool openUrl(const std::string& url) override;
  void quit() override;
  bool quitRequested() const override;

  // The assets folder in use (empty when none was found).
  std::string assetsDir() const override;
  // The renderer SDL chose ("opengl", "software"...).
  std::string rendererName() const;
  // How many frames were actually drawn and shown.
  long presentedFrames() const;
  // The bytes of the sprites' textures (the renderer's own buffers aside).
  std::size_t spriteTextureBytes() const;
  // The sound device starts opening once the first frame is shown, and voices asked for before
  // wait for it. Whether it has opened (or failed to); and a wait for it, which the game never
  // makes (a test does, to hear what it plays).
  bool soundOpened() const;
  void finishOpeningSound();
  // The window's icon, painted like a sprite.
  void setWindowIcon(int width, int height, const std::function<void(Painter&)>& paint);
  // Keeps painted pictures in `file` between runs (engine/picture_cache.h), for the painters of
  // `paintersVersion` at the screen's present scale. Called before anything is painted; the
  // file is written after the first frame and when the run ends.
  void usePictureCache(const std::filesystem::path& file, std::uint64_t paintersVersion);
  // The cache in use (null before usePictureCache).
  PictureCache* pictureCache();
  // How many pictures came from the cache and how many were painted so far, and the time each
  // took.
  struct PictureCounts {
    int read = 0, painted = 0;
    double readMs = 0, paintMs = 0;
  };
  PictureCounts pictureCounts() const;
  // Full screen on the desktop's resolution, or back to a window (F11 does the same).
  void setFullScreen(bool fullScreen);
  bool fullScreen() const;

 private:
  struct Impl;
  explicit SdlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};
