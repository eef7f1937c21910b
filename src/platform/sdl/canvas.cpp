// The picture: every frame is composed into a surface of our own of 640 by
// 480 times the picture factor (1 to 3, chosen for the window, see
// picture_scale.h) with SDL's surface blitters and handed to the presenter,
// which scales it to the screen with the aspect kept. Two canvases swap at
// each present, so the back buffer then holds the frame before last. Every
// drawing operation takes 640 by 480 coordinates; they are multiplied when
// the calls are composed, and images come from files drawn at the factor.
//
// Drawing calls are kept and carried out at the present. A frame whose calls
// stand alone and are those of the frame on screen would show the same
// picture: it is not composed nor shown again, only held to its deadline. The
// back buffer would then hold that same picture too; it is copied from the
// front only when a frame draws over it.
#include <SDL.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/data_path.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/picture_scale.h"
#include "platform/sdl/presenter.h"
#include "platform/sdl/sdl_kit.h"

namespace sdlkit {

namespace {

struct Canvas {
  SDL_Surface* back = nullptr;     // the drawing target
  SDL_Surface* front = nullptr;    // the frame shown last
  SDL_Surface* scratch = nullptr;  // ARGB8888 work area for stretched images and blended fills
  int weight = 255;                // 255 draws plainly; less blends by weight/255
  DrawList pending{SCREEN_WIDTH, SCREEN_HEIGHT};  // this frame's calls
  size_t composed = 0;                            // how many of them are already in `back`
  DrawList shown{SCREEN_WIDTH, SCREEN_HEIGHT};    // the calls of the frame on screen
  bool backIsFront = false;  // `back` stands for a copy of `front` not made yet
  bool screenStale = false;  // the window lost its picture (uncovered, resized)
  bool skipping = true;
  long presents = 0;
  long shows = 0;  // frames composed and shown, not left unshown
  FramePacer pacer;
  std::function<void(long)> presentWatcher;  // see SetPresentWatcher
};

Canvas& C() {
  static Canvas canvas;
  return canvas;
}

SDL_Surface* NewSurface(Uint32 format, int factor) {
  return SDL_CreateRGBSurfaceWithFormat(0, SCREEN_WIDTH * factor, SCREEN_HEIGHT * factor, 32,
                                        format);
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

// A rectangle of the canvas in device pixels, by exclusive corners.
struct DeviceRect {
  long long x1, y1, x2, y2;
};

// Picture coordinates (x1, y1, x2, y2) on the canvas.
DeviceRect OnCanvas(int x1, int y1, int x2, int y2) {
  const long long f = PictureFactor();
  return {x1 * f, y1 * f, x2 * f, y2 * f};
}

// Clips a device rectangle to the canvas; false when nothing of it is left.
bool ClipToCanvas(const DeviceRect& r, SDL_Rect* clipped) {
  const long long f = PictureFactor();
  long long left = std::max(r.x1, 0LL), top = std::max(r.y1, 0LL);
  long long right = std::min(r.x2, SCREEN_WIDTH * f);
  long long bottom = std::min(r.y2, SCREEN_HEIGHT * f);
  if (right <= left || bottom <= top) return false;
  *clipped = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
              static_cast<int>(bottom - top)};
  return true;
}

// Blits at a weight. followAlpha weighs each pixel by its own alpha as well;
// without it the source's alpha must be unused (XRGB) or opaque, since the
// whole area is weighed alike.
void Compose(SDL_Surface* source, const SDL_Rect* area, int x, int y, bool followAlpha,
             int weight) {
  if (weight == 0) return;
  if (followAlpha || weight < 255) {
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(source, static_cast<Uint8>(weight));
  } else {
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  }
  SDL_Rect place{x, y, 0, 0};
  SDL_BlitSurface(source, area, C().back, &place);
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

// A rectangle of one colour, in picture coordinates, at a weight (SDL_FillRect
// alone does not blend).
void FillArea(int x1, int y1, int x2, int y2, unsigned color, int weight) {
  Canvas& c = C();
  SDL_Rect area;
  if (weight == 0 || !ClipToCanvas(OnCanvas(x1, y1, x2, y2), &area)) return;
  Uint32 pixel = 0xFF000000u | (color & 0xFFFFFFu);
  if (weight == 255) {
    SDL_FillRect(c.back, &area, pixel & 0xFFFFFFu);
    return;
  }
  SDL_Rect paint{0, 0, area.w, area.h};
  SDL_FillRect(c.scratch, &paint, pixel);
  Compose(c.scratch, &paint, area.x, area.y, false, weight);
}

// Draws an image over a device rectangle, stretched when its own size differs.
void ComposeOver(SDL_Surface* image, const DeviceRect& target, bool transparent, int weight) {
  SDL_Rect visible;
  if (target.x2 <= target.x1 || target.y2 <= target.y1 || !ClipToCanvas(target, &visible)) return;
  if (target.x2 - target.x1 == image->w && target.y2 - target.y1 == image->h) {
    // Only the visible part is blitted, so no coordinate leaves the canvas.
    SDL_Rect part{static_cast<int>(visible.x - target.x1), static_cast<int>(visible.y - target.y1),
                  visible.w, visible.h};
    Compose(image, &part, visible.x, visible.y, transparent, weight);
    return;
  }
  StretchIntoScratch(image, target, visible, !transparent);
  SDL_Rect area{0, 0, visible.w, visible.h};
  Compose(C().scratch, &area, visible.x, visible.y, transparent, weight);
}

void ComposeImage(const DrawCall& call) {
  // Drawn opaque but weighed: the alpha-free copy, so that only the weight counts.
  bool weighedOpaque = !call.transparent && call.weight < 255;
  SDL_Surface* source = weighedOpaque ? OpaqueImage(call.image) : KeyedImage(call.image);
  // x2, y2 are the image's own size in picture pixels from x1, y1.
  if (source)
    ComposeOver(source, OnCanvas(call.x1, call.y1, call.x2, call.y2), call.transparent,
                call.weight);
}

void ComposeStretched(const DrawCall& call) {
  SDL_Surface* source = KeyedImage(call.image);
  const DeviceRect target = OnCanvas(call.x1, call.y1, call.x2, call.y2);
  SDL_Rect visible;
  if (!source || !ClipToCanvas(target, &visible)) return;
  StretchIntoScratch(source, target, visible, !call.transparent);
  SDL_Rect area{0, 0, visible.w, visible.h};
  Compose(C().scratch, &area, visible.x, visible.y, call.transparent, call.weight);
}

void ComposeCall(const DrawCall& call) {
  switch (call.kind) {
    case DrawCall::CLEAR:
      SDL_FillRect(C().back, nullptr, 0);
      break;
    case DrawCall::IMAGE:
      ComposeImage(call);
      break;
    case DrawCall::STRETCHED:
      ComposeStretched(call);
      break;
    case DrawCall::FILL:
      FillArea(call.x1, call.y1, call.x2, call.y2, call.color, call.weight);
      break;
  }
}

// Gives `back` the picture it stands for before anything is drawn over it.
void MakeBackReal() {
  Canvas& c = C();
  if (!c.backIsFront) return;
  c.backIsFront = false;
  if (c.pending.StandsAlone()) return;  // the calls cover it all anyway
  SDL_SetSurfaceBlendMode(c.front, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(c.front, nullptr, c.back, nullptr);
}

// Carries out the calls of this frame not yet in `back`.
void ComposePending() {
  Canvas& c = C();
  const std::vector<DrawCall>& calls = c.pending.Calls();
  if (c.composed >= calls.size() && !c.backIsFront) return;
  MakeBackReal();
  for (size_t k = c.composed; k < calls.size(); ++k) ComposeCall(calls[k]);
  c.composed = calls.size();
}

int Record(const DrawCall& call) {
  Canvas& c = C();
  size_t before = c.pending.Calls().size();
  c.pending.Add(call);
  // A covering call restarted the list: it is drawn over whatever `back` holds.
  if (c.pending.Calls().size() <= before) c.composed = 0;
  return 0;
}

// A call over (x1, y1)-(x2, y2) at the weight in force; image calls name
// their image and its transparency flag.
DrawCall CallOver(DrawCall::Kind kind, int x1, int y1, int x2, int y2, int image = -1,
                  int transparent = 0) {
  DrawCall call;
  call.kind = kind;
  call.x1 = x1;
  call.y1 = y1;
  call.x2 = x2;
  call.y2 = y2;
  call.image = image;
  call.transparent = transparent != 0;
  call.weight = C().weight;
  return call;
}

void RecordFill(int x1, int y1, int x2, int y2, unsigned color) {
  DrawCall call = CallOver(DrawCall::FILL, x1, y1, x2, y2);
  call.color = color & 0xFFFFFFu;
  Record(call);
}

// The frame on screen would be shown again, so showing it can be left out.
bool ShowsWhatIsShown() {
  const Canvas& c = C();
  return c.skipping && c.shows > 0 && c.pending.StandsAlone() && c.pending == c.shown;
}

}  // namespace

bool OpenCanvas() {
  Canvas& c = C();
  c = Canvas();
  int width = 0, height = 0;
  SDL_GetWindowSizeInPixels(Window(), &width, &height);
  const int factor = ChoosePictureFactor(width, height, RequestedPictureScale(), [](int f) {
    return HasDataFolder(("image@" + std::to_string(f) + "x").c_str());
  });
  SetPictureFactor(factor);
  c.back = NewSurface(SDL_PIXELFORMAT_RGB888, factor);
  c.front = NewSurface(SDL_PIXELFORMAT_RGB888, factor);
  c.scratch = NewSurface(SDL_PIXELFORMAT_ARGB8888, factor);
  if (!c.back || !c.front || !c.scratch) {
    CloseCanvas();
    return false;
  }
  return true;
}

void CloseCanvas() {
  Canvas& c = C();
  SDL_FreeSurface(c.back);
  SDL_FreeSurface(c.front);
  SDL_FreeSurface(c.scratch);
  c = Canvas();
  SetPictureFactor(1);
}

long PresentCount() {
  return C().presents;
}

void FlushDrawing() {
  if (C().back) ComposePending();
}

void ScreenLostPicture() {
  C().screenStale = true;
}

void RestoreScreen() {
  Canvas& c = C();
  if (!c.screenStale || c.shows == 0) return;
  c.screenStale = false;
  ShowPicture(c.front, false);
}

}  // namespace sdlkit

using namespace sdlkit;

int ReleaseImage(int image) {
  FlushDrawing();  // calls of this frame may still draw it
  return ForgetImage(image) ? 0 : -1;
}

int SelectBackBuffer(int target) {
  if (!Running() || target != TARGET_BACK_BUFFER) return -1;
  return 0;
}

int ClearScreen() {
  if (!Running()) return -1;
  return Record(DrawCall{});
}

int SetBlendMode(int mode, int alpha) {
  if (!Running() || (mode != BLEND_NONE && mode != BLEND_ALPHA)) return -1;
  C().weight = mode == BLEND_ALPHA ? std::clamp(alpha, 0, 255) : 255;
  return 0;
}

int DrawImage(int x, int y, int image, int transparent) {
  if (!Running()) return -1;
  SDL_Surface* source = KeyedImage(image);
  if (!source) return -1;
  auto end = [](int start, int size) {
    return static_cast<int>(std::min<long long>(static_cast<long long>(start) + size, INT_MAX));
  };
  // The image's size in picture pixels: its file may be drawn at another factor.
  const int own = ImageFactor(image);
  return Record(CallOver(DrawCall::IMAGE, x, y, end(x, source->w / own), end(y, source->h / own),
                         image, transparent));
}

int DrawImageStretched(int x1, int y1, int x2, int y2, int image, int transparent) {
  if (!Running()) return -1;
  if (!KeyedImage(image)) return -1;
  SDL_Rect visible;
  if (x2 <= x1 || y2 <= y1 || !ClipToScreen(x1, y1, x2, y2, &visible)) return 0;
  return Record(CallOver(DrawCall::STRETCHED, x1, y1, x2, y2, image, transparent));
}

int DrawRectangle(int x1, int y1, int x2, int y2, unsigned color, int filled) {
  if (!Running()) return -1;
  if (x2 <= x1 || y2 <= y1) return 0;
  if (filled) {
    RecordFill(x1, y1, x2, y2, color);
    return 0;
  }
  // Four edges that do not overlap, so a blended outline is weighed once per pixel.
  RecordFill(x1, y1, x2, y1 + 1, color);
  if (y2 - y1 > 1) RecordFill(x1, y2 - 1, x2, y2, color);
  if (y2 - y1 > 2) {
    RecordFill(x1, y1 + 1, x1 + 1, y2 - 1, color);
    if (x2 - x1 > 1) RecordFill(x2 - 1, y1 + 1, x2, y2 - 1, color);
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

  if (ShowsWhatIsShown()) {
    // The frame shown again would leave this same picture behind in `back`.
    c.backIsFront = true;
    RestoreScreen();
  } else {
    ComposePending();
    ShowPicture(c.back, true);
    c.screenStale = false;
    std::swap(c.front, c.back);
    std::swap(c.shown, c.pending);
    ++c.shows;
  }
  c.pending.Clear();
  c.composed = 0;
  ++c.presents;
  if (c.presentWatcher) c.presentWatcher(c.presents);
  return 0;
}

namespace sdlkit {

SDL_Surface* ShownCanvas() {
  return Running() ? C().front : nullptr;
}

SDL_Surface* BackCanvas() {
  FlushDrawing();
  return Running() ? C().back : nullptr;
}

long ShownCount() {
  return C().shows;
}

void SkipUnchangedFrames(bool skip) {
  C().skipping = skip;
}

void SetPresentWatcher(std::function<void(long presents)> watcher) {
  C().presentWatcher = std::move(watcher);
}

}  // namespace sdlkit
