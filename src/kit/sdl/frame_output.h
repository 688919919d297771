// How the SDL platform shows its frames, the cheapest way that stays
// tear-free where the display has a vsync:
// - the window system's own way, where it has one (its WindowOutput,
//   window_system/window_system.h), asked first;
// - where the GPU draws: a streaming texture through an accelerated renderer
//   with the display's vsync;
// - where only the processor would, or where the system's compositor shows
//   it tear-free anyway (the window system's SdlWays say): the window's own
//   surface, drawn in directly, so that a frame is shown with no copy at
//   all; when the window is not the frame's size (full screen, or resized),
//   the frame scaled into that surface (kit/present/scale.h).
// Either way a window of another size shows the whole frame at the largest
// size of its shape that fits, smoothly scaled, with black bars around it.
// Frames of a density above 1 (the window's units times it, in pixels) are
// shown pixel for pixel where the window has exactly their pixels, and
// scaled the same way where it has others (a display at 150 %).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "kit/frame/pixel.h"
#include "kit/present/pacer.h"
#include "kit/present/scale.h"
#include "kit/sdl/window_system/window_system.h"

namespace kit::sdl {

// The kit's pixels (kit/frame/pixel.h) as SDL names them, and the same
// with the alpha byte unread.
constexpr Uint32 kKitPixelFormat = pixel::kRedShift == 16 ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_ABGR8888;
constexpr Uint32 kKitOpaquePixelFormat = pixel::kRedShift == 16 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_BGR888;

class FrameOutput : public PacedDisplay {
 public:
  FrameOutput() = default;
  FrameOutput(const FrameOutput&) = delete;
  FrameOutput& operator=(const FrameOutput&) = delete;
  ~FrameOutput() { Close(); }

  // Chooses how width x height frames (the window's units times the
  // frames' density) are shown in this window, which the window system shows. False, with SDL's error set, when no mechanism opens.
  bool Open(SDL_Window* window, int width, int height, WindowSystem& system);
  void Close();

  // Memory the window shows straight from (width x height of the kit's pixels,
  // rows end to end), or null, lent by the rule of platform::FrameMemory
  // (platform.h), a Show standing for the Present.
  uint32_t* Memory();

  // Shows a finished frame at once (the pacing is the caller's). A frame
  // that is not in Memory() is copied there first. False when it could not
  // be shown (the window's surface went meanwhile).
  bool Show(const uint32_t* pixels) override;

  // True through the accelerated renderer with its vsync, whose swaps wait
  // for a refresh each; the window's surface and the system's own ways are
  // taken by the display as they come, the newest at each refresh.
  bool QueuesFrames() const override { return vsync_; }

  // The window's size changed (SDL_WINDOWEVENT_SIZE_CHANGED).
  void WindowResized();

  // True once the system's own way has lost its connection to the display.
  bool DisplayLost() const { return own_ && own_->ConnectionLost(); }

  // Frames the system's own way had no room for yet, so far.
  int64_t FramesLeftOut() const { return own_ ? own_->FramesLeftOut() : 0; }

  // The name of the mechanism chosen: "window surface", the system's own
  // way's, the renderer's name, or "none".
  const char* MechanismName() const;

 private:
  bool OpenWindowSurface();
  bool OpenRenderer(bool softwareOnly);
  void TakeNewWindowSurface();
  void ScaleIntoWindowSurface(const uint32_t* pixels);

  SDL_Window* window_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  SDL_Surface* surface_ = nullptr;   // the window's own, while frames are shown there
  bool surfaceLost_ = false;         // its size changed: SDL frees it at the next ask
  bool barsDrawn_ = false;           // around the scaled frame, in this surface
  FrameScaler scaler_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool vsync_ = false;               // the renderer presents with the vsync
  std::unique_ptr<WindowOutput> own_;   // the window system's own way, when it has one
  uint32_t* memory_ = nullptr;       // what Memory() last handed out, or will
};

}  // namespace kit::sdl
