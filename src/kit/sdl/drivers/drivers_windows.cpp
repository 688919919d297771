#include "kit/sdl/drivers/drivers.h"

#include "kit/sdl/windows/windows_side.h"

namespace kit::sdl {

// SDL's one driver there is "windows".
std::unique_ptr<WindowSystem> WindowSystemFor(const char*) { return std::make_unique<WindowsWindowSystem>(); }

bool DriverMayBeTried(std::string_view) { return true; }

std::string NoDisplayReason(const char* sdlError) {
  return std::string("the window system could not be started (SDL: ") + sdlError + ")";
}

}  // namespace kit::sdl
