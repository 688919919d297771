#include "kit/sdl/x11/x11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <initializer_list>

#include "kit/sdl/window_system/window_system.h"

namespace kit::sdl {

//------------------------------------------------------------------------------
// Xlib's last word: a window destroyed from outside and a lost display
//------------------------------------------------------------------------------
namespace x11 {
namespace {

::Window watched = 0;
XErrorHandler previousErrorHandler = nullptr;
XIOErrorHandler previousIOErrorHandler = nullptr;

// The window was destroyed rather than asked to close (xkill, `xdotool
// windowclose`): nothing is left to show or to ask, so end at once, with the
// status of a close.
[[noreturn]] void EndForDestroyedWindow() { _exit(0); }

int OnError(Display* display, XErrorEvent* error) {
  const bool gone = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (gone && watched != 0 && error->resourceid == watched) EndForDestroyedWindow();
  return previousErrorHandler ? previousErrorHandler(display, error) : 0;
}

// Xlib cannot go on without its connection, and must not return from here.
int OnIOError(Display*) { EndForLostDisplay(); }

}  // namespace

void Watch(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!ShownBy(window, SDL_SYSWM_X11, &info)) return;
  watched = info.info.x11.window;
  previousErrorHandler = XSetErrorHandler(OnError);
  previousIOErrorHandler = XSetIOErrorHandler(OnIOError);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);   // to see DestroyNotify, which SDL ignores
}

void Unwatch() {
  if (watched == 0) return;
  SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
  XSetErrorHandler(previousErrorHandler);
  XSetIOErrorHandler(previousIOErrorHandler);
  watched = 0;
}

// A window destroyed while the game waits for it sends no error, only this.
void Notice(const SDL_SysWMmsg* message) {
  if (!message || message->subsystem != SDL_SYSWM_X11) return;
  const XEvent& event = message->msg.x11.event;
  if (event.type == DestroyNotify && watched != 0 && event.xdestroywindow.window == watched) EndForDestroyedWindow();
}

//------------------------------------------------------------------------------
// Questions to the X server
//------------------------------------------------------------------------------
// A window manager that follows the desktop's conventions names its own
// window on the root window.
bool NoWindowManager(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!ShownBy(window, SDL_SYSWM_X11, &info)) return false;
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return true;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* value = nullptr;
  const bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &left, &value) == Success &&
                     type == XA_WINDOW && count == 1;
  if (value) XFree(value);
  return !named;
}

// Asked before any OpenGL is loaded: loading llvmpipe alone costs tens of MiB.
// Only X11 says which drivers it has; elsewhere the answer is no.
bool OnlySoftwareOpenGl(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!ShownBy(window, SDL_SYSWM_X11, &info)) return false;
  Display* display = info.info.x11.display;
  int opcode = 0, event = 0, error = 0;
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"})
    if (XQueryExtension(display, extension, &opcode, &event, &error)) return false;
  return true;
}

}  // namespace x11
}  // namespace kit::sdl
