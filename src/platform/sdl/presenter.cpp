/*
 * Opens one of two ways to the screen and sends each picture through it. OpenPresenter reads the
 * display's traits, tries the preferred way and falls back to the other; the choice is kept in one
 * static Presenter, where a null renderer stands for the window surface. ShowPicture follows that
 * choice, and both ways place the picture with FitPicture and blacken what it leaves free. Before
 * OpenPresenter and after ClosePresenter there is no window, and ShowPicture does nothing.
 */
#include "platform/sdl/presenter.h"

#include <SDL.h>
#include <SDL_syswm.h>
#ifdef HEXFLIP_X11
#include <X11/Xlib.h>
#endif

#include <cstdlib>
#include <cstring>

#include "platform/sdl/input_mapping.h"
#include "platform/sdl/sdl_kit.h"

namespace sdlkit {

namespace {

struct Presenter {
  // Borrowed: ClosePresenter destroys the texture and the renderer but leaves the window to its
  // owner.
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;  // null on the window surface way
  SDL_Texture* texture = nullptr;
  int textureWidth = 0, textureHeight = 0;
};

Presenter& P() {
  static Presenter presenter;
  return presenter;
}

bool EnvironmentSays(const char* name) {
  const char* value = std::getenv(name);
  // Unset, empty, "0" and "false" mean no; anything else means yes.
  return value && *value && std::strcmp(value, "0") != 0 && std::strcmp(value, "false") != 0;
}

// Asks the X server whether it renders OpenGL directly (on a GPU).
#ifdef HEXFLIP_X11
bool HasDirectRendering(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL fills the structure in only when the caller has put its own SDL version there first.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  for (const char* name : {"DRI3", "DRI2", "NV-GLX"}) {
    int opcode = 0, event = 0, error = 0;
    if (XQueryExtension(info.info.x11.display, name, &opcode, &event, &error)) return true;
  }
  return false;
}
#else
bool HasDirectRendering(SDL_Window*) {
  return false;
}
#endif

DisplayTraits TraitsOf(SDL_Window* window) {
  DisplayTraits traits;
  const char* driver = SDL_GetCurrentVideoDriver();
  traits.x11 = driver && std::strcmp(driver, "x11") == 0;
  traits.directRendering = traits.x11 && HasDirectRendering(window);
  traits.softwareGlForced = EnvironmentSays("LIBGL_ALWAYS_SOFTWARE");
  // SDL_FRAMEBUFFER_ACCELERATION=0 asks for no renderer; any other value for one.
  const char* acceleration = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  traits.accelerationRefused = acceleration && std::strcmp(acceleration, "0") == 0;
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  // "1" or "opengl" as the acceleration hint counts as naming a renderer; "0", empty or unset does
  // not.
  traits.renderDriverNamed =
      (named && *named) || (acceleration && *acceleration && !traits.accelerationRefused);
  return traits;
}

bool OpenRenderer(Presenter& p) {
  p.renderer = SDL_CreateRenderer(p.window, -1, 0);
  if (!p.renderer) return false;
  SDL_RenderSetVSync(p.renderer, 1);  // against tearing only; PresentFrame keeps the pace
  return true;
}

bool OpenWindowSurface(Presenter& p) {
  // Without this SDL would back the window surface with a renderer of its own.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_GetWindowSurface(p.window) != nullptr;
}

bool FitTexture(Presenter& p, int width, int height) {
  if (p.texture && p.textureWidth == width && p.textureHeight == height) return true;
  if (p.texture) SDL_DestroyTexture(p.texture);
  // SDL reads this hint when a texture is created, so it has to be set before the call below.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  p.texture = SDL_CreateTexture(p.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                width, height);
  // A failed creation leaves the size at 0, and the next picture tries again.
  p.textureWidth = p.texture ? width : 0;
  p.textureHeight = p.texture ? height : 0;
  return p.texture != nullptr;
}

void ShowThroughRenderer(Presenter& p, SDL_Surface* picture, bool changed) {
  // Worked out before FitTexture, which updates the sizes compared here. A new texture has no
  // picture in it yet, so it needs the upload even when `changed` is false.
  bool fresh = !p.texture || p.textureWidth != picture->w || p.textureHeight != picture->h;
  if (!FitTexture(p, picture->w, picture->h)) return;
  if (changed || fresh) SDL_UpdateTexture(p.texture, nullptr, picture->pixels, picture->pitch);
  SDL_SetRenderDrawColor(p.renderer, 0, 0, 0, 255);
  // The whole target is cleared for every frame, since its content is not kept after a present;
  // this also makes the borders black.
  SDL_RenderClear(p.renderer);
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(p.renderer, &outputWidth, &outputHeight);
  Letterbox box = FitPicture(outputWidth, outputHeight);
  SDL_Rect place{box.x, box.y, box.w, box.h};
  SDL_RenderCopy(p.renderer, p.texture, nullptr, &place);
  SDL_RenderPresent(p.renderer);
}

void ShowThroughWindowSurface(Presenter& p, SDL_Surface* picture) {
  // Asked for every time: a resized window gets a new surface.
  SDL_Surface* screen = SDL_GetWindowSurface(p.window);
  if (!screen) return;
  Letterbox box = FitPicture(screen->w, screen->h);
  SDL_Rect place{box.x, box.y, box.w, box.h};
  // Filled only when the picture leaves part of the window free; otherwise the blit covers it all.
  if (box.x > 0 || box.y > 0 || box.w < screen->w || box.h < screen->h)
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
  // Copies the pixels as they are instead of blending them with what the window showed before.
  SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
  if (box.w == picture->w && box.h == picture->h) {
    SDL_BlitSurface(picture, nullptr, screen, &place);
  } else if (picture->format->format == screen->format->format) {
    // The same filtering as the renderer's linear scaling.
    SDL_SoftStretchLinear(picture, nullptr, screen, &place);
  } else {
    // SDL_SoftStretchLinear needs equal formats on both sides; this call converts while it scales.
    SDL_BlitScaled(picture, nullptr, screen, &place);
  }
  SDL_UpdateWindowSurface(p.window);
}

}  // namespace

bool PrefersWindowSurface(const DisplayTraits& traits) {
  // The order of the tests is the order of precedence: a named renderer wins even over a refused
  // acceleration, and the X11 questions count only when the user has said nothing.
  if (traits.renderDriverNamed) return false;
  if (traits.accelerationRefused) return true;
  if (!traits.x11) return false;
  return traits.softwareGlForced || !traits.directRendering;
}

bool OpenPresenter(SDL_Window* window) {
  Presenter& p = P();
  p = Presenter();
  p.window = window;
  const bool surfaceFirst = PrefersWindowSurface(TraitsOf(window));
  if (surfaceFirst && OpenWindowSurface(p)) return true;
  if (OpenRenderer(p)) return true;
  // Reached when no renderer could be made. If the window surface was tried first it has already
  // failed, so it is not tried again.
  return !surfaceFirst && OpenWindowSurface(p);
}

void ClosePresenter() {
  Presenter& p = P();
  // The texture goes first: destroying the renderer frees its textures too, and the pointer would
  // then be stale.
  if (p.texture) SDL_DestroyTexture(p.texture);
  if (p.renderer) SDL_DestroyRenderer(p.renderer);
  p = Presenter();
}

void ShowPicture(SDL_Surface* picture, bool changed) {
  Presenter& p = P();
  if (!p.window || !picture) return;
  if (p.renderer) {
    ShowThroughRenderer(p, picture, changed);
  } else {
    ShowThroughWindowSurface(p, picture);
  }
}

bool PresentsThroughWindowSurface() {
  return P().window && !P().renderer;
}

}  // namespace sdlkit
