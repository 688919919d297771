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

bool IsSoftwareRenderer(SDL_Renderer* renderer);

// A streaming texture for width x height opaque ARGB8888 frames, shown as
// they are rather than blended. SDL's software renderer copies a texture in
// the window's own format row by row and converts any other pixel by pixel:
// where the window's pixels are XRGB8888 (the same bytes, the alpha byte
// unread) the texture takes that format. Null, with SDL's error set, when
// none can be made.
SDL_Texture* MakeFrameTexture(SDL_Renderer* renderer, SDL_Window* window, int width, int height);

// Shows the frame in the texture and presents it. A frame that fills the
// renderer's whole output leaves nothing to clear; in full screen it is
// scaled, and the bars around it are cleared.
void ShowFrame(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height);

}  // namespace kit::sdl
