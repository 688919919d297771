#include "kit/sdl/renderer.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <initializer_list>

namespace kit::sdl {
namespace {

// An X server that offers no direct rendering (neither DRI2 nor DRI3) and is
// not NVIDIA's (which has its own) leaves OpenGL to the processor. Asked
// before any OpenGL is loaded: loading llvmpipe alone costs tens of MiB.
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

SDL_Renderer* MakeSoftwareRenderer(SDL_Window* window) {
  // SDL would otherwise show the software renderer's surface through an
  // OpenGL texture of its own where it deems that faster.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

SDL_Renderer* MakeRenderer(SDL_Window* window) {
  if (OnlySoftwareOpenGl(window)) return MakeSoftwareRenderer(window);
  if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC))
    return renderer;
  return MakeSoftwareRenderer(window);
}

}  // namespace kit::sdl
