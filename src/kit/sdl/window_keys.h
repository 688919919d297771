// The keys the window keeps for itself: F11 and Alt+Return switch between
// the window and the desktop's own full screen (no mode change). Neither F11 nor that Return ever reaches the
// game's keys, also while still held (a menu must not take that Return).
#pragma once

#include <SDL.h>

#include "kit/sdl/window_system/window_system.h"

namespace kit::sdl {

class WindowKeys {
 public:
  // A key went down: true when the window takes it, and then `toggle` says
  // whether to switch full screen (not for a key's auto-repeat).
  bool TakesKeyDown(const SDL_KeyboardEvent& key, bool* toggle);

  // Whether a key held now is the window's: Return stays the window's from
  // Alt+Return until it is pressed again.
  bool Holds(SDL_Scancode scancode) const;

 private:
  bool returnTaken_ = false;
};

// Between the window and full screen, either way. Where no one would make
// the window full screen (no window manager, where SDL would take the window
// for the screen's size while it stays as it is), nothing.
void ToggleFullScreen(SDL_Window* window, WindowSystem& system);

}  // namespace kit::sdl
