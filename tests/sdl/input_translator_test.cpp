/*
 * Feeds hand-made SDL events to the translator and checks the engine events that come out. Mouse
 * and finger input both end as pointer events in canvas units, with the origin at the centre and y
 * pointing up. Keys become engine keys. The translator remembers which finger is the pointer, so
 * the order of events within a test matters.
 */
#include "engine/sdl/input_translator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr Vec2 kWindow{1280, 720};

// An event's `which` names the mouse it came from; SDL_TOUCH_MOUSEID there marks one that SDL
// derived from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// Finger positions are fractions of the window from 0 to 1, unlike the mouse's window coordinates.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  e.key.repeat = repeat;
  return e;
}

class InputTranslatorTest : public testing::Test {
 protected:
  // Each call starts with an empty output list, but the translator itself lives through the test
  // and keeps its finger state between calls.
  std::vector<InputEvent> translate(const SDL_Event& e, Vec2 drawable = kWindow) {
    std::vector<InputEvent> out;
    input.translate(e, kWindow, drawable, out);
    return out;
  }
  InputTranslator input;
};

TEST_F(InputTranslatorTest, MouseClicksArriveAsPointerEventsInCanvasUnits) {
  const auto down = translate(mouseButton(SDL_MOUSEBUTTONDOWN, 640, 180));
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].type, InputEvent::Type::PointerDown);
  // The 1280 x 720 window gives x = 640 - 640 = 0 and y = 360 - 180 = 180.
  EXPECT_FLOAT_EQ(down[0].position.x, 0);
  EXPECT_FLOAT_EQ(down[0].position.y, 180);  // y flips: a quarter down the window, above the centre
  // On a high-density screen the same window point is the same canvas point.
  const auto up = translate(mouseButton(SDL_MOUSEBUTTONUP, 640, 180), {2560, 1440});
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].type, InputEvent::Type::PointerUp);
  EXPECT_FLOAT_EQ(up[0].position.y, 180);
  // Buttons other than the left one must not press anything, so a right click yields no event.
  EXPECT_TRUE(translate(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT)).empty());
}

TEST_F(InputTranslatorTest, ATapIsOnePressNotAlsoTheMouseEventSdlMakesFromIt) {
  // Without this filter one tap would press twice, once as a finger and once as a mouse.
  EXPECT_TRUE(translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID)).empty());
  const auto down = translate(finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].type, InputEvent::Type::PointerDown);
  // x = 0.25 x 1280 - 640 = -320, and y = 360 - 0.5 x 720 = 0.
  EXPECT_FLOAT_EQ(down[0].position.x, -320);
  EXPECT_FLOAT_EQ(down[0].position.y, 0);
}

TEST_F(InputTranslatorTest, OnlyTheFirstFingerDrivesThePointer) {
  translate(finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f));
  // While finger 1 is down, the down, move and up of finger 2 are all dropped, so lifting the
  // second finger cannot release the pointer held by the first.
  EXPECT_TRUE(translate(finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f)).empty());
  EXPECT_TRUE(translate(finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f)).empty());
  EXPECT_TRUE(translate(finger(SDL_FINGERUP, 2, 0.8f, 0.8f)).empty());
  const auto moved = translate(finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f));
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].type, InputEvent::Type::PointerMove);
  ASSERT_EQ(translate(finger(SDL_FINGERUP, 1, 0.5f, 0.5f)).size(), 1u);
  // With the first finger lifted, a new touch is the pointer again.
  EXPECT_EQ(translate(finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f)).size(), 1u);
}

TEST_F(InputTranslatorTest, KeysMapToTheEngineKeysAndRepeatsAreDropped) {
  struct Case {
    SDL_Keycode code;
    Key expected;
  };
  // Several SDL codes may share one engine key: the Android back button acts as Escape, and the
  // keypad's Enter and digits act like the main ones.
  const Case cases[] = {{SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape},
                        {SDLK_RETURN, Key::Enter},  {SDLK_KP_ENTER, Key::Enter},
                        {SDLK_SPACE, Key::Space},   {SDLK_a, Key::A},
                        {SDLK_z, Key::Z},           {SDLK_0, Key::Num0},
                        {SDLK_9, Key::Num9},        {SDLK_KP_5, Key::Num5},
                        {SDLK_LEFT, Key::Left},     {SDLK_F1, Key::F1}};
  for (const Case& c : cases) {
    const auto out = translate(key(SDL_KEYDOWN, c.code));
    ASSERT_EQ(out.size(), 1u) << c.code;
    EXPECT_EQ(out[0].type, InputEvent::Type::KeyDown);
    EXPECT_EQ(out[0].key, c.expected) << c.code;
  }
  EXPECT_TRUE(translate(key(SDL_KEYDOWN, SDLK_a, 1)).empty());
  // A key without an engine counterpart gives no event at all, rather than an unknown key.
  EXPECT_TRUE(translate(key(SDL_KEYDOWN, SDLK_F5)).empty());
  const auto up = translate(key(SDL_KEYUP, SDLK_SPACE));
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].type, InputEvent::Type::KeyUp);
}

}  // namespace
