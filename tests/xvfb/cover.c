/* Covers a window with another, as a window dragged over it would, for the
   milliseconds given, then takes it away: the window must then be drawn
   again. Usage: cover WINDOW-ID MILLISECONDS. Exit 0 once uncovered. */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: cover WINDOW-ID MILLISECONDS\n");
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "cover: cannot open the display\n");
    return 1;
  }
  const Window window = (Window)strtoul(argv[1], NULL, 0);
  const long ms = strtol(argv[2], NULL, 10);
  XWindowAttributes attributes;
  Window child;
  int x = 0, y = 0;
  if (!XGetWindowAttributes(display, window, &attributes) ||
      !XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child)) {
    fprintf(stderr, "cover: no window %s\n", argv[1]);
    return 1;
  }
  /* Unmanaged, so that it lies exactly over the window. */
  XSetWindowAttributes settings;
  settings.override_redirect = True;
  settings.background_pixel = WhitePixel(display, DefaultScreen(display));
  const Window cover = XCreateWindow(display, DefaultRootWindow(display), x, y, (unsigned)attributes.width,
                                     (unsigned)attributes.height, 0, CopyFromParent, InputOutput, CopyFromParent,
                                     CWOverrideRedirect | CWBackPixel, &settings);
  XMapRaised(display, cover);
  XSync(display, False);
  const struct timespec wait = {ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&wait, NULL);
  XDestroyWindow(display, cover);
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}
