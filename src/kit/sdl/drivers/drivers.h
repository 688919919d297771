// The window systems' sides by SDL's video driver, which the build chooses
// among for its system: X11, Wayland and the plain side on Linux
// (drivers_linux.cpp), the Windows side on Windows (drivers_windows.cpp),
// the web side in a browser's page (drivers_web.cpp). Each file also says
// what its system asks of SDL before SDL's video starts.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "kit/sdl/window_system/window_system.h"

namespace kit::sdl {

// The side for SDL's current video driver (SDL_GetCurrentVideoDriver, null
// before SDL's video starts); the plain side for a driver with none of its own.
std::unique_ptr<WindowSystem> WindowSystemFor(const char* driver);

// Before SDL's video starts: the hints its system needs (none on Linux).
void PrepareVideo();

// Before SDL starts: false for a driver whose system is plainly not there,
// so that SDL does not try it (and complain on stderr).
bool DriverMayBeTried(std::string_view driver);

// Why no driver started, for the start-up failure's line, with SDL's error.
std::string NoDisplayReason(const char* sdlError);

}  // namespace kit::sdl
