/* Switches the keyboard's layout as a desktop does, by locking the XKB group
   of its keymap, and presses keys as a person does (each held 100 ms), by X
   key code, in the group locked (xdotool would lock group 0 for its keys).
   Usage: group_key GROUP [KEYCODE...]. Exit 0 once done. */
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static void pause_ms(long ms) {
  const struct timespec wait = {ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&wait, NULL);
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: group_key GROUP [KEYCODE...]\n");
    return 2;
  }
  Display* display = XkbOpenDisplay(NULL, NULL, NULL, NULL, NULL, NULL);
  if (!display) {
    fprintf(stderr, "group_key: cannot open the display with XKB\n");
    return 1;
  }
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
    fprintf(stderr, "group_key: the display has no XTEST\n");
    return 1;
  }
  if (!XkbLockGroup(display, XkbUseCoreKbd, (unsigned)atoi(argv[1]))) {
    fprintf(stderr, "group_key: cannot lock group %s\n", argv[1]);
    return 1;
  }
  XSync(display, False);
  pause_ms(200);  /* a person presses the next key a while after the switch */
  for (int i = 2; i < argc; ++i) {
    const unsigned keycode = (unsigned)atoi(argv[i]);
    XTestFakeKeyEvent(display, keycode, True, CurrentTime);
    XSync(display, False);
    pause_ms(100);
    XTestFakeKeyEvent(display, keycode, False, CurrentTime);
    XSync(display, False);
    pause_ms(100);
  }
  XCloseDisplay(display);
  return 0;
}
