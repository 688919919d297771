// The window system under SDL: which one shows a window, with its handles,
// and the end of the process when the connection to it is lost.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

namespace kit::sdl {

// Fills `info` and says whether `subsystem` (X11, Wayland) shows the window.
inline bool ShownBy(SDL_Window* window, SDL_SYSWM_TYPE subsystem, SDL_SysWMinfo* info) {
  SDL_VERSION(&info->version);
  return SDL_GetWindowWMInfo(window, info) && info->subsystem == subsystem;
}

// A lost display is a failure, not a close: one line, then status 1. Called
// where nothing more can be shown (Xlib must not even return), so the
// process ends here.
[[noreturn]] void EndForLostDisplay();

}  // namespace kit::sdl
