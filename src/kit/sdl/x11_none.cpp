// Where SDL has no X11 driver (Windows), no window is an X11 window: this
// stands in for x11.cpp and keymap_x11.cpp. SDL's own driver there reports
// every end of the window as a close, and its key map follows the layout.
#include "kit/sdl/frame_output.h"
#include "kit/sdl/keymap_x11.h"
#include "kit/sdl/x11.h"

namespace kit::sdl {

namespace x11 {

void Watch(SDL_Window*) {}
void Unwatch() {}
void Notice(const SDL_SysWMmsg*) {}
bool NoWindowManager(SDL_Window*) { return false; }

}  // namespace x11

bool OnlySoftwareOpenGl(SDL_Window*) { return false; }

void FollowX11LayoutSwitches(SDL_Window*) {}
void StopFollowingX11LayoutSwitches() {}
void NoticeX11LayoutSwitch(const SDL_SysWMmsg*) {}

}  // namespace kit::sdl
