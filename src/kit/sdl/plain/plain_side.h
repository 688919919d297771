// The plain side of the SDL platform: a window system that needs nothing of
// its own, for any SDL driver without a side of its own here. SDL reports
// every end of the window as a close and follows the key layout itself;
// frames go through SDL's accelerated renderer.
#pragma once

#include <memory>

#include "kit/sdl/window_system/window_system.h"

namespace kit::sdl {

class PlainWindowSystem : public WindowSystem {
 public:
  void Watch(SDL_Window*) override {}
  void Unwatch() override {}
  void Notice(const SDL_SysWMmsg*) override {}
  bool NoWindowManager(SDL_Window*) override { return false; }
  std::unique_ptr<WindowOutput> OpenOutput(SDL_Window*, int, int) override { return nullptr; }
  SdlWays WaysFor(SDL_Window*) override { return {}; }
  bool ShowsProgramIcon() const override { return false; }
};

}  // namespace kit::sdl
