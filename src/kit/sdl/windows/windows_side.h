// The Windows side of the SDL platform (for SDL's "windows" driver): plain,
// but for its frames. Windows' desktop compositor shows the window's own
// surface (a GDI bitmap) tear-free at the display's refresh: the cheapest
// way there, whatever the graphics card, and frames are drawn straight into it.
#pragma once

#include "kit/sdl/plain/plain_side.h"

namespace kit::sdl {

class WindowsWindowSystem final : public PlainWindowSystem {
 public:
  SdlWays WaysFor(SDL_Window*) override { return {.windowSurfaceFirst = true, .softwareOnly = false}; }
  bool ShowsProgramIcon() const override { return true; }   // its icon resource (SDL's hint, set at start)
};

}  // namespace kit::sdl
