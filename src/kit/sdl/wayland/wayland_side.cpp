#include "kit/sdl/wayland/wayland_side.h"

#include "kit/sdl/plain/plain_side.h"
#include "kit/sdl/wayland/wayland_output.h"

namespace kit::sdl {
namespace {

// Plain but for its frames: SDL's Wayland driver reports a lost compositor
// itself (with a quit) and follows the layout, and a compositor manages
// every window. Where the buffers do not open, SDL's renderer.
class WaylandWindowSystem final : public PlainWindowSystem {
 public:
  std::unique_ptr<WindowOutput> OpenOutput(SDL_Window* window, int width, int height) override {
    return WaylandOutput::Open(window, width, height);
  }

  // The scale of the output the window is on: SDL's driver, asked for no
  // high-density window of its own (which would give its surface a buffer
  // scale, and a viewport of its own at a fractional one), keeps the window
  // and the desktop's mode in the output's units, and lists the output's
  // own pixels as a further mode (where the compositor has the viewporter,
  // through which alone the frames are shown at their density). SDL moves
  // the window to the display of the output it enters.
  int Density(SDL_Window* window) override {
    const int display = SDL_GetWindowDisplayIndex(window);
    SDL_DisplayMode desktop{};
    if (display < 0 || SDL_GetDesktopDisplayMode(display, &desktop) != 0) return 1;
    int widest = desktop.w;
    for (int i = 0, modes = SDL_GetNumDisplayModes(display); i < modes; ++i) {
      SDL_DisplayMode mode{};
      if (SDL_GetDisplayMode(display, i, &mode) == 0 && mode.w > widest) widest = mode.w;
    }
    return DensityOf(desktop.w, widest);
  }
};

}  // namespace

std::unique_ptr<WindowSystem> MakeWaylandWindowSystem() { return std::make_unique<WaylandWindowSystem>(); }

}  // namespace kit::sdl
