/* Helpers of waiting.sh, each a subcommand:
 *   mapped TIMEOUT_S [any]   waits for the first top-level window to be mapped
 *                            and prints when, in CLOCK_REALTIME nanoseconds;
 *                            with "any", windows that bypass the window
 *                            manager count too (evilwm's frames do)
 *   pixel X Y                prints the root window's pixel as RRGGBB
 *   close WINDOW             sends WM_DELETE_WINDOW, as a close button does
 *   opaque FILE              prints "x y RRGGBB" of an opaque, non-black pixel
 *                            near the top of an image file
 * Built with libX11 and SDL2_image by waiting.sh. */
#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <time.h>

static long long NowNs(void) {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

static int Mapped(Display* display, double timeout, int any) {
  Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);
  long long end = NowNs() + (long long)(timeout * 1e9);
  int fd = ConnectionNumber(display);
  while (NowNs() < end) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && (any || !event.xmap.override_redirect)) {
        printf("%lld\n", NowNs());
        return 0;
      }
    }
    fd_set set;
    FD_ZERO(&set);
    FD_SET(fd, &set);
    struct timeval wait = {0, 2000};
    select(fd + 1, &set, NULL, NULL, &wait);
  }
  return 1;
}

static int Pixel(Display* display, int x, int y) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 1;
  printf("%06lX\n", XGetPixel(image, 0, 0) & 0xFFFFFFUL);
  XDestroyImage(image);
  return 0;
}

static int Close(Display* display, Window window) {
  XEvent event;
  memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  return 0;
}

static int Opaque(const char* file) {
  SDL_Surface* loaded = IMG_Load(file);
  if (!loaded) return 1;
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!image) return 1;
  for (int y = image->h / 8; y < image->h / 2; ++y) {
    const Uint32* row = (const Uint32*)((const Uint8*)image->pixels + y * image->pitch);
    for (int x = image->w / 4; x < image->w * 3 / 4; ++x) {
      if ((row[x] >> 24) == 0xFF && (row[x] & 0xFFFFFF) != 0) {
        printf("%d %d %06X\n", x, y, row[x] & 0xFFFFFF);
        SDL_FreeSurface(image);
        return 0;
      }
    }
  }
  SDL_FreeSurface(image);
  return 1;
}

int main(int argc, char** argv) {
  if (argc >= 3 && strcmp(argv[1], "opaque") == 0) return Opaque(argv[2]);
  Display* display = XOpenDisplay(NULL);
  if (!display) return 2;
  int result = 2;
  if (argc >= 3 && strcmp(argv[1], "mapped") == 0)
    result = Mapped(display, atof(argv[2]), argc >= 4 && strcmp(argv[3], "any") == 0);
  else if (argc >= 4 && strcmp(argv[1], "pixel") == 0)
    result = Pixel(display, atoi(argv[2]), atoi(argv[3]));
  else if (argc >= 3 && strcmp(argv[1], "close") == 0)
    result = Close(display, (Window)strtoul(argv[2], NULL, 0));
  XCloseDisplay(display);
  return result;
}
