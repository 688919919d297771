// How the SDL platform shows its frames in a browser's page: not through
// SDL's window surface (its canvas takes the bytes as red, green, blue, and
// SDL empties it when the window goes), but on the page's own canvas
// (Module.page.screen), in one copy from the frame into the canvas'
// picture that turns ARGB into the canvas' RGBA on the way: the copy SDL
// would make anyway, so the conversion costs nothing more. The canvas keeps
// the frame's size; the page scales it (CSS), with black bars in full screen.
#include <emscripten.h>

#include <cstring>

#include "kit/sdl/frame_output.h"

namespace kit::sdl {
namespace {

EM_JS(int, open_screen, (int width, int height), {
  const canvas = Module.page && Module.page.screen;
  if (!canvas) return 0;
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext("2d", {alpha: false});
  const image = context.createImageData(width, height);
  Module.webScreen = {context, image, pixels: new Uint32Array(image.data.buffer)};
  return 1;
});

// The frame's 0xAARRGGBB words to the canvas' bytes R, G, B, A (on a
// little-endian word: 0xAABBGGRR), opaque.
EM_JS(void, show_on_screen, (const uint32_t* frame, int count), {
  const screen = Module.webScreen;
  const from = HEAPU32.subarray(frame >> 2, (frame >> 2) + count), to = screen.pixels;
  for (let i = 0; i < count; i++) {
    const v = from[i];
    to[i] = 0xff000000 | (v & 0xff00) | ((v >>> 16) & 0xff) | ((v & 0xff) << 16);
  }
  screen.context.putImageData(screen.image, 0, 0);
});

EM_JS(void, close_screen, (void), { Module.webScreen = null; });

}  // namespace

bool FrameOutput::Open(SDL_Window* window, int width, int height) {
  Close();
  if (!open_screen(width, height)) {
    SDL_SetError("the page has no canvas for the game");
    return false;
  }
  window_ = window;
  width_ = width;
  height_ = height;
  memory_ = new uint32_t[static_cast<size_t>(width) * height]();
  return true;
}

void FrameOutput::Close() {
  if (!window_) return;
  close_screen();
  delete[] memory_;
  memory_ = nullptr;
  window_ = nullptr;
}

// The same memory every time, drawn in directly; Show copies it out.
uint32_t* FrameOutput::Memory() { return memory_; }

bool FrameOutput::Show(const uint32_t* pixels) {
  if (!window_) return false;
  show_on_screen(pixels, width_ * height_);
  return true;
}

void FrameOutput::WindowResized() {}   // the canvas keeps the frame's size

const char* FrameOutput::MechanismName() const { return window_ ? "page canvas" : "none"; }

}  // namespace kit::sdl
