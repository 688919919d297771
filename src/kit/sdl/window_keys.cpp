#include "kit/sdl/window_keys.h"

namespace kit::sdl {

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
