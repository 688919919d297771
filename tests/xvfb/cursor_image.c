// cursor_image: prints how many pixels of the pointer's current picture show
// (alpha above 0), as the X server draws it where the pointer stands: 0 for
// a hidden pointer. Reads XFixes' cursor image of $DISPLAY.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <stdio.h>

int main(void) {
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "cursor_image: cannot open the display\n");
    return 1;
  }
  int event, error;
  if (!XFixesQueryExtension(display, &event, &error)) {
    fprintf(stderr, "cursor_image: no XFixes\n");
    return 1;
  }
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (!image) {
    fprintf(stderr, "cursor_image: no cursor image\n");
    return 1;
  }
  long shown = 0;
  for (long i = 0; i < (long)image->width * image->height; ++i) shown += (image->pixels[i] >> 24) != 0;
  printf("%ld\n", shown);
  XFree(image);
  XCloseDisplay(display);
  return 0;
}
