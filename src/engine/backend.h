#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw_list.h"
#include "engine/geometry.h"
#include "engine/painter.h"

// The one seam between the engine and a platform. `engine/sdl/` implements it with a window,
// a renderer, SDL2_mixer and SDL2_ttf; the headless backend implements it with nothing, for
// tests and tools. Nothing above this header knows which one runs.

enum class Key {
  Unknown,
  Escape,
  Enter,
  Space,
  Backspace,
  Tab,
  Left,
  Right,
  Up,
  Down,
  F1,
  F11,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
};

// A key press as behaviours receive it, topmost first; one that marks it handled keeps it from
// the behaviours under it.
struct KeyEvent {
  Key key = Key::Unknown;
  bool handled = false;
};

struct InputEvent {
  enum class Type { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, Quit };
  Type type = Type::PointerMove;
  Vec2 position;  // canvas units from the canvas centre, for pointer events (mouse and touch)
  Key key = Key::Unknown;
};

using ClipId = int;   // 0 means "no clip"
using VoiceId = int;  // 0 means "not playing"

class Engine;

class Backend {
 public:
  virtual ~Backend() = default;

  // The engine that starts and stops using this backend says so (a backend that drives frames
  // itself, like the headless one, keeps it); nothing to do for most backends.
  virtual void attach(Engine& /*engine*/) {}
  virtual void detach(Engine& /*engine*/) {}

  // Time and frames
  virtual double now() const = 0;  // monotonic seconds
  // Blocks until an input event arrives or `maxSeconds` pass; the loop's way to stay idle.
  virtual void waitEvents(double maxSeconds) = 0;
  virtual void pollEvents(std::vector<InputEvent>& out) = 0;
  virtual void present(const DrawList& frame) = 0;
  virtual bool saveScreenshot(const std::string& pngPath) = 0;  // the last presented frame

  // Screen
  virtual Vec2 screenSize() const = 0;  // the drawable size in pixels

  // Text: how wide `utf8` (one line) is drawn at `fontSize` canvas units, in canvas units.
  virtual float measureText(std::string_view utf8, float fontSize, bool bold) = 0;

  // Sprites. `name`, the picture's resource path (empty for none), lets a backend keep its
  // pixels between runs: a picture's pixels depend on its name and size alone.
  virtual SpriteId createSprite(int width, int height, const std::function<void(Painter&)>& paint,
                                std::string_view name = {}) = 0;
  virtual SpriteId loadSprite(const std::string& imageFile) = 0;  // 0 when it cannot be read
  // A sprite's id now and its pixels later, so that a picture is painted only when it is first
  // drawn: `paintSprite` fills it in (at the reserved size) and until then it draws nothing.
  // 0 when the backend does not offer this; such sprites are then painted when asked for.
  virtual SpriteId reserveSprite(int /*width*/, int /*height*/) { return 0; }
  virtual bool paintSprite(SpriteId /*sprite*/, const std::function<void(Painter&)>& /*paint*/,
                           std::string_view /*name*/ = {}) {
    return false;
  }
  // Frees what a sprite holds; it draws nothing from then on. A reserved sprite keeps its id and
  // can be painted again; ids are never given to another picture.
  virtual void freeSprite(SpriteId /*sprite*/) {}
  // Gives a reserved sprite that holds no picture (not painted yet, or freed) another size, which
  // its next `paintSprite` paints at: a picture painted for the screen's scale keeps its id when
  // the scale changes. False for an id not reserved, one holding a picture, or no such support.
  virtual bool resizeSprite(SpriteId /*sprite*/, int /*width*/, int /*height*/) { return false; }
  // Says that reserved `sprite` is drawn the way `model` is (a card face like the back), so a
  // backend that keeps a picture at several sizes makes, when painting it before anything drew
  // it, only the sizes `model` has been drawn at.
  virtual void drawLike(SpriteId /*sprite*/, SpriteId /*model*/) {}

  // Sound: a missing device plays nothing and fails nothing.
  virtual ClipId loadClip(const std::string& soundFile) = 0;  // 0 when it cannot be read
  // A long clip played one at a time (the music): a backend may stream it from its file rather
  // than hold it decoded. Starting another such clip ends the one playing.
  virtual ClipId loadMusic(const std::string& soundFile) { return loadClip(soundFile); }
  virtual VoiceId play(ClipId clip, bool loop, float volume) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual void setVolume(VoiceId voice, float volume) = 0;
  virtual bool isPlaying(VoiceId voice) const = 0;

  // Platform services
  // Where the player's data lives when the command line names no folder; empty when the
  // platform has none (the preferences then last for the run only).
  virtual std::filesystem::path defaultDataDir() { return {}; }
  // The assets folder the backend reads its own files from (fonts); empty when it reads none,
  // and the game then looks for its assets itself.
  virtual std::string assetsDir() const { return {}; }
  virtual bool openUrl(const std::string& url) = 0;  // http and https only, no shell
  virtual void quit() = 0;
  virtual bool quitRequested() const = 0;
};
