#include "kit/sdl/window_keys.h"

#include <SDL_syswm.h>
#ifndef _WIN32
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

#include <cstdio>

namespace kit::sdl {
namespace {

// A window manager that follows the desktop's conventions names its own
// window on the root window; with none, a request for full screen goes unheard.
bool NoWindowManager(SDL_Window* window) {
#ifdef _WIN32
  (void)window;
  return false;   // Windows' own
#else
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return true;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* value = nullptr;
  const bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &left, &value) == Success &&
                     type == XA_WINDOW && count == 1;
  if (value) XFree(value);
  return !named;
#endif
}

}  // namespace

void ToggleFullScreen(SDL_Window* window) {
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (!full && NoWindowManager(window)) return;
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
