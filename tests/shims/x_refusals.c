// Preloaded into the game by the window tests, to make the X server refuse
// one of the requests that SDL makes of it at the moment SDL makes it, as it
// does while a window manager goes or comes, and to take the X server away
// at a known point of the game's teardown. Set in its environment:
//   SHIM_REFUSE=KIND         once SHIM_ARM names a file that exists, the
//                            next call of the kind's Xlib function is made
//                            to be refused (once):
//       focus-unviewable     XSetInputFocus, its window unmapped first and
//                            mapped again after (BadMatch), as when a window
//                            manager lets it go
//       stack-unmatched      XRaiseWindow, stacked against a window that is
//                            not its sibling (BadMatch on ConfigureWindow)
//       focus-gone, raise-gone, read-property-gone, write-property-gone,
//       attributes-gone, change-attributes-gone, translate-gone, send-gone
//                            XSetInputFocus, XRaiseWindow,
//                            XGetWindowProperty, XChangeProperty,
//                            XGetWindowAttributes, XDefineCursor
//                            (ChangeWindowAttributes), XTranslateCoordinates
//                            or XSendEvent naming a window just destroyed,
//                            as a window manager's is when it goes (BadWindow)
//   SHIM_KILL_AT_TEARDOWN=PID  when SDL destroys the window it showed, the
//                            X server (PID) is killed and its connection
//                            seen closed before SDL's request goes out
//   SHIM_LOG=FILE            "refusing KIND" when a request is made to be
//                            refused, "error CODE REQUEST" for each X error
//                            that reaches the game's handler (before it
//                            runs), "server gone" at the teardown
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <signal.h>

#define SHIM_NAME "x_refusals shim"
#include "shim.h"

//------------------------------------------------------------------------------
// The errors, seen on their way to the game's handler
//------------------------------------------------------------------------------
static XErrorHandler gameHandler = NULL;

static int Relay(Display* display, XErrorEvent* error) {
  char line[64];
  snprintf(line, sizeof line, "error %d %d\n", error->error_code, error->request_code);
  Log(line);
  return gameHandler ? gameHandler(display, error) : 0;
}

XErrorHandler XSetErrorHandler(XErrorHandler handler) {
  static XErrorHandler (*real)(XErrorHandler) = NULL;
  if (!real) real = (XErrorHandler(*)(XErrorHandler))Real("XSetErrorHandler");
  const XErrorHandler previous = real(handler ? Relay : NULL);
  const XErrorHandler told = previous == Relay ? gameHandler : previous;
  gameHandler = handler;
  return told;
}

//------------------------------------------------------------------------------
// Refusals
//------------------------------------------------------------------------------
// Whether the call of KIND's function is the one to refuse: the first once armed.
static int Refusing(const char* kind) {
  static int done = 0;
  const char* wanted = getenv("SHIM_REFUSE");
  const char* arm = getenv("SHIM_ARM");
  if (done || !wanted || strcmp(wanted, kind) != 0 || !arm || access(arm, F_OK) != 0) return 0;
  done = 1;
  char line[64];
  snprintf(line, sizeof line, "refusing %s\n", kind);
  Log(line);
  return 1;
}

static int (*RealXDestroyWindow(void))(Display*, Window) {
  static int (*real)(Display*, Window) = NULL;
  if (!real) real = (int (*)(Display*, Window))Real("XDestroyWindow");
  return real;
}

// A window that existed and is gone, as a window manager's frame is once it
// has gone.
static Window Gone(Display* display) {
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  RealXDestroyWindow()(display, window);
  return window;
}

int XSetInputFocus(Display* display, Window window, int revert, Time time) {
  static int (*real)(Display*, Window, int, Time) = NULL;
  if (!real) real = (int (*)(Display*, Window, int, Time))Real("XSetInputFocus");
  if (Refusing("focus-unviewable")) {
    XUnmapWindow(display, window);
    const int result = real(display, window, revert, time);
    XMapWindow(display, window);
    return result;
  }
  if (Refusing("focus-gone")) window = Gone(display);
  return real(display, window, revert, time);
}

int XRaiseWindow(Display* display, Window window) {
  static int (*real)(Display*, Window) = NULL;
  if (!real) real = (int (*)(Display*, Window))Real("XRaiseWindow");
  if (Refusing("stack-unmatched")) {
    const Window child = XCreateSimpleWindow(display, window, 0, 0, 1, 1, 0, 0, 0);
    XWindowChanges changes = {.sibling = child, .stack_mode = Above};
    const int result = XConfigureWindow(display, window, CWSibling | CWStackMode, &changes);
    RealXDestroyWindow()(display, child);
    return result;
  }
  if (Refusing("raise-gone")) window = Gone(display);
  return real(display, window);
}

