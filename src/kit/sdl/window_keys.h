// The keys the window keeps for itself, as the game's table gives them (F11
// and Alt+Return): they switch between the window and the desktop's own full
// screen (no mode change). Neither such a key nor one taken with Alt ever
// reaches the game's keys, also while still held (a menu must not take that
// Return).
#pragma once

#include <SDL.h>

#include <bitset>

#include "kit/sdl/window_system/window_system.h"

namespace kit::sdl {

class WindowKeys {
 public:
  // The window's keys from the game's table; none until it is given.
  void Take(const GameKeyPlaces& keys);

  // A key went down: true when the window takes it, and then `toggle` says
  // whether to switch full screen (not for a key's auto-repeat).
  bool TakesKeyDown(const SDL_KeyboardEvent& key, bool* toggle);

  // Whether a key held now is the window's: a key taken with Alt stays the
  // window's from then until it is pressed again.
  bool Holds(SDL_Scancode scancode) const;

 private:
  std::bitset<SDL_NUM_SCANCODES> alone_;     // full screen by themselves
  std::bitset<SDL_NUM_SCANCODES> withAlt_;   // full screen with Alt held
  std::bitset<SDL_NUM_SCANCODES> taken_;     // of withAlt_, those taken with Alt at their last press
};

// Between the window and full screen, either way. Where no one would make
// the window full screen (no window manager, where SDL would take the window
// for the screen's size while it stays as it is), nothing.
void ToggleFullScreen(SDL_Window* window, WindowSystem& system);

}  // namespace kit::sdl
