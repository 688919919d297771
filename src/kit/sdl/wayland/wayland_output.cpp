#include "kit/sdl/wayland/wayland_output.h"

#include <SDL_syswm.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "kit/sdl/window_system/window_system.h"

namespace kit::sdl {
namespace {

constexpr int kPixelBytes = sizeof(uint32_t);

bool WaylandHandles(SDL_Window* window, wl_display** display, wl_surface** surface) {
  SDL_SysWMinfo info;
  if (!ShownBy(window, SDL_SYSWM_WAYLAND, &info)) return false;
  *display = info.info.wl.display;
  *surface = info.info.wl.surface;
  return *display && *surface;
}

}  // namespace

void WaylandOutput::OnGlobal(void* self, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  auto* output = static_cast<WaylandOutput*>(self);
  if (std::strcmp(interface, wl_shm_interface.name) == 0 && !output->shm_)
    output->shm_ = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  else if (output->viewport_)
    output->viewport_->Offered(registry, name, interface);
}

// A buffer of an old size goes as soon as the compositor is done with it.
void WaylandOutput::OnRelease(void* data, wl_buffer*) {
  auto* buffer = static_cast<Buffer*>(data);
  buffer->held = false;
  if (buffer->retired) {
    wl_buffer_destroy(buffer->buffer);
    buffer->buffer = nullptr;
  }
}

std::unique_ptr<WaylandOutput> WaylandOutput::Open(SDL_Window* window, int width, int height) {
  wl_display* display = nullptr;
  wl_surface* surface = nullptr;
  if (!WaylandHandles(window, &display, &surface)) return nullptr;
  // The frame is the window's size times its density, in pixels.
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(window, &windowWidth, &windowHeight);
  if (windowWidth <= 0 || width % windowWidth != 0 || width / windowWidth * windowHeight != height) return nullptr;
  const bool dense = width != windowWidth;

  std::unique_ptr<WaylandOutput> output(new WaylandOutput);
  output->window_ = window;
  output->width_ = width;
  output->height_ = height;
  output->viewport_ = std::make_unique<WaylandViewport>();
  if (!output->Connect(display, surface)) return nullptr;
  output->set_ = output->MakeBuffers(width, height);
  if (!output->set_) return nullptr;
  if (output->viewport_->Open(output->shm_, surface, width, height))
    output->surface_ = output->viewport_->FrameSurface();
  else if (dense)
    return nullptr;   // SDL's surface has no pixels finer than its units
  else
    output->viewport_.reset();   // the frames scaled here, in SDL's surface
  if (!output->Flush()) return nullptr;
  // SDL loaded OpenGL for this window (its Wayland driver does for every
  // window that is not Vulkan's) and would draw nothing with it: let it go.
  // Its driver keeps only the wl_egl_window, which holds no buffer.
  SDL_GL_UnloadLibrary();
  if (output->viewport_) output->viewport_->Place(windowWidth, windowHeight);
  output->Commit(output->set_->buffers[0]);   // black: the window appears
  return output;
}

bool WaylandOutput::Connect(wl_display* display, wl_surface* surface) {
  display_ = display;
  surface_ = surface;
  queue_ = wl_display_create_queue(display);
  if (!queue_) return false;

  // The registry, and so wl_shm and everything made from it, sends its
  // events to our queue.
  auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  if (!wrapper) return false;
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue_);
  registry_ = wl_display_get_registry(wrapper);
  wl_proxy_wrapper_destroy(wrapper);
  static const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};
  wl_registry_add_listener(registry_, &kRegistryListener, this);
  return wl_display_roundtrip_queue(display, queue_) >= 0 && shm_;
}

// Black buffers of width x height pixels, or null.
std::unique_ptr<WaylandOutput::BufferSet> WaylandOutput::MakeBuffers(int width, int height) {
  // XRGB8888 is the kit's ARGB8888 with the alpha byte unread; every
  // compositor takes it.
  auto set = std::make_unique<BufferSet>();
  set->width = width;
  set->height = height;
  const int stride = width * kPixelBytes;
  const size_t bufferBytes = static_cast<size_t>(stride) * height;
  set->memoryBytes = bufferBytes * kBuffers;
  const int fd = SharedMemoryFile("kit-frames", set->memoryBytes);
  if (fd < 0) return nullptr;
  set->memory = mmap(nullptr, set->memoryBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (set->memory == MAP_FAILED) {
    set->memory = nullptr;
    close(fd);
    return nullptr;
  }
  wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, static_cast<int32_t>(set->memoryBytes));
  close(fd);   // the pool has its own
  static const wl_buffer_listener kBufferListener = {OnRelease};
  for (int i = 0; i < kBuffers; ++i) {
    Buffer& buffer = set->buffers[i];
    buffer.pixels = reinterpret_cast<uint32_t*>(static_cast<char*>(set->memory) + bufferBytes * i);
    buffer.buffer = wl_shm_pool_create_buffer(pool, static_cast<int32_t>(bufferBytes * i), width, height, stride,
                                              WL_SHM_FORMAT_XRGB8888);
    wl_buffer_add_listener(buffer.buffer, &kBufferListener, &buffer);
  }
  wl_shm_pool_destroy(pool);   // the buffers keep its memory
  return set;
}

WaylandOutput::BufferSet::~BufferSet() {
  for (Buffer& buffer : buffers)
    if (buffer.buffer) wl_buffer_destroy(buffer.buffer);
  if (memory) munmap(memory, memoryBytes);
}

