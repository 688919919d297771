// quintarel-bare-loop: the yardstick for the game's cost in a real window. It
// opens an 800 x 600 window and does nothing but upload one fixed frame and
// present it, paced at 60 Hz by the kit's own timer, until its window is
// closed or the seconds given have passed, through the renderer the kit
// would choose. It presents as SDL's documentation does (an ARGB8888
// texture, clear, copy, present), or with --as-kit as the kit does.
//
//   quintarel-bare-loop [SECONDS] [--as-kit]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kit/pacer.h"
#include "kit/sdl/renderer.h"

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 1e9;
  const bool asKit = argc > 2 && std::strcmp(argv[2], "--as-kit") == 0;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare loop: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Quintarel bare loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        800, 600, SDL_WINDOW_SHOWN);
  SDL_Renderer* renderer = window ? kit::sdl::MakeRenderer(window) : nullptr;
  if (renderer) SDL_RenderSetLogicalSize(renderer, 800, 600);
  SDL_Texture* texture = !renderer ? nullptr
                        : asKit  ? kit::sdl::MakeFrameTexture(renderer, window, 800, 600)
                                 : SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                     SDL_TEXTUREACCESS_STREAMING, 800, 600);
  if (!texture) {
    std::fprintf(stderr, "bare loop: %s\n", SDL_GetError());
    return 1;
  }
  std::vector<uint32_t> frame(800 * 600, 0xFF203040u);
  kit::MonotonicClock clock;
  kit::Pacer pacer(clock, 60);
  const int64_t end = clock.Now() + static_cast<int64_t>(seconds * 1e9);
  for (bool open = true; open && clock.Now() < end;) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (event.type == SDL_QUIT) open = false;
    SDL_UpdateTexture(texture, nullptr, frame.data(), 800 * 4);
    if (asKit) {
      kit::sdl::ShowFrame(renderer, texture, 800, 600);
    } else {
      SDL_RenderClear(renderer);
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      SDL_RenderPresent(renderer);
    }
    pacer.Wait();
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