int XGetWindowProperty(Display* display, Window window, Atom property, long offset, long length, Bool remove,
                       Atom type, Atom* actualType, int* actualFormat, unsigned long* count, unsigned long* left,
                       unsigned char** value) {
  static int (*real)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*, unsigned long*,
                     unsigned char**) = NULL;
  if (!real)
    real = (int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*, unsigned long*,
                    unsigned char**))Real("XGetWindowProperty");
  if (Refusing("read-property-gone")) window = Gone(display);
  return real(display, window, property, offset, length, remove, type, actualType, actualFormat, count, left, value);
}

int XChangeProperty(Display* display, Window window, Atom property, Atom type, int format, int mode,
                    const unsigned char* data, int count) {
  static int (*real)(Display*, Window, Atom, Atom, int, int, const unsigned char*, int) = NULL;
  if (!real) real = (int (*)(Display*, Window, Atom, Atom, int, int, const unsigned char*, int))Real("XChangeProperty");
  if (Refusing("write-property-gone")) window = Gone(display);
  return real(display, window, property, type, format, mode, data, count);
}

Status XGetWindowAttributes(Display* display, Window window, XWindowAttributes* attributes) {
  static Status (*real)(Display*, Window, XWindowAttributes*) = NULL;
  if (!real) real = (Status(*)(Display*, Window, XWindowAttributes*))Real("XGetWindowAttributes");
  if (Refusing("attributes-gone")) window = Gone(display);
  return real(display, window, attributes);
}

int XDefineCursor(Display* display, Window window, Cursor cursor) {
  static int (*real)(Display*, Window, Cursor) = NULL;
  if (!real) real = (int (*)(Display*, Window, Cursor))Real("XDefineCursor");
  if (Refusing("change-attributes-gone")) window = Gone(display);
  return real(display, window, cursor);
}

Bool XTranslateCoordinates(Display* display, Window from, Window to, int x, int y, int* toX, int* toY,
                           Window* child) {
  static Bool (*real)(Display*, Window, Window, int, int, int*, int*, Window*) = NULL;
  if (!real) real = (Bool(*)(Display*, Window, Window, int, int, int*, int*, Window*))Real("XTranslateCoordinates");
  if (Refusing("translate-gone")) from = Gone(display);
  return real(display, from, to, x, y, toX, toY, child);
}

Status XSendEvent(Display* display, Window window, Bool propagate, long mask, XEvent* event) {
  static Status (*real)(Display*, Window, Bool, long, XEvent*) = NULL;
  if (!real) real = (Status(*)(Display*, Window, Bool, long, XEvent*))Real("XSendEvent");
  if (Refusing("send-gone")) window = Gone(display);
  return real(display, window, propagate, mask, event);
}

//------------------------------------------------------------------------------
// The X server gone during teardown
//------------------------------------------------------------------------------
static Window shown = 0;

int XMapRaised(Display* display, Window window) {
  static int (*real)(Display*, Window) = NULL;
  if (!real) real = (int (*)(Display*, Window))Real("XMapRaised");
  if (!shown) shown = window;
  return real(display, window);
}

// Kills the server and waits, within 10 s, until it has ended (a zombie of
// its parent's, or gone): its end of the connection is closed by then, so
// that SDL's next request meets a connection already lost.
static int Ended(pid_t pid) {
  char path[64], stat[256] = "";
  snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 1;
  const ssize_t length = read(fd, stat, sizeof stat - 1);
  close(fd);
  const char* state = length > 0 ? strrchr(stat, ')') : NULL;
  return !state || state[1] == 0 || state[2] == 'Z' || state[2] == 'X';
}

static void KillServer(pid_t server) {
  kill(server, SIGKILL);
  for (int tries = 0; tries < 1000; tries++) {
    if (Ended(server)) {
      Log("server gone\n");
      return;
    }
    usleep(10000);
  }
  Log("server still there\n");
}

int XDestroyWindow(Display* display, Window window) {
  const char* server = getenv("SHIM_KILL_AT_TEARDOWN");
  if (server && *server && shown && window == shown) {
    shown = 0;
    KillServer((pid_t)atoi(server));
  }
  return RealXDestroyWindow()(display, window);
}
