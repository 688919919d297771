// Where SDL has no Wayland driver (Windows), no window is a Wayland window:
// frames always go the other ways (frame_output.h), and this stands in for
// wayland_output.cpp and wayland_viewport.cpp.
#include "kit/sdl/wayland_output.h"

namespace kit::sdl {

std::unique_ptr<WaylandOutput> WaylandOutput::Open(SDL_Window*, int, int) { return nullptr; }
WaylandOutput::BufferSet::~BufferSet() = default;
WaylandViewport::~WaylandViewport() = default;
WaylandOutput::~WaylandOutput() = default;
uint32_t* WaylandOutput::Memory() { return nullptr; }
void WaylandOutput::WindowResized(int, int) {}
bool WaylandOutput::Show(const uint32_t*) { return false; }
bool WaylandOutput::ConnectionLost() const { return false; }

}  // namespace kit::sdl
