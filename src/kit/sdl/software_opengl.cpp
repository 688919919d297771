// Whether OpenGL would be drawn by the processor. In a file of its own, so
// that a benchmark can link the game with an answer of its own beside it
// (the accelerated renderer, even where only llvmpipe draws).
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <initializer_list>

#include "kit/sdl/frame_output.h"

namespace kit::sdl {

// Asked before any OpenGL is loaded: loading llvmpipe alone costs tens of MiB.
bool OnlySoftwareOpenGl(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  int opcode = 0, event = 0, error = 0;
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"})
    if (XQueryExtension(display, extension, &opcode, &event, &error)) return false;
  return true;
}

}  // namespace kit::sdl
