// Frames shown on a Wayland window from buffers of shared memory, handed to
// the compositor as they are, the way the window surface (XShm) serves on
// X11. A Wayland compositor shows whole buffers only, so nothing tears, and
// no vsync is asked for: the flip's own timer paces. In a window of another
// size (full screen, or resized by hand) the compositor scales the frame
// where it offers the viewporter (wayland_viewport.h), and the buffers keep
// the frame's size; where it does not, they take the window's size and each
// frame is scaled into one (kit/present/scale.h), black bars around it.
//
// SDL 2.26's Wayland driver has no such way of its own: its window surface
// and its software renderer both go through OpenGL (EGL), which it loads
// for every window it makes but a Vulkan one (and Vulkan's loader maps the
// same LLVM as it lists its drivers): no hint or flag avoids it. The buffers here are attached to SDL's own
// wl_surface, with an event queue of their own so that SDL's dispatching
// and ours never take each other's events.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/present/scale.h"
#include "kit/sdl/wayland/wayland_viewport.h"
#include "kit/sdl/window_system/window_system.h"

struct wl_buffer;
struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct wl_shm;
struct wl_surface;

namespace kit::sdl {

class WaylandOutput final : public WindowOutput {
 public:
  // For width x height frames in a Wayland window of that size in units,
  // or of a whole multiple of it (frames of a density above 1, shown
  // through the viewporter at the window's units, so that an output of that
  // scale shows them pixel for pixel); null for any other window, when the
  // compositor offers no shared memory, or for dense frames where it lacks
  // the viewporter. The
  // window is shown at once, black, as a Wayland window appears only once it
  // has a picture.
  static std::unique_ptr<WaylandOutput> Open(SDL_Window* window, int width, int height);

  WaylandOutput(const WaylandOutput&) = delete;
  WaylandOutput& operator=(const WaylandOutput&) = delete;
  ~WaylandOutput() override;

  // A buffer the compositor has given back, for the next frame to be drawn
  // in, or null while it holds them all, or while the window is not the
  // frame's size. It stays readable after the next Show, while the
  // compositor has it. After a resize, one ask answers null while the
  // buffers are still the old ones, so that the caller moves out first.
  uint32_t* Memory() override;

  // The window is now width x height pixels: the buffers follow at the
  // next ask, or at the next Show when no memory is out.
  void WindowResized(int width, int height) override;

  // Hands a frame to the compositor: the buffer it was drawn in, or a copy
  // in a free one. Never waits: while the compositor holds every buffer (a
  // hidden window may never give one back) or does not read what was sent,
  // the frame is left out. True when the frame was sent at the window's
  // size (one still in a buffer of the old size is sent, yet answers false:
  // the window wants another).
  bool Show(const uint32_t* pixels) override;

  // True once the connection to the compositor has failed (it ended, or the
  // protocol broke).
  bool ConnectionLost() const override;

  // True where the compositor scales the frame (its viewporter).
  bool CompositorScales() const { return viewport_ != nullptr; }

  // Frames left out so far (for the benchmark).
  int64_t FramesLeftOut() const override { return framesLeftOut_; }

  const char* MechanismName() const override { return CompositorScales() ? "wayland viewport" : "wayland shm"; }

 private:
  struct Buffer {
    wl_buffer* buffer = nullptr;
    uint32_t* pixels = nullptr;
    bool held = false;           // by the compositor, until it releases it
    bool retired = false;        // of an old size: destroyed once released
    bool barsDrawn = false;      // around the scaled frame, in this buffer
  };
  static constexpr int kBuffers = 3;

  // Buffers of one size, in one piece of shared memory, unmapped once the
  // last of them is destroyed.
  struct BufferSet {
    int width = 0;
    int height = 0;
    void* memory = nullptr;      // all the buffers, end to end
    size_t memoryBytes = 0;
    Buffer buffers[kBuffers];
    ~BufferSet();
    bool AllDestroyed() const;
  };

  WaylandOutput() = default;
  bool Connect(wl_display* display, wl_surface* surface);
  std::unique_ptr<BufferSet> MakeBuffers(int width, int height);
  bool TakeNewSize();
  void Retire(std::unique_ptr<BufferSet> set);
  void DropReleased();
  bool FrameSized() const { return set_->width == width_ && set_->height == height_; }
  Buffer* FreeBuffer();
  void Fill(Buffer& buffer, const uint32_t* pixels);
  void TakeEvents();
  bool Flush();
  void Commit(Buffer& buffer);

  static void OnGlobal(void* self, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
  static void OnGlobalRemove(void*, wl_registry*, uint32_t) {}
  static void OnRelease(void* buffer, wl_buffer*);

  SDL_Window* window_ = nullptr;
  wl_display* display_ = nullptr;
  wl_surface* surface_ = nullptr;   // the frames': SDL's, or the viewport's subsurface
  wl_event_queue* queue_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_shm* shm_ = nullptr;
  int width_ = 0;                   // the frames'
  int height_ = 0;
  std::unique_ptr<BufferSet> set_;  // at the window's size
  std::vector<std::unique_ptr<BufferSet>> retired_;   // some still held
  int newWidth_ = 0;                // the window's size, once it changed
  int newHeight_ = 0;
  bool resized_ = false;
  uint32_t* handedOut_ = nullptr;   // what Memory() last answered
  Buffer* drawing_ = nullptr;       // handed out by Memory(), until shown
  kit::FrameScaler scaler_;
  std::unique_ptr<WaylandViewport> viewport_;   // where the compositor scales
  int64_t framesLeftOut_ = 0;
};

}  // namespace kit::sdl
