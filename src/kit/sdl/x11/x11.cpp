#include "kit/sdl/x11/x11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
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

// The window was destroyed rather than asked to close (xkill, `xdotool
// windowclose`): nothing is left to show or to ask, so end at once, with the
// status of a close.
[[noreturn]] void EndForDestroyedWindow() { _exit(0); }

// Requests that SDL makes about the focus and the stacking of the window,
// which fail harmlessly while a window manager goes or comes: the window is
// not viewable for a moment (reparented to the root and mapped again), or a
// window of the window manager's is gone.
bool Harmless(const XErrorEvent& error) {
  switch (error.error_code) {
    case BadMatch:
      return error.request_code == X_SetInputFocus || error.request_code == X_ConfigureWindow;
    case BadWindow:
      switch (error.request_code) {
        case X_SetInputFocus:
        case X_ConfigureWindow:
        case X_GetProperty:
        case X_ChangeProperty:
        case X_GetWindowAttributes:
        case X_ChangeWindowAttributes:
        case X_GetGeometry:
        case X_TranslateCoords:
        case X_SendEvent: return true;
        default: return false;
      }
    default: return false;
  }
}

// Mended: an X error used to reach Xlib's default handler (through SDL's),
// which ends the process with exit(): a window manager killed or restarted
// while the game ran (focus asked for a window not viewable: BadMatch on
// X_SetInputFocus) ended the game, and exit()'s handlers then tore SDL down
// through the connection from inside the handler, which spun for ever in
// XIfEvent once the server had gone too. The harmless errors are let pass;
// the others end the game with one line and status 1 at once, with no
// teardown, which would talk to X from inside its error handler.
int OnError(Display*, XErrorEvent* error) {
  const bool gone = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (gone && watched != 0 && error->resourceid == watched) EndForDestroyedWindow();
  if (Harmless(*error)) return 0;
  char line[160];
  const int length =
      std::snprintf(line, sizeof line, "kit: the X server refused a request (error %d, request %d.%d); ending\n",
                    error->error_code, error->request_code, error->minor_code);
  if (length > 0) (void)!write(STDERR_FILENO, line, std::min<size_t>(static_cast<size_t>(length), sizeof line - 1));
  _exit(1);
}

// Xlib cannot go on without its connection, and must not return from here.
int OnIOError(Display*) { EndForLostDisplay(); }

}  // namespace

void Watch(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!ShownBy(window, SDL_SYSWM_X11, &info)) return;
  watched = info.info.x11.window;
  previousErrorHandler = XSetErrorHandler(OnError);
  XSetIOErrorHandler(OnIOError);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);   // to see DestroyNotify, which SDL ignores
}

void Unwatch() {
  if (watched == 0) return;
  SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
  XSetErrorHandler(previousErrorHandler);
  // The handler of a lost display stays: a display lost while SDL tears the
  // window down ends the process too, rather than exit()'s handlers talking
  // to a connection that is gone.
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
