// quintarel-accelerated: the game showing its frames through SDL's
// accelerated renderer (OpenGL) even where only the processor draws it, for
// the benchmark to measure beside the window's own surface: this answer is
// linked in place of the SDL platform's own.
#include "kit/sdl/frame_output.h"

namespace kit::sdl {

bool OnlySoftwareOpenGl(SDL_Window*) { return false; }

}  // namespace kit::sdl
