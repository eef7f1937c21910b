/*
 * Hands out pixel blocks cut from large anonymous mappings and takes them back into lists kept by
 * block size. NewPixelSurface rounds the size up, takes a block and wraps an SDL surface around
 * it; FreeSurface works the same size out again from the surface, so the block lands in the list
 * it will be looked for in. Regions are never unmapped, and one mutex guards both them and the
 * lists. Under AddressSanitizer, pool memory is poisoned except while a block is handed out.
 */
#include "platform/sdl/pixel_memory.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEXFLIP_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(HEXFLIP_ASAN)
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#endif

namespace sdlkit {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Address space reserved at a time: only the pages touched cost memory.
constexpr std::size_t kRegionBytes = std::size_t{64} << 20;
// Left untouched after every block, so that a sanitizer sees a write past its end.
constexpr std::size_t kGap = 64;

std::size_t RoundUp(std::size_t value, std::size_t step) {
  // Works for a step that is no power of two as well: 100 at a step of 64 is 163 / 64 * 64 = 128.
  return (value + step - 1) / step * step;
}

struct Region {
  unsigned char* start = nullptr;
  std::size_t size = 0;
  // Offset of the first byte not yet handed out. It only grows: blocks given back go to the spare
  // lists, not to the region.
  std::size_t used = 0;
};

struct Pool {
  std::mutex lock;  // pictures are decoded on several threads
  std::vector<Region> regions;
  std::unordered_map<std::size_t, std::vector<void*>> spare;  // by block size
};

std::atomic<void (*)(std::size_t)> blockObserver{nullptr};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

bool OpenRegion(std::size_t bytes, Region* region) {
  const std::size_t size = RoundUp(bytes > kRegionBytes ? bytes : kRegionBytes, kHugePage);
  // One huge page more than needed, so that `size` bytes from an aligned start fit wherever the
  // kernel puts the mapping.
  void* mapped = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (mapped == MAP_FAILED) return false;
  // Huge pages need 2 MiB alignment; the slack before and after is given back.
  const auto address = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = RoundUp(address, kHugePage);
  if (aligned > address) munmap(mapped, aligned - address);
  const std::uintptr_t end = address + size + kHugePage;
  // With 64 MiB mapped at 3 MiB, the mapping ends at 69 MiB and the aligned part runs from 4 to 68
  // MiB: 1 MiB goes back at each end.
  if (end > aligned + size) munmap(reinterpret_cast<void*>(aligned + size), end - aligned - size);
  region->start = reinterpret_cast<unsigned char*>(aligned);
  region->size = size;
  region->used = 0;
  madvise(region->start, size, MADV_HUGEPAGE);  // a hint: without it, plain pages
  ASAN_POISON_MEMORY_REGION(region->start, size);
  return true;
}

// A zeroed block of `bytes` (a multiple of kGap), or null.
void* Take(std::size_t bytes) {
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> hold(pool.lock);
  void* block = nullptr;
  // Only a spare block of exactly this size will do; larger ones are not split.
  auto spare = pool.spare.find(bytes);
  if (spare != pool.spare.end() && !spare->second.empty()) {
    block = spare->second.back();
    spare->second.pop_back();
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
    // A spare block still holds its last surface's pixels, so it is cleared, after the unpoisoning
    // that lets it be written.
    return std::memset(block, 0, bytes);
  }
  for (Region& region : pool.regions) {
    if (region.size - region.used >= bytes + kGap) {
      block = region.start + region.used;
      region.used += bytes + kGap;
      ASAN_UNPOISON_MEMORY_REGION(block, bytes);
      return block;  // never touched before: zero
    }
  }
  Region region;
  if (!OpenRegion(bytes + kGap, &region)) return nullptr;
  block = region.start;
  region.used = bytes + kGap;
  pool.regions.push_back(region);
  ASAN_UNPOISON_MEMORY_REGION(block, bytes);
  return block;
}

bool Owns(const void* block) {
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> hold(pool.lock);
  const auto* byte = static_cast<const unsigned char*>(block);
  for (const Region& region : pool.regions) {
    // Tells pool blocks from pixels that SDL or a caller allocated, which must not enter the spare
    // lists.
    if (byte >= region.start && byte < region.start + region.used) return true;
  }
  return false;
}

void Give(void* block, std::size_t bytes) {
  Pool& pool = ThePool();
  std::lock_guard<std::mutex> hold(pool.lock);
  ASAN_POISON_MEMORY_REGION(block, bytes);
  pool.spare[bytes].push_back(block);
}

std::size_t BlockBytes(const SDL_Surface* surface) {
  // Must match the size NewPixelSurface asked for: 10 by 3 pixels are 40 * 3 = 120 bytes, 128
  // rounded, in both places.
  return RoundUp(static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h),
                 kGap);
}

}  // namespace

SDL_Surface* NewPixelSurface(int width, int height, Uint32 format) {
  // The upper bound keeps width * 4 well inside an int; sizes outside the range are left to SDL to
  // answer.
  if (width <= 0 || height <= 0 || width > (1 << 15) || height > (1 << 15))
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
  const int pitch = width * 4;
  const std::size_t bytes = RoundUp(static_cast<std::size_t>(pitch) * height, kGap);
  if (auto observe = blockObserver.load()) observe(bytes);
  void* pixels = Take(bytes);
  if (!pixels) return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, format);
  // SDL does not own these pixels, so without a surface to carry them the block has to be returned
  // here.
  if (!surface) Give(pixels, bytes);
  return surface;
}

void SetPixelBlockObserver(void (*observer)(std::size_t bytes)) {
  blockObserver = observer;
}

void FreeSurface(SDL_Surface* surface) {
  if (!surface) return;
  // A surface of another's pixels (SDL_PREALLOC) keeps them when SDL frees it.
  if ((surface->flags & SDL_PREALLOC) && surface->refcount == 1 && Owns(surface->pixels))
    Give(surface->pixels, BlockBytes(surface));
  SDL_FreeSurface(surface);
}

}  // namespace sdlkit
