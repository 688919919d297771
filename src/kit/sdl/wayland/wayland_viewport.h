// The compositor scaling the frame, where it offers the viewporter: the
// frame always goes to it at its own size, and it shows it at the largest
// size of its shape that fits the window, centred, with black bars around.
//
// Two surfaces, as the protocol makes it simplest:
// - SDL's own surface, the window, holds one black pixel that its viewport
//   stretches over the whole window: the bars. It keeps the window's size
//   (the toplevel's size is its surface's), its input and libdecor's
//   decorations, which hang from it;
// - the frame on a subsurface above it, whose viewport scales the frame's
//   buffer to its place, moved there by the subsurface's position. Its input
//   region is empty, so the pointer stays SDL's.
// A single surface cannot do it: a viewport scales the whole buffer to the
// whole surface, so the bars would have to be drawn into the buffer, at a
// size that the window's shape, not the frame's, decides.
//
// The frame's subsurface is synchronised with the window: each frame's
// commit is followed by the window's, which brings it in and, with it,
// what libdecor drew in its own subsurfaces meanwhile (it asks for the
// window's next frame, and so for that commit, whenever it redraws). So a
// new size changes both surfaces at once too: no picture shows the frame at
// one size and the bars at another.
#pragma once

#include <cstddef>
#include <cstdint>

struct wl_buffer;
struct wl_compositor;
struct wl_registry;
struct wl_shm;
struct wl_subcompositor;
struct wl_subsurface;
struct wl_surface;
struct wp_viewport;
struct wp_viewporter;

namespace kit::sdl {

// Memory the compositor can map: an anonymous file named `name`, sealed
// against shrinking, or -1.
int SharedMemoryFile(const char* name, size_t bytes);

class WaylandViewport {
 public:
  WaylandViewport() = default;
  WaylandViewport(const WaylandViewport&) = delete;
  WaylandViewport& operator=(const WaylandViewport&) = delete;
  ~WaylandViewport();

  // A global the compositor offers, seen in the registry: bound when it is
  // one of the three needed.
  void Offered(wl_registry* registry, uint32_t name, const char* interface);

  // Makes the frame's subsurface over `window` (SDL's surface) and the
  // black pixel under it. False when the compositor lacks the viewporter
  // (or what goes with it), or the memory cannot be had: the caller scales.
  bool Open(wl_shm* shm, wl_surface* window, int frameWidth, int frameHeight);

  // The surface the frames are committed to.
  wl_surface* FrameSurface() const { return frame_; }

  // After each commit of the frame's surface: the window's, which shows it.
  void FrameCommitted();

  // Shows the frame fitted into a window of width x height (in the
  // surface's coordinates), the bars black around it; commits the window.
  void Place(int width, int height);

 private:
  wl_compositor* compositor_ = nullptr;
  wl_subcompositor* subcompositor_ = nullptr;
  wp_viewporter* viewporter_ = nullptr;
  wl_surface* window_ = nullptr;         // SDL's
  wl_surface* frame_ = nullptr;
  wl_subsurface* subsurface_ = nullptr;
  wp_viewport* windowViewport_ = nullptr;
  wp_viewport* frameViewport_ = nullptr;
  wl_buffer* black_ = nullptr;           // one pixel
  void* blackMemory_ = nullptr;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
};

}  // namespace kit::sdl
