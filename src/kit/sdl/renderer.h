// How the SDL platform shows its frames: a streaming texture through the
// cheapest renderer that stays tear-free where the display has a vsync.
#pragma once

#include <SDL.h>

namespace kit::sdl {

// An accelerated renderer with the display's vsync where the GPU draws;
// SDL's software renderer onto the system's own window surface where only
// the processor would (an X server without direct rendering, such as Xvfb,
// where OpenGL means Mesa's llvmpipe: no vsync to gain, ten times the cost
// of a present and some 85 MiB more memory) or where nothing else can be
// made. Null, with SDL's error set, when not even that can.
SDL_Renderer* MakeRenderer(SDL_Window* window);

}  // namespace kit::sdl
