// The picture: every frame is composed into a 640 by 480 surface of our own
// with SDL's surface blitters, then uploaded once to a streaming texture that
// is scaled to the screen with the aspect kept. Two canvases swap at each
// present, so the back buffer then holds the frame before last.
#include <SDL.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/input_mapping.h"
#include "platform/sdl/sdl_kit.h"
#include "platform/sdl/sdl_probe.h"

namespace sdlkit {

namespace {

struct Canvas {
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  SDL_Surface* back = nullptr;     // the drawing target
  SDL_Surface* front = nullptr;    // the frame shown last
  SDL_Surface* scratch = nullptr;  // ARGB8888 work area for stretched images and blended fills
  int weight = 255;                // 255 draws plainly; less blends by weight/255
  long presents = 0;
  FramePacer pacer;
  std::function<void(long)> presentHook;  // tests only (sdl_probe.h)
};

Canvas& C() {
  static Canvas canvas;
  return canvas;
}

SDL_Surface* NewSurface(Uint32 format) {
  return SDL_CreateRGBSurfaceWithFormat(0, SCREEN_WIDTH, SCREEN_HEIGHT, 32, format);
}

// Clips a rectangle given by exclusive corners to the screen; false when
// nothing of it is left.
bool ClipToScreen(int x1, int y1, int x2, int y2, SDL_Rect* clipped) {
  int left = std::max(x1, 0), top = std::max(y1, 0);
  int right = std::min(x2, static_cast<int>(SCREEN_WIDTH));
  int bottom = std::min(y2, static_cast<int>(SCREEN_HEIGHT));
  if (right <= left || bottom <= top) return false;
  *clipped = {left, top, right - left, bottom - top};
  return true;
}

// Blits with the blend state in force. followAlpha weighs each pixel by its
// own alpha as well; without it the source's alpha must be unused (XRGB) or
// opaque, since the whole area is weighed alike.
void Compose(SDL_Surface* source, const SDL_Rect* area, int x, int y, bool followAlpha) {
  Canvas& c = C();
  if (c.weight == 0) return;
  if (followAlpha || c.weight < 255) {
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(source, static_cast<Uint8>(c.weight));
  } else {
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  }
  SDL_Rect place{x, y, 0, 0};
  SDL_BlitSurface(source, area, c.back, &place);
}

// Nearest-neighbour sampling of the part of a stretched image that lies on
// the screen, into the scratch surface. Sampling is computed from the whole
// destination rectangle, so a clipped image shows exactly the pixels it would
// show unclipped (SDL_BlitScaled rounds the clipped source edge instead).
void StretchIntoScratch(SDL_Surface* image, int x1, int y1, int x2, int y2, const SDL_Rect& visible,
                        bool opaque) {
  SDL_Surface* scratch = C().scratch;
  const long long width = x2 - static_cast<long long>(x1), height = y2 - static_cast<long long>(y1);
  std::vector<int> sourceX(static_cast<size_t>(visible.w));
  for (int i = 0; i < visible.w; ++i) {
    long long offset = visible.x + i - static_cast<long long>(x1);
    sourceX[static_cast<size_t>(i)] = static_cast<int>((2 * offset + 1) * image->w / (2 * width));
  }
  const Uint32 forceAlpha = opaque ? 0xFF000000u : 0;
  for (int j = 0; j < visible.h; ++j) {
    long long offset = visible.y + j - static_cast<long long>(y1);
    int sourceY = static_cast<int>((2 * offset + 1) * image->h / (2 * height));
    const Uint32* from =
        reinterpret_cast<const Uint32*>(static_cast<const unsigned char*>(image->pixels) +
                                        static_cast<size_t>(sourceY) * image->pitch);
    Uint32* to = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(scratch->pixels) +
                                           static_cast<size_t>(j) * scratch->pitch);
    for (int i = 0; i < visible.w; ++i) to[i] = from[sourceX[static_cast<size_t>(i)]] | forceAlpha;
  }
}

// A rectangle of one colour with the blend state in force (SDL_FillRect alone
// does not blend).
void FillArea(int x1, int y1, int x2, int y2, unsigned color) {
  Canvas& c = C();
  SDL_Rect area;
  if (c.weight == 0 || !ClipToScreen(x1, y1, x2, y2, &area)) return;
  Uint32 pixel = 0xFF000000u | (color & 0xFFFFFFu);
  if (c.weight == 255) {
    SDL_FillRect(c.back, &area, pixel & 0xFFFFFFu);
    return;
  }
  SDL_Rect paint{0, 0, area.w, area.h};
  SDL_FillRect(c.scratch, &paint, pixel);
  Compose(c.scratch, &paint, area.x, area.y, false);
}

unsigned PixelOf(SDL_Surface* surface, int x, int y) {
  if (!Running() || !surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h)
    return 0xFFFFFFFFu;
  const Uint32* row = reinterpret_cast<const Uint32*>(
      static_cast<const unsigned char*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch);
  return row[x] & 0xFFFFFFu;
}

}  // namespace

