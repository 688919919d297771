// quintarel-key-latency: how long a key takes to show in a window. It gives
// the window the focus, then COUNT times presses Down (through XTest, as a
// keyboard would), and times from the press to the first frame drawn into
// the window that differs from the picture before it; then it lets go and
// waits a little. Prints the median and the slowest in milliseconds.
//
//   quintarel-key-latency WINDOW-ID COUNT
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <sys/select.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The window's picture now.
std::vector<char> Picture(Display* display, Window window, int width, int height) {
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                            AllPlanes, ZPixmap);
  std::vector<char> bytes;
  if (!image) return bytes;
  bytes.assign(image->data, image->data + static_cast<size_t>(image->bytes_per_line) * image->height);
  XDestroyImage(image);
  return bytes;
}

// Waits for the next damage report, at most `ms`; false when none came.
bool NextDamage(Display* display, int damageEvent, double ms) {
  const Clock::time_point start = Clock::now();
  for (;;) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == damageEvent + XDamageNotify) return true;
    }
    const double left = ms - MsSince(start);
    if (left <= 0) return false;
    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(ConnectionNumber(display), &ready);
    timeval wait = {0, static_cast<suseconds_t>(std::min(left, 10.0) * 1000)};
    select(ConnectionNumber(display) + 1, &ready, nullptr, nullptr, &wait);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: quintarel-key-latency WINDOW-ID COUNT\n");
    return 2;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  const int count = std::atoi(argv[2]);
  Display* display = XOpenDisplay(nullptr);
  int damageEvent = 0, damageError = 0, xtest[4];
  if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError) ||
      !XTestQueryExtension(display, &xtest[0], &xtest[1], &xtest[2], &xtest[3])) {
    std::fprintf(stderr, "key latency: no display with the DAMAGE and XTEST extensions\n");
    return 1;
  }
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return 1;
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XDamageCreate(display, window, XDamageReportRawRectangles);
  XSync(display, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const KeyCode down = XKeysymToKeycode(display, XK_Down);

  std::vector<double> latencies;
  for (int i = 0; i < count; ++i) {
    while (NextDamage(display, damageEvent, 0)) {}   // what came before
    const std::vector<char> before = Picture(display, window, attributes.width, attributes.height);
    const Clock::time_point pressed = Clock::now();
    XTestFakeKeyEvent(display, down, True, CurrentTime);
    XFlush(display);
    double latency = -1;
    while (MsSince(pressed) < 1000) {
      if (!NextDamage(display, damageEvent, 1000 - MsSince(pressed))) break;
      const double at = MsSince(pressed);
      if (Picture(display, window, attributes.width, attributes.height) != before) {
        latency = at;
        break;
      }
    }
    XTestFakeKeyEvent(display, down, False, CurrentTime);
    XFlush(display);
    if (latency < 0) {
      std::fprintf(stderr, "key latency: press %d showed nothing within 1 s\n", i + 1);
      return 1;
    }
    latencies.push_back(latency);
    // Apart from the frame grid, so that the presses fall anywhere in a frame.
    std::this_thread::sleep_for(std::chrono::milliseconds(150 + (i * 37) % 50));
  }
  std::sort(latencies.begin(), latencies.end());
  std::printf("%.1f %.1f\n", latencies[latencies.size() / 2], latencies.back());
  XCloseDisplay(display);
  return 0;
}
