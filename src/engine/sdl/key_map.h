#pragma once

#include <SDL.h>

#include "engine/backend.h"

// The engine's key for an SDL key code; Key::Unknown for keys the game has no use for.
Key keyFromSdl(SDL_Keycode code);
