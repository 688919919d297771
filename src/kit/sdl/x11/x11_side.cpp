#include "kit/sdl/x11/x11_side.h"

#include "kit/sdl/x11/layout_switches.h"
#include "kit/sdl/x11/x11.h"

namespace kit::sdl {
namespace {

class X11WindowSystem final : public WindowSystem {
 public:
  void Watch(SDL_Window* window) override {
    x11::Watch(window);
    FollowX11LayoutSwitches(window);
  }
  void Unwatch() override {
    StopFollowingX11LayoutSwitches();
    x11::Unwatch();
  }
  void Notice(const SDL_SysWMmsg* message) override {
    x11::Notice(message);
    NoticeX11LayoutSwitch(message);
  }
  bool NoWindowManager(SDL_Window* window) override { return x11::NoWindowManager(window); }
  std::unique_ptr<WindowOutput> OpenOutput(SDL_Window*, int, int) override { return nullptr; }
  // Without direct rendering (Xvfb) the window's own surface, XShm, drawn in
  // directly; otherwise the accelerated renderer with the display's vsync.
  SdlWays WaysFor(SDL_Window* window) override {
    const bool softwareOnly = x11::OnlySoftwareOpenGl(window);
    return {.windowSurfaceFirst = softwareOnly, .softwareOnly = softwareOnly};
  }
  bool ShowsProgramIcon() const override { return false; }
};

}  // namespace

std::unique_ptr<WindowSystem> MakeX11WindowSystem() { return std::make_unique<X11WindowSystem>(); }

}  // namespace kit::sdl
