// Preloaded into the game by the window tests, to stand for displays that
// their servers are not, and to watch the game's pace. Set in its
// environment:
//   SHIM_REFRESH_RATE=N      SDL reports every display at N Hz (Xvfb
//                            reports none, weston 60)
//   SHIM_REFRESH_RATE_FILE=FILE  the same with the N that FILE holds at
//                            each question, for a rate that changes while
//                            the game runs (the window moved to another
//                            screen, the mode changed); each answer is
//                            logged ("rate-told N")
//   SHIM_DIRECT_RENDERING=1  the X server says it has DRI3, as one with a
//                            graphics card does, so the game takes SDL's
//                            accelerated renderer; Mesa, which asks the
//                            server itself, still draws with llvmpipe
//   SHIM_LOG=FILE            a line for each absolute sleep on the
//                            monotonic clock ("sleep DEADLINE", the pacer's),
//                            for each frame the game sends through SDL
//                            ("frame renderer", "frame surface"), for the
//                            renderer made ("renderer NAME") and for the
//                            rate SDL itself reports ("sdl-rate N"), written
//                            as they happen
#define _GNU_SOURCE
#include <SDL.h>
#include <X11/Xlib.h>
#include <time.h>

#define SHIM_NAME "display shim"
#include "shim.h"

static void Report(SDL_DisplayMode* mode) {
  static int logged = 0;
  if (mode && !logged) {
    char line[64];
    snprintf(line, sizeof line, "sdl-rate %d\n", mode->refresh_rate);
    Log(line);
    logged = 1;
  }
  const char* rate = getenv("SHIM_REFRESH_RATE");
  if (mode && rate && *rate) mode->refresh_rate = atoi(rate);
  const char* file = getenv("SHIM_REFRESH_RATE_FILE");
  if (mode && file && *file) {
    FILE* in = fopen(file, "re");
    int read = 0;
    if (in && fscanf(in, "%d", &read) == 1) mode->refresh_rate = read;
    if (in) fclose(in);
    char line[64];
    snprintf(line, sizeof line, "rate-told %d\n", mode->refresh_rate);
    Log(line);
  }
}

int SDL_GetCurrentDisplayMode(int display, SDL_DisplayMode* mode) {
  int (*real)(int, SDL_DisplayMode*) = (int (*)(int, SDL_DisplayMode*))Real("SDL_GetCurrentDisplayMode");
  const int result = real(display, mode);
  if (result == 0) Report(mode);
  return result;
}

int SDL_GetDesktopDisplayMode(int display, SDL_DisplayMode* mode) {
  int (*real)(int, SDL_DisplayMode*) = (int (*)(int, SDL_DisplayMode*))Real("SDL_GetDesktopDisplayMode");
  const int result = real(display, mode);
  if (result == 0) Report(mode);
  return result;
}

int SDL_GetWindowDisplayMode(SDL_Window* window, SDL_DisplayMode* mode) {
  int (*real)(SDL_Window*, SDL_DisplayMode*) =
      (int (*)(SDL_Window*, SDL_DisplayMode*))Real("SDL_GetWindowDisplayMode");
  const int result = real(window, mode);
  if (result == 0) Report(mode);
  return result;
}

Bool XQueryExtension(Display* display, _Xconst char* name, int* opcode, int* event, int* error) {
  Bool (*real)(Display*, _Xconst char*, int*, int*, int*) =
      (Bool (*)(Display*, _Xconst char*, int*, int*, int*))Real("XQueryExtension");
  const char* direct = getenv("SHIM_DIRECT_RENDERING");
  if (direct && strcmp(direct, "1") == 0 && strcmp(name, "DRI3") == 0) {
    *opcode = 255;   // never used: only asked whether it is there
    *event = *error = 0;
    return True;
  }
  return real(display, name, opcode, event, error);
}

int clock_nanosleep(clockid_t clock, int flags, const struct timespec* until, struct timespec* left) {
  int (*real)(clockid_t, int, const struct timespec*, struct timespec*) =
      (int (*)(clockid_t, int, const struct timespec*, struct timespec*))Real("clock_nanosleep");
  if (clock == CLOCK_MONOTONIC && (flags & TIMER_ABSTIME) && until) {
    char line[64];
    snprintf(line, sizeof line, "sleep %lld\n", (long long)until->tv_sec * 1000000000LL + until->tv_nsec);
    Log(line);
  }
  return real(clock, flags, until, left);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  void (*real)(SDL_Renderer*) = (void (*)(SDL_Renderer*))Real("SDL_RenderPresent");
  Log("frame renderer\n");
  real(renderer);
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
  int (*real)(SDL_Window*) = (int (*)(SDL_Window*))Real("SDL_UpdateWindowSurface");
  Log("frame surface\n");
  return real(window);
}

SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
  SDL_Renderer* (*real)(SDL_Window*, int, Uint32) = (SDL_Renderer * (*)(SDL_Window*, int, Uint32)) Real("SDL_CreateRenderer");
  SDL_Renderer* renderer = real(window, index, flags);
  SDL_RendererInfo info;
  if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
    char line[96];
    snprintf(line, sizeof line, "renderer %s%s\n", info.name, info.flags & SDL_RENDERER_PRESENTVSYNC ? " vsync" : "");
    Log(line);
  }
  return renderer;
}
