#include "kit/sdl/frame_output.h"

#include <cstdio>
#include <cstring>

namespace kit::sdl {
namespace {

constexpr int kPixelBytes = sizeof(uint32_t);

// SDL would otherwise show a window's surface, and the software renderer's
// frames with it, through an OpenGL texture of its own where it deems that
// faster.
void KeepSystemWindowSurface() { SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); }

bool IsSoftwareRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && std::strcmp(info.name, "software") == 0;
}

// The kit's format, with or without alpha: the same bytes, the alpha byte unread.
bool TakesKitPixels(Uint32 format) { return format == kKitPixelFormat || format == kKitOpaquePixelFormat; }

// A streaming texture for opaque frames, shown as they are rather than
// blended. SDL's software renderer copies a texture in the window's own
// format row by row and converts any other pixel by pixel, so there the
// texture takes the window's format when it can.
SDL_Texture* MakeFrameTexture(SDL_Renderer* renderer, SDL_Window* window, int width, int height) {
  const Uint32 windowFormat = SDL_GetWindowPixelFormat(window);
  const Uint32 format = IsSoftwareRenderer(renderer) && TakesKitPixels(windowFormat) ? windowFormat : kKitPixelFormat;
  SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  return texture;
}

// SDL's software renderer keeps a streaming texture in a plain surface and
// locking it hands out that surface's pixels, which keep what was written
// and which the present copies from: frames can be drawn there. Other
// renderers may hand out scratch memory, so they get a copy of each frame.
uint32_t* TextureMemory(SDL_Renderer* renderer, SDL_Texture* texture, int width) {
  if (!IsSoftwareRenderer(renderer)) return nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return nullptr;
  SDL_UnlockTexture(texture);
  return pitch == width * kPixelBytes ? static_cast<uint32_t*>(pixels) : nullptr;
}

}  // namespace

bool FrameOutput::Open(SDL_Window* window, int width, int height, WindowSystem& system) {
  Close();
  window_ = window;
  width_ = width;
  height_ = height;
  own_ = system.OpenOutput(window, width, height);
  if (own_) return true;
  const SdlWays ways = system.WaysFor(window);
  return (ways.windowSurfaceFirst && OpenWindowSurface()) || OpenRenderer(ways.softwareOnly);
}

// Frames are drawn straight into the window's surface while it is their
// size; in a window of any other size they are scaled into it.
bool FrameOutput::OpenWindowSurface() {
  // Where the window has more pixels than units (a display scaled by its system)
  // SDL's window surface is in the units, and would be shown unscaled in the
  // corner of the drawing area: a renderer, which draws to the pixels,
  // scales the frame there.
  int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
  SDL_GetWindowSize(window_, &width, &height);
  SDL_GetWindowSizeInPixels(window_, &pixelWidth, &pixelHeight);
  if (pixelWidth != width || pixelHeight != height) return false;
  KeepSystemWindowSurface();
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || surface->pitch % kPixelBytes != 0 || !TakesKitPixels(surface->format->format) ||
      SDL_MUSTLOCK(surface))
    return false;
  surface_ = surface;
  barsDrawn_ = false;
  const bool frameSized = surface->w == width_ && surface->h == height_ && surface->pitch == width_ * kPixelBytes;
  memory_ = frameSized ? static_cast<uint32_t*>(surface->pixels) : nullptr;
  return true;
}

bool FrameOutput::OpenRenderer(bool softwareOnly) {
  if (!softwareOnly)
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) {
    KeepSystemWindowSurface();
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) return false;
  SDL_RendererInfo info;
  vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  // In a window of another size the frame is scaled smoothly, bars around.
  SDL_RenderSetLogicalSize(renderer_, width_, height_);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");   // read as the texture is made
  texture_ = MakeFrameTexture(renderer_, window_, width_, height_);
  if (!texture_) return false;
  memory_ = TextureMemory(renderer_, texture_, width_);
  return true;
}

void FrameOutput::Close() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  texture_ = nullptr;
  renderer_ = nullptr;
  vsync_ = false;
  own_.reset();
  surface_ = nullptr;   // the window's: it goes with the window
  surfaceLost_ = false;
  barsDrawn_ = false;
  memory_ = nullptr;
}

void FrameOutput::WindowResized() {
  if (surface_) surfaceLost_ = true;
  if (own_) {
    // In pixels, which SDL's buffer scale may make more than the window's size.
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    own_->WindowResized(width, height);
  }
}

// The window's surface is gone with its old size: the new one takes over.
// Should the system refuse it, SDL's software renderer, which scales too.
void FrameOutput::TakeNewWindowSurface() {
  surface_ = nullptr;
  surfaceLost_ = false;
  if (OpenWindowSurface()) return;
  if (!OpenRenderer(true)) {
    std::fprintf(stderr, "kit: the window's frames cannot be shown any more (SDL: %s)\n", SDL_GetError());
    Close();
  }
}

uint32_t* FrameOutput::Memory() {
  if (surfaceLost_) {
    if (memory_) {
      memory_ = nullptr;   // first the caller moves out
      return nullptr;
    }
    TakeNewWindowSurface();
  }
  if (own_) return own_->Memory();
  return memory_;
}

bool FrameOutput::Show(const uint32_t* pixels) {
  if (surfaceLost_) {
    if (memory_) return false;   // drawn in a surface that can no longer be shown
    TakeNewWindowSurface();
  }
  if (own_) return own_->Show(pixels);
  if (surface_) {
    if (memory_) {
      if (pixels != memory_) std::memcpy(memory_, pixels, static_cast<size_t>(width_) * height_ * kPixelBytes);
    } else {
      ScaleIntoWindowSurface(pixels);
    }
    if (SDL_UpdateWindowSurface(window_) == 0) return true;
    surfaceLost_ = true;
    return false;
  }
  if (!texture_) return false;
  if (pixels != memory_) SDL_UpdateTexture(texture_, nullptr, pixels, width_ * kPixelBytes);
  // A frame that fills the renderer's whole output leaves nothing to clear;
  // in full screen it is scaled, and the bars around it are cleared.
  int outputWidth = 0, outputHeight = 0;
  if (SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0 || outputWidth != width_ ||
      outputHeight != height_)
    SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  return true;
}

// The bars stay black in the surface once drawn: only the frame is redrawn.
void FrameOutput::ScaleIntoWindowSurface(const uint32_t* pixels) {
  const PixelArea area{static_cast<uint32_t*>(surface_->pixels), surface_->w, surface_->h,
                       surface_->pitch / kPixelBytes};
  if (barsDrawn_) {
    scaler_.DrawFrameOnly(pixels, width_, height_, area);
  } else {
    scaler_.Draw(pixels, width_, height_, area);
    barsDrawn_ = true;
  }
}

const char* FrameOutput::MechanismName() const {
  SDL_RendererInfo info;
  if (surface_) return "window surface";
  if (own_) return own_->MechanismName();
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) return info.name;
  return "none";
}

}  // namespace kit::sdl
