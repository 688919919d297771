#include "kit/sdl/x11/layout_switches.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <cstring>

#include "kit/sdl/window_system/window_system.h"

namespace kit::sdl {
namespace {

Display* followed = nullptr;
int xkbEventType = 0;

}  // namespace

void FollowX11LayoutSwitches(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!ShownBy(window, SDL_SYSWM_X11, &info)) return;
  Display* display = info.info.x11.display;
  int opcode = 0, eventBase = 0, errorBase = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (!XkbQueryExtension(display, &opcode, &eventBase, &errorBase, &major, &minor)) return;
  // Only the group's changes, whatever else SDL asked for.
  if (!XkbSelectEventDetails(display, XkbUseCoreKbd, XkbStateNotify, XkbGroupStateMask, XkbGroupStateMask)) return;
  followed = display;
  xkbEventType = eventBase + XkbEventCode;
}

void StopFollowingX11LayoutSwitches() { followed = nullptr; }

void NoticeX11LayoutSwitch(const SDL_SysWMmsg* message) {
  if (!followed || !message || message->subsystem != SDL_SYSWM_X11) return;
  if (message->msg.x11.event.type != xkbEventType) return;
  XkbEvent xkb{};
  std::memcpy(&xkb.core, &message->msg.x11.event, sizeof xkb.core);
  if (xkb.any.xkb_type != XkbStateNotify || !(xkb.state.changed & XkbGroupStateMask)) return;
  // SDL reads its key map anew, for the group in force, on a MappingNotify;
  // one about the pointer makes Xlib refresh nothing of its own.
  XEvent mapping{};
  mapping.xmapping.type = MappingNotify;
  mapping.xmapping.display = followed;
  mapping.xmapping.window = None;
  mapping.xmapping.request = MappingPointer;
  XPutBackEvent(followed, &mapping);
}

}  // namespace kit::sdl
