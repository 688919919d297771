#include "kit/sdl/drivers/drivers.h"

#include <SDL.h>

#include "kit/sdl/windows/windows_side.h"

namespace kit::sdl {

// SDL's one driver there is "windows".
std::unique_ptr<WindowSystem> WindowSystemFor(const char*) { return std::make_unique<WindowsWindowSystem>(); }

void PrepareVideo() {
  // The window's icon is the program's own (its first icon resource).
  SDL_SetHint(SDL_HINT_WINDOWS_INTRESOURCE_ICON, "1");
  SDL_SetHint(SDL_HINT_WINDOWS_INTRESOURCE_ICON_SMALL, "1");
  // The window is 800 x 600 in the display's own units, so as large as
  // before at any scaling, and its frame is drawn to the physical pixels
  // (the kit scales it, 4:3 kept), sharp, also after the window moves to a
  // display of another scale (the manifest says as much to Windows).
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_SCALING, "1");
}

bool DriverMayBeTried(std::string_view) { return true; }

std::string NoDisplayReason(const char* sdlError) {
  return std::string("the window system could not be started (SDL: ") + sdlError + ")";
}

}  // namespace kit::sdl
