// quintarel-frame-count: how many frames a window shows, seen from outside
// its process. It counts the window's damage over the seconds given (the X
// server reports every rectangle drawn into it) and prints the frames per
// second: the area drawn divided by the window's area, and the reports.
//
//   quintarel-frame-count WINDOW-ID SECONDS
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <sys/select.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: quintarel-frame-count WINDOW-ID SECONDS\n");
    return 2;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  const double seconds = std::atof(argv[2]);
  Display* display = XOpenDisplay(nullptr);
  int eventBase = 0, errorBase = 0;
  if (!display || !XDamageQueryExtension(display, &eventBase, &errorBase)) {
    std::fprintf(stderr, "frame count: no display with the DAMAGE extension\n");
    return 1;
  }
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return 1;
  const double windowArea = static_cast<double>(attributes.width) * attributes.height;
  XDamageCreate(display, window, XDamageReportRawRectangles);
  XFlush(display);

  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const Clock::time_point end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  double area = 0;
  long reports = 0;
  while (Clock::now() < end) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != eventBase + XDamageNotify) continue;
      const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
      area += static_cast<double>(damage.area.width) * damage.area.height;
      ++reports;
    }
    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(ConnectionNumber(display), &ready);
    timeval wait = {0, 10000};
    select(ConnectionNumber(display) + 1, &ready, nullptr, nullptr, &wait);
  }
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("%.2f %.2f\n", area / windowArea / elapsed, reports / elapsed);
  XCloseDisplay(display);
  return 0;
}
