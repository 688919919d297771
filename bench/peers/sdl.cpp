// quintarel-peer-sdl: the title-like screen in SDL as its documentation shows
// a loop: a texture copied and a rectangle filled each frame through SDL's
// default renderer, paced either by the renderer's vsync flag (--vsync) or by
// SDL_Delay for what is left of a 60th of a second (--delay).
//
//   quintarel-peer-sdl --vsync|--delay [SECONDS]
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "peers/screen.h"

int main(int argc, char** argv) {
  const bool vsync = argc > 1 && std::strcmp(argv[1], "--vsync") == 0;
  const double seconds = peer::Seconds(argc, argv, 2);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "peer: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow(peer::kCaption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        peer::kWidth, peer::kHeight, SDL_WINDOW_SHOWN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0) : nullptr;
  SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                      peer::kWidth, peer::kHeight)
                                  : nullptr;
  if (!texture) {
    std::fprintf(stderr, "peer: %s\n", SDL_GetError());
    return 1;
  }
  const auto picture = peer::Picture();
  SDL_UpdateTexture(texture, nullptr, picture.data(), peer::kWidth * 4);
  int row = 0;
  const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
  for (bool open = true; open && SDL_GetTicks64() < end;) {
    const Uint64 start = SDL_GetTicks64();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) open = false;
      if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_DOWN) row = (row + 1) % peer::kRows;
      if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) open = false;
    }
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    const SDL_Rect highlight{peer::kRowLeft, peer::RowTop(row), peer::kRowWidth, peer::kRowHeight};
    SDL_RenderFillRect(renderer, &highlight);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderPresent(renderer);
    if (!vsync) {
      const Uint64 spent = SDL_GetTicks64() - start;
      if (spent < 1000 / 60) SDL_Delay(static_cast<Uint32>(1000 / 60 - spent));
    }
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
