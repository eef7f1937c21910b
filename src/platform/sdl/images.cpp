// Image loading and the handle table. Every image is decoded once at load into
// ARGB8888, with the decision "own alpha or black as transparent" made there,
// so drawing needs no per-draw conversion.
//
// Handles count up for the life of the process and are never given again, so
// a released or stale handle can never draw another image.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/data_path.h"
#include "platform/sdl/decoders/file_checks.h"
#include "platform/sdl/decoders/picture_decoder.h"
#include "platform/sdl/picture_scale.h"
#include "platform/sdl/sdl_kit.h"

namespace sdlkit {

namespace {

struct PendingPicture;

struct Image {
  SDL_Surface* keyed = nullptr;             // see KeyedImage
  SDL_Surface* opaque = nullptr;            // made on first use
  int factor = 1;                           // see ImageFactor
  std::shared_ptr<PendingPicture> pending;  // being decoded: keyed and factor to come
};

void FinishPending(Image* image);

struct ImageTable {
  int firstHandle = 0;  // handle of images[0]; grows as sessions end
  std::vector<Image> images;
};

ImageTable& Table() {
  static ImageTable table;
  return table;
}

Image* Find(int handle) {
  ImageTable& table = Table();
  long long index = static_cast<long long>(handle) - table.firstHandle;
  if (handle < 0 || index < 0 || index >= static_cast<long long>(table.images.size()))
    return nullptr;
  Image* image = &table.images[static_cast<size_t>(index)];
  if (image->pending) FinishPending(image);
  return image->keyed ? image : nullptr;
}

int AddImage(Image image) {
  ImageTable& table = Table();
  table.images.push_back(std::move(image));
  return table.firstHandle + static_cast<int>(table.images.size()) - 1;
}

int AddImage(SDL_Surface* keyed, int factor) {
  return AddImage({keyed, nullptr, factor, nullptr});
}

// The decoded pixels of the pictures held, bounded before each is decoded:
// 64 MB at 1x (the game's own take 11 MB), and as much again per device
// pixel at 2x and 3x. Decoder threads reserve it side by side.
constexpr long long kPictureMemoryAt1x = 64LL << 20;
std::atomic<long long> pictureMemory{0};

long long PictureMemoryLimit() {
  const long long factor = PictureFactor();
  return kPictureMemoryAt1x * factor * factor;
}

long long PixelBytes(long long width, long long height) {
  return width * height * 4;
}

// Takes `bytes` of the bound; false, taking nothing, when they do not fit.
bool ReservePictureMemory(long long bytes) {
  long long used = pictureMemory.load();
  do {
    if (used + bytes > PictureMemoryLimit()) return false;
  } while (!pictureMemory.compare_exchange_weak(used, used + bytes));
  return true;
}

// A picture decoded by this file counts for its pixels until it is freed.
void FreePicture(SDL_Surface* picture) {
  if (picture) pictureMemory -= PixelBytes(picture->w, picture->h);
  SDL_FreeSurface(picture);
}

void FreeImage(Image* image) {
  FreePicture(image->keyed);
  SDL_FreeSurface(image->opaque);
  *image = Image();
}

// The size a picture is drawn at, in picture pixels.
struct DrawnSize {
  long long width, height;
};
constexpr DrawnSize kWholeScreen = {SCREEN_WIDTH, SCREEN_HEIGHT};

// The largest file taken for a picture drawn at `drawn`, in device pixels at
// `factor`: twice as wide and as high, and no more than any picture may be.
DrawnSize LargestFile(DrawnSize drawn, int factor) {
  return {std::min<long long>(2 * drawn.width * factor, kMaxImageSide),
          std::min<long long>(2 * drawn.height * factor, kMaxImageSide)};
}

// Room for the largest file taken, stored uncompressed.
long MaxFileBytes(DrawnSize largest) {
  return static_cast<long>(PixelBytes(largest.width, largest.height) + (1L << 20));
}

std::string SizeText(long long width, long long height) {
  return std::to_string(width) + " by " + std::to_string(height);
}

// A picture file for the factor, drawn at `drawn`, checked before it is
// decoded: its length, its format, its size against what the game draws, and
// the room left in the bound. Null, with one line on stderr naming the file
// and why, when refused.
SDL_Surface* DecodePictureFile(const std::string& file, int factor, DrawnSize drawn) {
  const DrawnSize largest = LargestFile(drawn, factor);
  std::vector<unsigned char> bytes;
  if (!ReadWholeFile(file, MaxFileBytes(largest), &bytes)) {
    SayRefused(file, "cannot be read, is empty or is larger than " +
                         std::to_string((MaxFileBytes(largest) + (1 << 20) - 1) >> 20) + " MB");
    return nullptr;
  }
  const ImageFileCheck check = CheckImageFile(bytes.data(), bytes.size());
  if (const char* why = ImageRefusal(check)) {
    SayRefused(file, why);
    return nullptr;
  }
  if (check.width > largest.width || check.height > largest.height) {
    SayRefused(file, SizeText(check.width, check.height) + " is more than twice the " +
                         SizeText(drawn.width * factor, drawn.height * factor) + " it is drawn at");
    return nullptr;
  }
  const long long reserved = PixelBytes(check.width, check.height);
  if (!ReservePictureMemory(reserved)) {
    SayRefused(file, "the pictures would take more than " +
                         std::to_string(PictureMemoryLimit() >> 20) + " MB");
    return nullptr;
  }
  SDL_Surface* picture = DecodeCheckedImage(bytes.data(), bytes.size(), check);
  // What it takes, decoded: its header may have said otherwise.
  pictureMemory += (picture ? PixelBytes(picture->w, picture->h) : 0) - reserved;
  if (!picture) SayRefused(file, "damaged");
  return picture;
}

struct PictureFile {
  std::string file;
  int factor;  // device pixels per picture pixel it is drawn at
};

// The data files that may hold a picture: the one for the canvas's factor,
// then those for each smaller factor, as far as they exist.
std::vector<PictureFile> PictureFiles(const char* path) {
  std::vector<PictureFile> files;
  for (int f = PictureFactor(); f >= 1; --f) {
    const std::string candidate = PicturePathAt(path, f);
    if (f > 1 && candidate == path) continue;  // no folder: no larger file
    std::string file = FindDataFile(candidate.c_str());
    if (!file.empty()) files.push_back({std::move(file), f});
  }
  return files;
}

// The first of the picture's files that decodes; a larger file must measure a
// whole number of picture pixels.
SDL_Surface* DecodePicture(const char* path, DrawnSize drawn, int* factor) {
  for (const PictureFile& candidate : PictureFiles(path)) {
    SDL_Surface* surface = DecodePictureFile(candidate.file, candidate.factor, drawn);
    if (!surface) continue;
    if (surface->w % candidate.factor == 0 && surface->h % candidate.factor == 0) {
      *factor = candidate.factor;
      return surface;
    }
    SayRefused(candidate.file, "its size is not a whole number of picture pixels at " +
                                   std::to_string(candidate.factor) + "x");
    FreePicture(surface);
  }
  return nullptr;
}

// The same pixels without alpha.
SDL_Surface* OpaqueCopy(SDL_Surface* keyed) {
  SDL_Surface* opaque =
      SDL_CreateRGBSurfaceWithFormat(0, keyed->w, keyed->h, 32, SDL_PIXELFORMAT_RGB888);
  if (opaque &&
      SDL_ConvertPixels(keyed->w, keyed->h, keyed->format->format, keyed->pixels, keyed->pitch,
                        opaque->format->format, opaque->pixels, opaque->pitch) != 0) {
    SDL_FreeSurface(opaque);
    return nullptr;
  }
  return opaque;
}

// A picture given a handle by LoadImages and decoded after it returned, by a
// decoder thread or by the first caller that needs its pixels, whichever
// claims it first.
struct PendingPicture {
  enum State { QUEUED, CLAIMED, DONE };
  PendingPicture(const char* file, DrawnSize size) : path(file), drawn(size) {}
  const std::string path;
  const DrawnSize drawn;
  std::atomic<int> state{QUEUED};
  SDL_Surface* surface = nullptr;  // written before state becomes DONE
  int factor = 1;
};

// Decoding is most of the work before the first frame, and the first frame
// needs only a few of the pictures: the rest are decoded beside it and the
// frames after it, on threads that live as long as the kit and sleep when
// there is no work. They are SDL's threads, which free what SDL keeps for
// each thread (its error message) as they end.
struct Decoder {
  std::mutex lock;
  std::condition_variable workArrived;  // for the decoder threads
  std::condition_variable pictureDone;  // for a caller waiting on one picture
  std::deque<std::shared_ptr<PendingPicture>> queue;
  std::vector<SDL_Thread*> threads;
  bool stopping = false;
};

// Never destroyed: a process that ends without EndPlatform (exit() from a
// library, say) must not wait in the destructor of a condition variable
// for threads asleep on it. They are abandoned with the process.
Decoder& TheDecoder() {
  static Decoder& decoder = *new Decoder;
  return decoder;
}

// Decodes the picture if no one has claimed it yet.
void DecodeIfUnclaimed(PendingPicture& picture) {
  int queued = PendingPicture::QUEUED;
  if (!picture.state.compare_exchange_strong(queued, PendingPicture::CLAIMED)) return;
  picture.surface = DecodePicture(picture.path.c_str(), picture.drawn, &picture.factor);
  Decoder& decoder = TheDecoder();
  {
    std::lock_guard<std::mutex> hold(decoder.lock);
    picture.state = PendingPicture::DONE;
  }
  decoder.pictureDone.notify_all();
}

int DecodeQueued(void*) {
  // Below the game and the X server, so that frames keep their pace.
  SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
  Decoder& decoder = TheDecoder();
  std::unique_lock<std::mutex> hold(decoder.lock);
  for (;;) {
    decoder.workArrived.wait(hold, [&] { return decoder.stopping || !decoder.queue.empty(); });
    if (decoder.stopping) return 0;
    std::shared_ptr<PendingPicture> next = std::move(decoder.queue.front());
    decoder.queue.pop_front();
    hold.unlock();
    DecodeIfUnclaimed(*next);
    hold.lock();
  }
}

// One thread for each core but the one the game draws on, and at least one.
void StartDecoderThreads() {
  Decoder& decoder = TheDecoder();
  if (!decoder.threads.empty()) return;
  decoder.stopping = false;
  const int count = std::max(1, SDL_GetCPUCount() - 1);
  for (int k = 0; k < count; ++k) {
    if (SDL_Thread* thread = SDL_CreateThread(DecodeQueued, "hexflip-decode", nullptr))
      decoder.threads.push_back(thread);
  }
}

// Ends the threads after the picture each is decoding; what is still queued
// stays undecoded.
void StopDecoderThreads() {
  Decoder& decoder = TheDecoder();
  {
    std::lock_guard<std::mutex> hold(decoder.lock);
    decoder.stopping = true;
    decoder.queue.clear();
  }
  decoder.workArrived.notify_all();
  for (SDL_Thread* thread : decoder.threads) SDL_WaitThread(thread, nullptr);
  decoder.threads.clear();
}

// A pending picture for the path, queued for the decoder threads; null when no
// thread could be started, for the caller to decode it itself.
std::shared_ptr<PendingPicture> QueuePicture(const char* path, DrawnSize drawn) {
  StartDecoderThreads();
  Decoder& decoder = TheDecoder();
  if (decoder.threads.empty()) return nullptr;
  auto picture = std::make_shared<PendingPicture>(path, drawn);
  {
    std::lock_guard<std::mutex> hold(decoder.lock);
    decoder.queue.push_back(picture);
  }
  decoder.workArrived.notify_one();
  return picture;
}

// The picture's surface once it is decoded: decoded here if no thread has
// started on it, else waited for.
void FinishPending(Image* image) {
  PendingPicture& picture = *image->pending;
  DecodeIfUnclaimed(picture);
  Decoder& decoder = TheDecoder();
  {
    std::unique_lock<std::mutex> hold(decoder.lock);
    decoder.pictureDone.wait(hold, [&] { return picture.state == PendingPicture::DONE; });
  }
  image->keyed = picture.surface;
  image->factor = picture.factor;
  picture.surface = nullptr;
  image->pending.reset();
}

}  // namespace

SDL_Surface* DecodeImageFile(const std::string& path) {
  // Room for the largest picture decoded, stored uncompressed.
  constexpr long kMaxFileBytes = kMaxImageSide * kMaxImageSide * 4 + (1L << 20);
  std::vector<unsigned char> bytes;
  if (!ReadWholeFile(path, kMaxFileBytes, &bytes)) {
    SayRefused(path, "cannot be read, is empty or is larger than 65 MB");
    return nullptr;
  }
  const ImageFileCheck check = CheckImageFile(bytes.data(), bytes.size());
  const char* why = ImageRefusal(check);
  SDL_Surface* picture = why ? nullptr : DecodeCheckedImage(bytes.data(), bytes.size(), check);
  if (!picture) SayRefused(path, why ? why : "damaged");
  return picture;
}

SDL_Surface* KeyedImage(int image) {
  Image* found = Find(image);
  return found ? found->keyed : nullptr;
}

SDL_Surface* OpaqueImage(int image) {
  Image* found = Find(image);
  if (!found) return nullptr;
  if (!found->opaque) found->opaque = OpaqueCopy(found->keyed);
  return found->opaque;
}

int ImageFactor(int image) {
  Image* found = Find(image);
  return found ? found->factor : 1;
}

void ReleaseAllImages() {
  StopDecoderThreads();
  ImageTable& table = Table();
  for (Image& image : table.images) {
    if (image.pending) FreePicture(image.pending->surface);  // decoded, never used
    FreeImage(&image);
  }
  table.firstHandle += static_cast<int>(table.images.size());
  table.images.clear();
}

}  // namespace sdlkit

