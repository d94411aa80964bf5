/*
 * Letters and digits are mapped by their offset within a run of codes, the remaining keys one by
 * one, and several codes may share one engine key.
 */
#include "engine/sdl/key_map.h"

Key keyFromSdl(SDL_Keycode code) {
  // Needs Key::A onwards to follow the alphabet without gaps: SDLK_c is 2 past SDLK_a, so it gives
  // Key::A + 2.
  if (code >= SDLK_a && code <= SDLK_z) {
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  }
  if (code >= SDLK_0 && code <= SDLK_9) {
    return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
  }
  // SDL places keypad 0 after keypad 9, so it is handled in the switch.
  if (code >= SDLK_KP_1 && code <= SDLK_KP_9) {
    return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDLK_KP_1));
  }
  switch (code) {
    case SDLK_KP_0:
      return Key::Num0;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_AC_BACK:
      return Key::Escape;  // a phone's back button means the same
    case SDLK_RETURN:
      return Key::Enter;
    case SDLK_RETURN2:
      return Key::Enter;
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_F1:
      return Key::F1;
    case SDLK_F11:
      return Key::F11;
    default:
      return Key::Unknown;
  }
}
