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
  // Kept: 1. SDL 2.26's X11 windows are sized in pixels, with no units of
  // their own to scale; what the desktop says of its scale (Xft.dpi) SDL
  // only folds into a display's dots per inch, which it also computes from
  // the screen's size in millimetres, and GDK's scale it never reads. A
  // desktop scaled that way enlarges nothing either: the window stays 800 x 600.
  int Density(SDL_Window*) override { return 1; }
};

}  // namespace

std::unique_ptr<WindowSystem> MakeX11WindowSystem() { return std::make_unique<X11WindowSystem>(); }

}  // namespace kit::sdl
