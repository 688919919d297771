#include "kit/sdl/window_keys.h"

#include <cstdio>

namespace kit::sdl {
void ToggleFullScreen(SDL_Window* window, WindowSystem& system) {
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (!full && system.NoWindowManager(window)) return;
  if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    std::fprintf(stderr, "kit: cannot switch %s full screen (SDL: %s)\n", full ? "out of" : "to", SDL_GetError());
}

bool WindowKeys::TakesKeyDown(const SDL_KeyboardEvent& key, bool* toggle) {
  *toggle = false;
  switch (key.keysym.scancode) {
    case SDL_SCANCODE_F11:
      *toggle = !key.repeat;
      return true;
    case SDL_SCANCODE_RETURN:
      // Its auto-repeat belongs to whoever took the press; Alt pressed while
      // Return is already held switches nothing.
      if (key.repeat) return returnTaken_;
      returnTaken_ = (key.keysym.mod & KMOD_ALT) != 0;
      *toggle = returnTaken_;
      return returnTaken_;
    default:
      return false;
  }
}

bool WindowKeys::Holds(SDL_Scancode scancode) const {
  return scancode == SDL_SCANCODE_F11 || (scancode == SDL_SCANCODE_RETURN && returnTaken_);
}

}  // namespace kit::sdl
