// The web side of the SDL platform (for SDL's "emscripten" driver, in a
// browser's page): frames on the page's own canvas, Z and X by the keys'
// labels, and the game's end told to the page.
#pragma once

#include <memory>

#include "kit/sdl/window_system/window_system.h"

namespace kit::sdl {

std::unique_ptr<WindowSystem> MakeWebWindowSystem();

}  // namespace kit::sdl
