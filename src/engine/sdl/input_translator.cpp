/*
 * Each SDL event becomes at most one engine event, appended to the caller's vector. Mouse
 * positions go through pointerToCanvas, which scales window units to drawable pixels first; finger
 * positions are scaled by the drawable size here, and both end in CanvasFit's toCanvas. The only
 * state kept between calls is finger_, the touch now driving the pointer, so events must arrive in
 * the order SDL delivers them.
 */
#include "engine/sdl/input_translator.h"

#include "engine/canvas.h"
#include "engine/sdl/key_map.h"
#include "engine/sdl/screen_mapping.h"

namespace {

InputEvent pointer(InputEvent::Type type, Vec2 position) {
  InputEvent event;
  event.type = type;
  event.position = position;
  return event;
}

}  // namespace

void InputTranslator::translate(const SDL_Event& event, Vec2 windowSize, Vec2 drawableSize,
                                std::vector<InputEvent>& out) {
  auto mouseAt = [&](int x, int y) {
    return pointerToCanvas({static_cast<float>(x), static_cast<float>(y)}, windowSize,
                           drawableSize);
  };
  // Finger positions are fractions of the window.
  auto fingerAt = [&](float x, float y) {
    return CanvasFit::of(drawableSize).toCanvas({x * drawableSize.x, y * drawableSize.y});
  };

  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      out.push_back(pointer(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown
                                                              : InputEvent::Type::PointerUp,
                            mouseAt(event.button.x, event.button.y)));
      break;
    case SDL_MOUSEMOTION:
      // Moves pass with or without a button held, so a PointerMove need not follow a PointerDown.
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      out.push_back(
          pointer(InputEvent::Type::PointerMove, mouseAt(event.motion.x, event.motion.y)));
      break;
    case SDL_FINGERDOWN:
      if (finger_) break;
      finger_ = event.tfinger.fingerId;
      out.push_back(
          pointer(InputEvent::Type::PointerDown, fingerAt(event.tfinger.x, event.tfinger.y)));
      break;
    case SDL_FINGERMOTION:
      // An empty finger_ equals no id, so this also drops motion while no finger is tracked.
      if (finger_ != event.tfinger.fingerId) break;
      out.push_back(
          pointer(InputEvent::Type::PointerMove, fingerAt(event.tfinger.x, event.tfinger.y)));
      break;
    case SDL_FINGERUP:
      if (finger_ != event.tfinger.fingerId) break;
      // Frees the pointer for the next finger to land; one already resting on the screen stays
      // ignored until it lifts and lands again.
      finger_.reset();
      out.push_back(
          pointer(InputEvent::Type::PointerUp, fingerAt(event.tfinger.x, event.tfinger.y)));
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key thus gives one KeyDown, not a stream of them.
      if (event.key.repeat) break;
      const Key key = keyFromSdl(event.key.keysym.sym);
      if (key == Key::Unknown) break;
      InputEvent keyEvent;
      keyEvent.type =
          event.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
      keyEvent.key = key;
      out.push_back(keyEvent);
      break;
    }
    default:
      break;
  }
}