bool WaylandOutput::BufferSet::AllDestroyed() const {
  for (const Buffer& buffer : buffers)
    if (buffer.buffer) return false;
  return true;
}

WaylandOutput::~WaylandOutput() {
  set_.reset();
  retired_.clear();
  viewport_.reset();
  if (shm_) wl_shm_destroy(shm_);
  if (registry_) wl_registry_destroy(registry_);
  if (display_) wl_display_flush(display_);
  if (queue_) wl_event_queue_destroy(queue_);
}

void WaylandOutput::WindowResized(int width, int height) {
  if (viewport_) {
    // The viewport's sizes are the surface's, not its buffer's pixels.
    SDL_GetWindowSize(window_, &width, &height);
    if (!ConnectionLost() && Flush()) {
      viewport_->Place(width, height);
      Flush();
    }
    return;
  }
  newWidth_ = width;
  newHeight_ = height;
  resized_ = true;
}

// Buffers at the window's new size; the old ones go as the compositor gives
// them back. False while the caller may still read the old ones (it is
// answered null once first), or when no new ones can be made (the old ones
// stay, and the frames stay at their size).
bool WaylandOutput::TakeNewSize() {
  if (handedOut_) return false;
  resized_ = false;
  if (newWidth_ <= 0 || newHeight_ <= 0 || (newWidth_ == set_->width && newHeight_ == set_->height)) return true;
  auto set = MakeBuffers(newWidth_, newHeight_);
  if (!set) {
    std::fprintf(stderr, "kit: no buffers for a %d x %d window; the frames stay at their own size\n", newWidth_,
                 newHeight_);
    return true;
  }
  Retire(std::move(set_));
  set_ = std::move(set);
  return true;
}

void WaylandOutput::Retire(std::unique_ptr<BufferSet> set) {
  for (Buffer& buffer : set->buffers) {
    buffer.retired = true;
    if (!buffer.held && buffer.buffer) {
      wl_buffer_destroy(buffer.buffer);
      buffer.buffer = nullptr;
    }
  }
  if (!set->AllDestroyed()) retired_.push_back(std::move(set));
}

void WaylandOutput::DropReleased() {
  std::erase_if(retired_, [](const std::unique_ptr<BufferSet>& set) { return set->AllDestroyed(); });
}

// Whatever the compositor has said to our queue so far, without waiting.
void WaylandOutput::TakeEvents() {
  while (wl_display_prepare_read_queue(display_, queue_) != 0)
    if (wl_display_dispatch_queue_pending(display_, queue_) < 0) return;
  pollfd readable{wl_display_get_fd(display_), POLLIN, 0};
  if (poll(&readable, 1, 0) > 0)
    wl_display_read_events(display_);   // other queues' events wait in theirs for SDL
  else
    wl_display_cancel_read(display_);
  wl_display_dispatch_queue_pending(display_, queue_);
  DropReleased();
}

// False while the compositor does not take what is sent (or is gone):
// nothing more is sent then, as requests that do not fit are fatal.
bool WaylandOutput::Flush() { return wl_display_flush(display_) >= 0; }

void WaylandOutput::Commit(Buffer& buffer) {
  wl_surface_attach(surface_, buffer.buffer, 0, 0);
  // The whole surface, whatever size a viewport gives it.
  wl_surface_damage(surface_, 0, 0, INT32_MAX, INT32_MAX);
  wl_surface_commit(surface_);
  if (viewport_) viewport_->FrameCommitted();
  buffer.held = true;
  Flush();
}

WaylandOutput::Buffer* WaylandOutput::FreeBuffer() {
  for (Buffer& buffer : set_->buffers)
    if (!buffer.held) return &buffer;
  return nullptr;
}

uint32_t* WaylandOutput::Memory() {
  if (resized_ && !TakeNewSize()) {
    handedOut_ = nullptr;   // first the caller moves out
    drawing_ = nullptr;
    return nullptr;
  }
  if (!ConnectionLost()) TakeEvents();
  drawing_ = FrameSized() ? FreeBuffer() : nullptr;
  handedOut_ = drawing_ ? drawing_->pixels : nullptr;
  return handedOut_;
}

bool WaylandOutput::Show(const uint32_t* pixels) {
  Buffer* buffer = drawing_ && pixels == drawing_->pixels ? drawing_ : nullptr;
  drawing_ = nullptr;
  if (resized_ && !buffer) TakeNewSize();
  if (!ConnectionLost() && Flush()) {
    if (!buffer) {
      TakeEvents();
      buffer = FreeBuffer();
      if (buffer) Fill(*buffer, pixels);
    }
    if (buffer) {
      Commit(*buffer);
      return !resized_;   // at the old size, the window still wants a frame
    }
  }
  ++framesLeftOut_;
  return false;
}

// A frame drawn elsewhere, into a free buffer: copied, or scaled with the
// bars black (drawn once per buffer: nothing else is drawn there).
void WaylandOutput::Fill(Buffer& buffer, const uint32_t* pixels) {
  if (FrameSized()) {
    std::memcpy(buffer.pixels, pixels, static_cast<size_t>(width_) * height_ * kPixelBytes);
    return;
  }
  const PixelArea area{buffer.pixels, set_->width, set_->height, set_->width};
  if (buffer.barsDrawn) {
    scaler_.DrawFrameOnly(pixels, width_, height_, area);
  } else {
    scaler_.Draw(pixels, width_, height_, area);
    buffer.barsDrawn = true;
  }
}

bool WaylandOutput::ConnectionLost() const { return wl_display_get_error(display_) != 0; }

}  // namespace kit::sdl
