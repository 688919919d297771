// The Wayland side of the SDL platform (for SDL's "wayland" driver): frames
// shown from buffers of shared memory (wayland_output.h), where SDL's own
// ways would all go through OpenGL.
#pragma once

#include <memory>

#include "kit/sdl/window_system/window_system.h"

namespace kit::sdl {

std::unique_ptr<WindowSystem> MakeWaylandWindowSystem();

}  // namespace kit::sdl
