// The floor a cold start is measured against: a bare SDL program that starts video and audio,
// opens the game's 1280x720 window with an accelerated renderer and presents one cleared frame.
// It prints the wall-clock instant of that first frame, then keeps presenting for a moment so
// that its peak memory is a window's that has run, not one caught half made.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

long long wallMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
  const double keepSeconds = argc > 1 ? std::atof(argv[1]) : 1.0;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) {
    std::fprintf(stderr, "cannot make a renderer: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 6, 40, 22, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  std::printf("first frame at %lld\n", wallMillis());
  std::fflush(stdout);
  const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(keepSeconds * 1000);
  while (SDL_GetTicks64() < until) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_Delay(16);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
