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
};

}  // namespace

std::unique_ptr<WindowSystem> MakeWaylandWindowSystem() { return std::make_unique<WaylandWindowSystem>(); }

}  // namespace kit::sdl
