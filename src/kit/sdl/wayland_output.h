// Frames shown on a Wayland window from buffers of shared memory, handed to
// the compositor as they are, the way the window surface (XShm) serves on
// X11. A Wayland compositor shows whole buffers only, so nothing tears, and
// no vsync is asked for: the flip's own timer paces.
//
// SDL 2.26's Wayland driver has no such way of its own: its window surface
// and its software renderer both go through OpenGL (EGL), which it loads
// for every window it makes. The buffers here are attached to SDL's own
// wl_surface, with an event queue of their own so that SDL's dispatching
// and ours never take each other's events.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

struct wl_buffer;
struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct wl_shm;
struct wl_surface;

namespace kit::sdl {

class WaylandOutput {
 public:
  // For width x height frames in a Wayland window of that size; null for
  // any other window, or when the compositor offers no shared memory. The
  // window is shown at once, black, as a Wayland window appears only once it
  // has a picture.
  static std::unique_ptr<WaylandOutput> Open(SDL_Window* window, int width, int height);

  WaylandOutput(const WaylandOutput&) = delete;
  WaylandOutput& operator=(const WaylandOutput&) = delete;
  ~WaylandOutput();

  // A buffer the compositor has given back, for the next frame to be drawn
  // in, or null while it holds them all. It stays readable after the next
  // Show, while the compositor has it.
  uint32_t* Memory();

  // Hands a frame to the compositor: the buffer it was drawn in, or a copy
  // in a free one. Never waits: while the compositor holds every buffer (a
  // hidden window may never give one back) or does not read what was sent,
  // the frame is left out. True when the frame was sent.
  bool Show(const uint32_t* pixels);

  // True once the connection to the compositor has failed (it ended, or the
  // protocol broke).
  bool ConnectionLost() const;

  // Frames left out so far (for the benchmark).
  int64_t framesLeftOut() const { return framesLeftOut_; }

 private:
  struct Buffer {
    wl_buffer* buffer = nullptr;
    uint32_t* pixels = nullptr;
    bool held = false;           // by the compositor, until it releases it
  };
  static constexpr int kBuffers = 3;

  WaylandOutput() = default;
  bool Make(wl_display* display, wl_surface* surface, int width, int height);
  Buffer* FreeBuffer();
  void TakeEvents();
  bool Flush();
  void Commit(Buffer& buffer);

  static void OnGlobal(void* self, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
  static void OnGlobalRemove(void*, wl_registry*, uint32_t) {}
  static void OnRelease(void* buffer, wl_buffer*);

  wl_display* display_ = nullptr;
  wl_surface* surface_ = nullptr;   // SDL's
  wl_event_queue* queue_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_shm* shm_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  void* memory_ = nullptr;          // all the buffers, end to end
  size_t memoryBytes_ = 0;
  Buffer buffers_[kBuffers];
  Buffer* drawing_ = nullptr;       // handed out by Memory()
  int64_t framesLeftOut_ = 0;
};

}  // namespace kit::sdl
