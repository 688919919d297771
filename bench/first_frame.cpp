// quintarel-first-frame: the time from starting a program to the first frame
// drawn into its window, seen from outside: it starts the command, waits for
// a window captioned NAME to be mapped, then for the first drawing into it,
// and prints the milliseconds from the start; the program is then ended.
//
//   quintarel-first-frame NAME COMMAND [ARG...]
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

bool Named(Display* display, Window window, const char* name) {
  char* title = nullptr;
  const bool same = XFetchName(display, window, &title) && title && std::strcmp(title, name) == 0;
  if (title) XFree(title);
  return same;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: quintarel-first-frame NAME COMMAND [ARG...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  int damageEvent = 0, damageError = 0;
  if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
    std::fprintf(stderr, "first frame: no display with the DAMAGE extension\n");
    return 1;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  double ms = -1;
  Window window = 0;
  while (ms < 0 && std::chrono::duration<double>(Clock::now() - start).count() < 20) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && !window && Named(display, event.xmap.window, argv[1])) {
        window = event.xmap.window;
        XDamageCreate(display, window, XDamageReportNonEmpty);
      } else if (window && event.type == damageEvent + XDamageNotify) {
        ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        break;
      }
    }
    if (ms >= 0) break;
    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(ConnectionNumber(display), &ready);
    timeval wait = {0, 2000};
    select(ConnectionNumber(display) + 1, &ready, nullptr, nullptr, &wait);
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  if (ms < 0) {
    std::fprintf(stderr, "first frame: no frame within 20 s\n");
    return 1;
  }
  std::printf("%.1f\n", ms);
  return 0;
}
