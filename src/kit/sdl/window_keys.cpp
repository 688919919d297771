/*
 * Sorts key presses between window and game with bit sets indexed by scancode: two hold the game's
 * table, the third remembers which Alt keys were last pressed with Alt down.
 */
#include "kit/sdl/window_keys.h"

#include <cstdio>

namespace kit::sdl {
void ToggleFullScreen(SDL_Window* window, WindowSystem& system) {
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  // Only the way in is barred; a window already full screen can still leave.
  if (!full && system.NoWindowManager(window)) return;
  if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    std::fprintf(stderr, "kit: cannot switch %s full screen (SDL: %s)\n", full ? "out of" : "to", SDL_GetError());
}

void WindowKeys::Take(const GameKeyPlaces& keys) {
  alone_.reset();
  withAlt_.reset();
  taken_.reset();
  for (SDL_Scancode place : keys.fullScreen) alone_.set(place);
  for (SDL_Scancode place : keys.fullScreenWithAlt) withAlt_.set(place);
}

bool WindowKeys::TakesKeyDown(const SDL_KeyboardEvent& key, bool* toggle) {
  *toggle = false;
  const SDL_Scancode place = key.keysym.scancode;
  // A bitset's operator[] checks no bounds, so this must come first.
  if (place < 0 || place >= SDL_NUM_SCANCODES) return false;
  if (alone_[place]) {
    *toggle = !key.repeat;
    return true;
  }
  if (!withAlt_[place]) return false;
  // Its auto-repeat belongs to whoever took the press; Alt pressed while
  // the key is already held switches nothing.
  if (key.repeat) return taken_[place];
  // Written on each fresh press: Alt+Return sets it, a later plain Return clears it and reaches
  // the game.
  taken_[place] = (key.keysym.mod & KMOD_ALT) != 0;
  *toggle = taken_[place];
  return taken_[place];
}

bool WindowKeys::Holds(SDL_Scancode scancode) const {
  return scancode >= 0 && scancode < SDL_NUM_SCANCODES && (alone_[scancode] || taken_[scancode]);
}

}  // namespace kit::sdl
