// The picture: every frame is composed into a surface of our own of 640 by
// 480 times the picture factor (1 to 3, chosen for the screen, see
// picture_scale.h) with SDL's surface blitters, then uploaded once to a
// streaming texture that is scaled to the screen with the aspect kept. Two
// canvases swap at each present, so the back buffer then holds the frame
// before last. Every drawing operation takes 640 by 480 coordinates; they are
// multiplied here, and images come from files drawn at the same factor.
#include <SDL.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/data_path.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/input_mapping.h"
#include "platform/sdl/picture_scale.h"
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
  int factor = 1;                  // device pixels per picture pixel
  long presents = 0;
  FramePacer pacer;
};

Canvas& C() {
  static Canvas canvas;
  return canvas;
}

SDL_Surface* NewSurface(Uint32 format, int factor) {
  return SDL_CreateRGBSurfaceWithFormat(0, SCREEN_WIDTH * factor, SCREEN_HEIGHT * factor, 32,
                                        format);
}

// A rectangle of the canvas in device pixels, by exclusive corners.
struct DeviceRect {
  long long x1, y1, x2, y2;
};

// Picture coordinates (x1, y1, x2, y2) on the canvas.
DeviceRect OnCanvas(int x1, int y1, int x2, int y2) {
  const long long f = C().factor;
  return {x1 * f, y1 * f, x2 * f, y2 * f};
}

// Clips a device rectangle to the canvas; false when nothing of it is left.
bool ClipToCanvas(const DeviceRect& r, SDL_Rect* clipped) {
  const long long f = C().factor;
  long long left = std::max(r.x1, 0LL), top = std::max(r.y1, 0LL);
  long long right = std::min(r.x2, SCREEN_WIDTH * f);
  long long bottom = std::min(r.y2, SCREEN_HEIGHT * f);
  if (right <= left || bottom <= top) return false;
  *clipped = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
              static_cast<int>(bottom - top)};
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
// the canvas, into the scratch surface. Sampling is computed from the whole
// destination rectangle, so a clipped image shows exactly the pixels it would
// show unclipped (SDL_BlitScaled rounds the clipped source edge instead).
void StretchIntoScratch(SDL_Surface* image, const DeviceRect& target, const SDL_Rect& visible,
                        bool opaque) {
  SDL_Surface* scratch = C().scratch;
  const long long width = target.x2 - target.x1, height = target.y2 - target.y1;
  std::vector<int> sourceX(static_cast<size_t>(visible.w));
  for (int i = 0; i < visible.w; ++i) {
    long long offset = visible.x + i - target.x1;
    sourceX[static_cast<size_t>(i)] = static_cast<int>((2 * offset + 1) * image->w / (2 * width));
  }
  const Uint32 forceAlpha = opaque ? 0xFF000000u : 0;
  for (int j = 0; j < visible.h; ++j) {
    long long offset = visible.y + j - target.y1;
    int sourceY = static_cast<int>((2 * offset + 1) * image->h / (2 * height));
    const Uint32* from =
        reinterpret_cast<const Uint32*>(static_cast<const unsigned char*>(image->pixels) +
                                        static_cast<size_t>(sourceY) * image->pitch);
    Uint32* to = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(scratch->pixels) +
                                           static_cast<size_t>(j) * scratch->pitch);
    for (int i = 0; i < visible.w; ++i) to[i] = from[sourceX[static_cast<size_t>(i)]] | forceAlpha;
  }
}

// Draws an image over a device rectangle, stretched when its own size differs.
void ComposeImage(SDL_Surface* image, const DeviceRect& target, bool transparent) {
  SDL_Rect visible;
  if (target.x2 <= target.x1 || target.y2 <= target.y1 || !ClipToCanvas(target, &visible)) return;
  if (target.x2 - target.x1 == image->w && target.y2 - target.y1 == image->h) {
    // Only the visible part is blitted, so no coordinate leaves the canvas.
    SDL_Rect part{static_cast<int>(visible.x - target.x1), static_cast<int>(visible.y - target.y1),
                  visible.w, visible.h};
    Compose(image, &part, visible.x, visible.y, transparent);
    return;
  }
  StretchIntoScratch(image, target, visible, !transparent);
  SDL_Rect area{0, 0, visible.w, visible.h};
  Compose(C().scratch, &area, visible.x, visible.y, transparent);
}

// A rectangle of one colour, in picture coordinates, with the blend state in
// force (SDL_FillRect alone does not blend).
void FillArea(int x1, int y1, int x2, int y2, unsigned color) {
  Canvas& c = C();
  SDL_Rect area;
  if (c.weight == 0 || !ClipToCanvas(OnCanvas(x1, y1, x2, y2), &area)) return;
  Uint32 pixel = 0xFF000000u | (color & 0xFFFFFFu);
  if (c.weight == 255) {
    SDL_FillRect(c.back, &area, pixel & 0xFFFFFFu);
    return;
  }
  SDL_Rect paint{0, 0, area.w, area.h};
  SDL_FillRect(c.scratch, &paint, pixel);
  Compose(c.scratch, &paint, area.x, area.y, false);
}

// A pixel by its device coordinates.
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
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
  c.factor = ChoosePictureFactor(outputWidth, outputHeight, RequestedPictureScale(), [](int f) {
    return HasDataFolder(("image@" + std::to_string(f) + "x").c_str());
  });
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  c.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                SCREEN_WIDTH * c.factor, SCREEN_HEIGHT * c.factor);
  c.back = NewSurface(SDL_PIXELFORMAT_RGB888, c.factor);
  c.front = NewSurface(SDL_PIXELFORMAT_RGB888, c.factor);
  c.scratch = NewSurface(SDL_PIXELFORMAT_ARGB8888, c.factor);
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

int PictureFactor() {
  return C().factor;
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
  // The image's size in picture pixels, placed on the canvas at its factor.
  const int own = ImageFactor(image);
  const long long width = source->w / own, height = source->h / own;
  const long long f = C().factor;
  ComposeImage(source, {x * f, y * f, (x + width) * f, (y + height) * f}, transparent != 0);
  return 0;
}

int DrawImageStretched(int x1, int y1, int x2, int y2, int image, int transparent) {
  if (!Running()) return -1;
  SDL_Surface* source = KeyedImage(image);
  if (!source) return -1;
  const DeviceRect to = OnCanvas(x1, y1, x2, y2);
  SDL_Rect visible;
  if (x2 <= x1 || y2 <= y1 || !ClipToCanvas(to, &visible)) return 0;
  StretchIntoScratch(source, to, visible, !transparent);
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
  return 0;
}

namespace {

// The device pixel at the top-left of a picture pixel.
unsigned PicturePixelOf(SDL_Surface* surface, int x, int y) {
  if (x < 0 || y < 0 || x >= SCREEN_WIDTH || y >= SCREEN_HEIGHT) return 0xFFFFFFFFu;
  return PixelOf(surface, x * C().factor, y * C().factor);
}

}  // namespace

unsigned PresentedPixel(int x, int y) {
  return PicturePixelOf(C().front, x, y);
}

unsigned BackBufferPixel(int x, int y) {
  return PicturePixelOf(C().back, x, y);
}

int CanvasFactor() {
  return Running() ? C().factor : 0;
}

unsigned PresentedDevicePixel(int x, int y) {
  return PixelOf(C().front, x, y);
}

unsigned BackBufferDevicePixel(int x, int y) {
  return PixelOf(C().back, x, y);
}