bool OpenCanvas(SDL_Renderer* renderer) {
  Canvas& c = C();
  c = Canvas();
  c.renderer = renderer;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  c.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                SCREEN_WIDTH, SCREEN_HEIGHT);
  c.back = NewSurface(SDL_PIXELFORMAT_RGB888);
  c.front = NewSurface(SDL_PIXELFORMAT_RGB888);
  c.scratch = NewSurface(SDL_PIXELFORMAT_ARGB8888);
  if (!c.texture || !c.back || !c.front || !c.scratch) {
    CloseCanvas();
    return false;
  }
  return true;
}

void CloseCanvas() {
  Canvas& c = C();
  if (c.texture) SDL_DestroyTexture(c.texture);
  SDL_FreeSurface(c.back);
  SDL_FreeSurface(c.front);
  SDL_FreeSurface(c.scratch);
  c = Canvas();
}

long PresentCount() {
  return C().presents;
}

}  // namespace sdlkit

using namespace sdlkit;

int SelectBackBuffer(int target) {
  if (!Running() || target != TARGET_BACK_BUFFER) return -1;
  return 0;
}

int ClearScreen() {
  if (!Running()) return -1;
  SDL_FillRect(C().back, nullptr, 0);
  return 0;
}

int SetBlendMode(int mode, int alpha) {
  if (!Running() || (mode != BLEND_NONE && mode != BLEND_ALPHA)) return -1;
  C().weight = mode == BLEND_ALPHA ? std::clamp(alpha, 0, 255) : 255;
  return 0;
}

int DrawImage(int x, int y, int image, int transparent) {
  if (!Running()) return -1;
  // Drawn opaque but weighed: the alpha-free copy, so that only the weight counts.
  bool weighedOpaque = !transparent && C().weight < 255;
  SDL_Surface* source = weighedOpaque ? OpaqueImage(image) : KeyedImage(image);
  if (!source) return -1;
  Compose(source, nullptr, x, y, transparent != 0);
  return 0;
}

int DrawImageStretched(int x1, int y1, int x2, int y2, int image, int transparent) {
  if (!Running()) return -1;
  SDL_Surface* source = KeyedImage(image);
  if (!source) return -1;
  SDL_Rect visible;
  if (x2 <= x1 || y2 <= y1 || !ClipToScreen(x1, y1, x2, y2, &visible)) return 0;
  StretchIntoScratch(source, x1, y1, x2, y2, visible, !transparent);
  SDL_Rect area{0, 0, visible.w, visible.h};
  Compose(C().scratch, &area, visible.x, visible.y, transparent != 0);
  return 0;
}

int DrawRectangle(int x1, int y1, int x2, int y2, unsigned color, int filled) {
  if (!Running()) return -1;
  if (x2 <= x1 || y2 <= y1) return 0;
  if (filled) {
    FillArea(x1, y1, x2, y2, color);
    return 0;
  }
  // Four edges that do not overlap, so a blended outline is weighed once per pixel.
  FillArea(x1, y1, x2, y1 + 1, color);
  if (y2 - y1 > 1) FillArea(x1, y2 - 1, x2, y2, color);
  if (y2 - y1 > 2) {
    FillArea(x1, y1 + 1, x1 + 1, y2 - 1, color);
    if (x2 - x1 > 1) FillArea(x2 - 1, y1 + 1, x2, y2 - 1, color);
  }
  return 0;
}

unsigned MakeColor(int red, int green, int blue) {
  auto channel = [](int value) { return static_cast<unsigned>(std::clamp(value, 0, 255)); };
  return channel(red) << 16 | channel(green) << 8 | channel(blue);
}

int PresentFrame() {
  if (!Running()) return -1;
  Canvas& c = C();
  long long delay = c.pacer.DelayBeforeFrame(NowMicros());
  if (delay >= 1000) SDL_Delay(static_cast<Uint32>(delay / 1000));

  SDL_UpdateTexture(c.texture, nullptr, c.back->pixels, c.back->pitch);
  SDL_SetRenderDrawColor(c.renderer, 0, 0, 0, 255);
  SDL_RenderClear(c.renderer);
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(c.renderer, &outputWidth, &outputHeight);
  Letterbox box = FitPicture(outputWidth, outputHeight);
  SDL_Rect place{box.x, box.y, box.w, box.h};
  SDL_RenderCopy(c.renderer, c.texture, nullptr, &place);
  SDL_RenderPresent(c.renderer);

  std::swap(c.front, c.back);
  ++c.presents;
  if (c.presentHook) c.presentHook(c.presents);
  return 0;
}

void OnPresent(std::function<void(long)> hook) {
  C().presentHook = std::move(hook);
}

unsigned PresentedPixel(int x, int y) {
  return PixelOf(C().front, x, y);
}

unsigned BackBufferPixel(int x, int y) {
  return PixelOf(C().back, x, y);
}
