#include "kit/sdl/window_icon.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "kit/game_icon.h"
#include "kit/sdl/frame_output.h"

namespace kit::sdl {

// Mended: where a window shows no icon of the program's own, it carried
// none, so window managers and task bars showed a generic one; it now
// carries the game's.
void SetGameIcon(SDL_Window* window) {
  GameIcon icon;
  std::string reason;
  if (!DecodeGameIcon(&icon, &reason)) {
    std::fprintf(stderr, "kit: the window's icon cannot be decoded: %s\n", reason.c_str());
    return;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                            icon.width * 4, kKitPixelFormat);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);   // SDL keeps a copy
  SDL_FreeSurface(surface);
}

}  // namespace kit::sdl
