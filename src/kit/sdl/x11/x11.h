// What the SDL platform does under X11 alone: Xlib's last word on a window
// destroyed from outside and on a lost display, and two questions to the
// X server.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

namespace kit::sdl::x11 {

// From Watch to Unwatch, a window destroyed from outside (xkill, `xdotool
// windowclose`) ends the process with the status of a close; errors of the
// requests that a window manager going or coming makes fail (focus, raise)
// pass; any other X error ends it with one line and status 1, with no
// teardown. From Watch on, a lost display ends it with EndForLostDisplay.
// Nothing when X11 does not show the window.
void Watch(SDL_Window* window);
void Unwatch();
void Notice(const SDL_SysWMmsg* message);        // every SDL_SYSWMEVENT, for DestroyNotify

// Whether a desktop's window manager runs: without one, a request for full
// screen goes unheard. False when X11 does not show the window.
bool NoWindowManager(SDL_Window* window);

// True where OpenGL would be drawn by the processor: an X server with no
// direct rendering (neither DRI2 nor DRI3) that is not NVIDIA's.
bool OnlySoftwareOpenGl(SDL_Window* window);

}  // namespace kit::sdl::x11