using namespace sdlkit;

namespace {

int LoadPicture(const char* path, DrawnSize drawn) {
  if (!Running() || !path) return -1;
  int factor = 1;
  SDL_Surface* surface = DecodePicture(path, drawn, &factor);
  return surface ? AddImage(surface, factor) : -1;
}

}  // namespace

int LoadImage(const char* path) {
  return LoadPicture(path, kWholeScreen);
}

int LoadImages(int count, const ImageFile* files, int* handles) {
  if (!handles || count <= 0) return -1;
  for (int k = 0; k < count; ++k) handles[k] = -1;
  if (!Running() || !files) return -1;
  int result = 0;
  for (int k = 0; k < count; ++k) {
    const char* path = files[k].path;
    const DrawnSize drawn = {files[k].width, files[k].height};
    if (path && drawn.width > 0 && drawn.height > 0 && !PictureFiles(path).empty()) {
      if (std::shared_ptr<PendingPicture> pending = QueuePicture(path, drawn))
        handles[k] = AddImage({nullptr, nullptr, 1, std::move(pending)});
      else
        handles[k] = LoadPicture(path, drawn);
    }
    if (handles[k] == -1) result = -1;
  }
  return result;
}

// Cells are cut row by row. A file too small for all `total` cells gives no
// cells at all (every handle -1), rather than cells cut short.
int LoadImageStrip(const char* path, int total, int across, int down, int cellWidth, int cellHeight,
                   int* handles) {
  if (!handles || total <= 0) return -1;
  for (int k = 0; k < total; ++k) handles[k] = -1;
  if (!Running() || !path || !StripShapeValid(total, across, down, cellWidth, cellHeight))
    return -1;
  int factor = 1;
  SDL_Surface* whole = DecodePicture(
      path, {static_cast<long long>(across) * cellWidth, static_cast<long long>(down) * cellHeight},
      &factor);
  // Cells are cut at the file's own size: `factor` device pixels per picture pixel.
  std::vector<SDL_Surface*> cells;
  const bool cut =
      cellWidth <= INT_MAX / factor && cellHeight <= INT_MAX / factor &&
      CutStrip(whole, total, across, down, cellWidth * factor, cellHeight * factor, &cells);
  FreePicture(whole);
  for (size_t k = 0; k < cells.size(); ++k) {
    pictureMemory += PixelBytes(cells[k]->w, cells[k]->h);  // no more than the whole took
    handles[k] = AddImage(cells[k], factor);
  }
  return cut ? 0 : -1;
}

bool sdlkit::ForgetImage(int image) {
  Image* found = Find(image);
  if (!found) return false;
  FreeImage(found);
  return true;
}

int GetImageSize(int image, int* width, int* height) {
  Image* found = Find(image);
  if (!found) return -1;
  if (width) *width = found->keyed->w / found->factor;
  if (height) *height = found->keyed->h / found->factor;
  return 0;
}
