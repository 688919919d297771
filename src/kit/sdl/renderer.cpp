#include "kit/sdl/renderer.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstring>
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

bool IsSoftwareRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && std::strcmp(info.name, "software") == 0;
}

SDL_Texture* MakeFrameTexture(SDL_Renderer* renderer, SDL_Window* window, int width, int height) {
  const bool windowFormat = IsSoftwareRenderer(renderer) && SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, windowFormat ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                        SDL_TEXTUREACCESS_STREAMING, width, height);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  return texture;
}

void ShowFrame(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height) {
  int outputWidth = 0, outputHeight = 0;
  if (SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) != 0 || outputWidth != width ||
      outputHeight != height)
    SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
}

}  // namespace kit::sdl
