/* A small X client for the end-to-end checks: sends WM_DELETE_WINDOW as a
 * close button does, and grabs an area of the screen as raw pixels (three
 * bytes each, blue, green, red). */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
int main(int argc, char** argv) {
  Display* display = XOpenDisplay(NULL);
  if (!display || argc < 2) return 1;
  if (strcmp(argv[1], "close") == 0 && argc == 3) {
    XEvent event = {0};
    event.xclient.type = ClientMessage;
    event.xclient.window = strtoul(argv[2], NULL, 0);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
  } else if (strcmp(argv[1], "grab") == 0 && argc == 6) {
    int x = atoi(argv[2]), y = atoi(argv[3]), w = atoi(argv[4]), h = atoi(argv[5]);
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, w, h, AllPlanes, ZPixmap);
    if (!image) return 1;
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        unsigned long pixel = XGetPixel(image, i, j) & 0xFFFFFF;
        fwrite(&pixel, 3, 1, stdout);
      }
    XDestroyImage(image);
  } else {
    return 1;
  }
  XCloseDisplay(display);
  return 0;
}
