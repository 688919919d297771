/*
 * Picks the window system's side by SDL's driver name, and judges from environment variables
 * alone, opening no connection, whether Wayland is worth a try and what to report when no driver
 * started.
 */
#include "kit/sdl/drivers/drivers.h"

#include <cstdlib>

#include "kit/sdl/plain/plain_side.h"
#include "kit/sdl/wayland/wayland_side.h"
#include "kit/sdl/x11/x11_side.h"

namespace kit::sdl {

std::unique_ptr<WindowSystem> WindowSystemFor(const char* driver) {
  // A string_view must not be built from a null pointer, so null is replaced before the
  // comparisons.
  const std::string_view name = driver ? driver : "";
  if (name == "x11") return MakeX11WindowSystem();
  if (name == "wayland") return MakeWaylandWindowSystem();
  return std::make_unique<PlainWindowSystem>();
}

void PrepareVideo() {}

// libwayland complains on stderr when it has nowhere to look.
bool DriverMayBeTried(std::string_view driver) {
  return driver != "wayland" || std::getenv("WAYLAND_DISPLAY") || std::getenv("XDG_RUNTIME_DIR");
}

std::string NoDisplayReason(const char* sdlError) {
  const char* display = std::getenv("DISPLAY");
  return std::string("no display could be opened (") +
         (display && *display ? "DISPLAY is " + std::string(display) : std::string("DISPLAY is not set")) +
         "; SDL: " + sdlError + ")";
}

}  // namespace kit::sdl
