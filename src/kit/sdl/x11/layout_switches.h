// Layout switches on X11. A desktop switches between the player's layouts by
// the XKB group of one keymap, and SDL 2.26 hears nothing of it: its key map
// (and so where z and x are) stays the first layout's until the keymap
// itself changes. The kit asks X for word of each switch and has SDL read
// its key map anew then, as for a new keymap, which sends SDL_KEYMAPCHANGED.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

namespace kit::sdl {

// On the window's X display (none elsewhere, or without XKB). SDL's
// SDL_SYSWMEVENT must be on.
void FollowX11LayoutSwitches(SDL_Window* window);
void StopFollowingX11LayoutSwitches();
// Given every SDL_SYSWMEVENT.
void NoticeX11LayoutSwitch(const SDL_SysWMmsg* message);

}  // namespace kit::sdl
