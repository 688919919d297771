#include "kit/sdl/wayland/wayland_viewport.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstring>

#include "kit/present/scale.h"
#include "viewporter-client-protocol.h"

namespace kit::sdl {

int SharedMemoryFile(const char* name, size_t bytes) {
  const int fd = memfd_create(name, MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return -1;
  if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
    close(fd);
    return -1;
  }
  fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_SEAL);
  return fd;
}

namespace {
constexpr size_t kPixelBytes = sizeof(uint32_t);
}  // namespace

void WaylandViewport::Offered(wl_registry* registry, uint32_t name, const char* interface) {
  if (std::strcmp(interface, wl_compositor_interface.name) == 0 && !compositor_)
    compositor_ = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
  else if (std::strcmp(interface, wl_subcompositor_interface.name) == 0 && !subcompositor_)
    subcompositor_ = static_cast<wl_subcompositor*>(wl_registry_bind(registry, name, &wl_subcompositor_interface, 1));
  else if (std::strcmp(interface, wp_viewporter_interface.name) == 0 && !viewporter_)
    viewporter_ = static_cast<wp_viewporter*>(wl_registry_bind(registry, name, &wp_viewporter_interface, 1));
}

bool WaylandViewport::Open(wl_shm* shm, wl_surface* window, int frameWidth, int frameHeight) {
  if (!compositor_ || !subcompositor_ || !viewporter_) return false;
  frameWidth_ = frameWidth;
  frameHeight_ = frameHeight;

  // The bars: one black pixel.
  const int fd = SharedMemoryFile("kit-bars", kPixelBytes);
  if (fd < 0) return false;
  blackMemory_ = mmap(nullptr, kPixelBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (blackMemory_ == MAP_FAILED) {
    blackMemory_ = nullptr;
    close(fd);
    return false;
  }
  *static_cast<uint32_t*>(blackMemory_) = 0xFF000000u;
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(kPixelBytes));
  close(fd);
  black_ = wl_shm_pool_create_buffer(pool, 0, 1, 1, static_cast<int32_t>(kPixelBytes), WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);

  // SDL gives its own surface a viewport only for a display mode it
  // emulates or a fractional scale on a high-DPI window, neither of which
  // the kit asks for: this one is the only one.
  window_ = window;
  windowViewport_ = wp_viewporter_get_viewport(viewporter_, window);

  frame_ = wl_compositor_create_surface(compositor_);
  frameViewport_ = wp_viewporter_get_viewport(viewporter_, frame_);
  wl_region* none = wl_compositor_create_region(compositor_);
  wl_surface_set_input_region(frame_, none);
  wl_region_destroy(none);
  subsurface_ = wl_subcompositor_get_subsurface(subcompositor_, frame_, window);   // synchronised
  return true;
}

void WaylandViewport::Place(int width, int height) {
  const Placement p = FitInto(frameWidth_, frameHeight_, width, height);
  if (!frame_ || p.width <= 0 || p.height <= 0) return;
  // First what is pending on the window (libdecor's decorations shown or
  // hidden, in subsurfaces that wait for its commit): a compositor places a
  // window by the box of its surface and subsurfaces as they were before the
  // commit that resizes it, as weston centres a full-screen one.
  wl_surface_commit(window_);
  wp_viewport_set_destination(frameViewport_, p.width, p.height);
  wl_region* whole = wl_compositor_create_region(compositor_);
  wl_region_add(whole, 0, 0, p.width, p.height);
  wl_surface_set_opaque_region(frame_, whole);
  wl_region_destroy(whole);
  wl_surface_commit(frame_);
  wl_subsurface_set_position(subsurface_, p.x, p.y);
  wp_viewport_set_destination(windowViewport_, width, height);
  // The pixel again with every size: a compositor may place a window anew
  // (full screen, centred on its output) only on a commit that brings a
  // buffer, as weston does.
  wl_surface_attach(window_, black_, 0, 0);
  wl_surface_damage(window_, 0, 0, width, height);
  wl_surface_commit(window_);
}

void WaylandViewport::FrameCommitted() { wl_surface_commit(window_); }

WaylandViewport::~WaylandViewport() {
  if (subsurface_) wl_subsurface_destroy(subsurface_);
  if (frameViewport_) wp_viewport_destroy(frameViewport_);
  if (frame_) wl_surface_destroy(frame_);
  if (windowViewport_) wp_viewport_destroy(windowViewport_);
  if (black_) wl_buffer_destroy(black_);
  if (blackMemory_) munmap(blackMemory_, kPixelBytes);
  if (viewporter_) wp_viewporter_destroy(viewporter_);
  if (subcompositor_) wl_subcompositor_destroy(subcompositor_);
  if (compositor_) wl_compositor_destroy(compositor_);
}

}  // namespace kit::sdl
