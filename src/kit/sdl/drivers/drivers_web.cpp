#include "kit/sdl/drivers/drivers.h"

#include "kit/sdl/web/web_side.h"

namespace kit::sdl {

// SDL's one driver in a browser's page is "emscripten".
std::unique_ptr<WindowSystem> WindowSystemFor(const char*) { return MakeWebWindowSystem(); }

// SDL's defaults serve the page: its keys are heard on the window, as the
// page's script expects, and the frames go to the page's own canvas.
void PrepareVideo() {}

bool DriverMayBeTried(std::string_view) { return true; }

std::string NoDisplayReason(const char* sdlError) {
  return std::string("the page's canvas could not be used (SDL: ") + sdlError + ")";
}

}  // namespace kit::sdl
