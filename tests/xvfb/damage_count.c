/* How many times a window is drawn into over the seconds given, as the X
   server reports it (one damage report per frame the game presents; none
   while it stands still). Usage: damage_count WINDOW-ID SECONDS. */
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/select.h>
#include <time.h>

static double Now(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (double)now.tv_sec + now.tv_nsec / 1e9;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: damage_count WINDOW-ID SECONDS\n");
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  int eventBase = 0, errorBase = 0;
  if (!display || !XDamageQueryExtension(display, &eventBase, &errorBase)) {
    fprintf(stderr, "damage_count: no display with the DAMAGE extension\n");
    return 1;
  }
  const Window window = (Window)strtoul(argv[1], NULL, 0);
  XDamageCreate(display, window, XDamageReportNonEmpty);
  XFlush(display);
  const double end = Now() + atof(argv[2]);
  long reports = 0;
  while (Now() < end) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != eventBase + XDamageNotify) continue;
      ++reports;
      /* Repaired at once, so that the next drawing is reported again. */
      XDamageSubtract(display, ((XDamageNotifyEvent*)&event)->damage, None, None);
    }
    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(ConnectionNumber(display), &ready);
    struct timeval wait = {0, 10000};
    select(ConnectionNumber(display) + 1, &ready, NULL, NULL, &wait);
  }
  printf("%ld\n", reports);
  XCloseDisplay(display);
  return 0;
}
