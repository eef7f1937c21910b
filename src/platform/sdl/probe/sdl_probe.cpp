/*
 * Reads single pixels back from the kit's canvases and from the window, and steers how the kit
 * presents. Canvas reads all end in PixelOf, which checks the bounds in device pixels; the picture
 * versions first check and scale their coordinates. WindowPixel goes to the window itself, by way
 * of its renderer or its surface, whichever it has.
 */
#include "platform/sdl/probe/sdl_probe.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "platform/platform.h"
#include "platform/sdl/sdl_kit.h"

namespace {

// Cannot be mistaken for a colour, as real pixels are masked to their low 24 bits.
constexpr unsigned kNoPixel = 0xFFFFFFFFu;

// A pixel by its device coordinates.
unsigned PixelOf(SDL_Surface* surface, int x, int y) {
  if (!sdlkit::Running() || !surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h)
    return kNoPixel;
  // Rows are stepped in bytes by the pitch, which may be larger than the width times 4.
  const Uint32* row = reinterpret_cast<const Uint32*>(
      static_cast<const unsigned char*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch);
  return row[x] & 0xFFFFFFu;
}

// The device pixel at the top-left of a picture pixel.
unsigned PicturePixelOf(SDL_Surface* surface, int x, int y) {
  if (x < 0 || y < 0 || x >= SCREEN_WIDTH || y >= SCREEN_HEIGHT) return kNoPixel;
  const int factor = sdlkit::PictureFactor();
  // At factor 2, picture pixel (10, 5) is read at device pixel (20, 10).
  return PixelOf(surface, x * factor, y * factor);
}

}  // namespace

unsigned PresentedPixel(int x, int y) {
  return PicturePixelOf(sdlkit::ShownCanvas(), x, y);
}

unsigned BackBufferPixel(int x, int y) {
  return PicturePixelOf(sdlkit::BackCanvas(), x, y);
}

int CanvasFactor() {
  return sdlkit::Running() ? sdlkit::PictureFactor() : 0;
}

unsigned PresentedDevicePixel(int x, int y) {
  return PixelOf(sdlkit::ShownCanvas(), x, y);
}

unsigned BackBufferDevicePixel(int x, int y) {
  return PixelOf(sdlkit::BackCanvas(), x, y);
}

long ShownFrameCount() {
  return sdlkit::ShownCount();
}

void SetUnchangedFramesSkipped(int skipped) {
  sdlkit::SkipUnchangedFrames(skipped != 0);
}

unsigned WindowPixel(int x, int y) {
  SDL_Window* window = sdlkit::Window();
  if (!window || x < 0 || y < 0) return kNoPixel;
  SDL_Rect one{x, y, 1, 1};
  Uint32 pixel = 0;
  // SDL gives null here for a window without a renderer, which leads to the window surface below.
  if (SDL_Renderer* renderer = SDL_GetRenderer(window)) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    if (x >= width || y >= height ||
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGB888, &pixel, 4) != 0)
      return kNoPixel;
    return pixel & 0xFFFFFFu;
  }
  SDL_Surface* screen = SDL_GetWindowSurface(window);
  if (!screen || x >= screen->w || y >= screen->h) return kNoPixel;
  // Blitting into a surface of one pixel has SDL convert from the window's format, whatever it is,
  // to 0xRRGGBB.
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGB888);
  if (!target) return kNoPixel;
  SDL_SetSurfaceBlendMode(screen, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(screen, &one, target, nullptr);
  pixel = *static_cast<Uint32*>(target->pixels);
  SDL_FreeSurface(target);
  return pixel & 0xFFFFFFu;
}

namespace {

// An environment variable as it was before the first ChoosePresentPath.
struct SavedVariable {
  explicit SavedVariable(const char* variable) : name(variable) {
    const char* value = std::getenv(name);
    set = value != nullptr;
    // Copied, because a later setenv or unsetenv may invalidate the text getenv returned.
    if (set) before = value;
  }
  void Restore() const {
    if (set)
      setenv(name, before.c_str(), 1);
    else
      unsetenv(name);
  }
  const char* name;
  bool set = false;
  std::string before;
};

}  // namespace

void ChoosePresentPath(int windowSurface) {
  // Being static, both are saved on the first call alone, before anything is changed.
  static const SavedVariable driver("SDL_RENDER_DRIVER");
  static const SavedVariable acceleration("SDL_FRAMEBUFFER_ACCELERATION");
  // Each call starts from the saved values, so choosing 1 and then 0 does not leave the
  // acceleration refused.
  driver.Restore();
  acceleration.Restore();
  if (windowSurface == 1) {
    unsetenv("SDL_RENDER_DRIVER");
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  } else if (windowSurface == 0) {
    // The last 0 means no overwriting: a driver already named in the environment stays.
    setenv("SDL_RENDER_DRIVER", "software", 0);
  }
}

void OnPresent(std::function<void(long presents)> hook) {
  sdlkit::SetPresentWatcher(std::move(hook));
}
