// The X11 side of the SDL platform (for SDL's "x11" driver): Xlib's last word
// on a window destroyed from outside and on a lost display, the key layout's
// switches, the window manager asked after, and the window's surface (XShm)
// where OpenGL would be drawn by the processor.
#pragma once

#include <memory>

#include "kit/sdl/window_system/window_system.h"

namespace kit::sdl {

std::unique_ptr<WindowSystem> MakeX11WindowSystem();

}  // namespace kit::sdl
