// Counts the bytes allocated on the calling thread while a counter is alive,
// so that a test can say "refused within this much memory" without timing
// anything. Under AddressSanitizer every allocation is seen, whatever library
// makes it (through the sanitizer's allocation hooks); in other builds, those
// made through SDL's allocator, which gives the surfaces' pixels.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizers' allocator interface (sanitizer/allocator_interface.h,
// which GCC does not install): hooks called on every allocation and free.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             std::size_t),
                                                         void (*free_hook)(const volatile void*));
#define HEXFLIP_COUNT_EVERY_ALLOCATION 1
#endif

namespace platform_test {

struct AllocationTally {
  bool counting = false;
  std::size_t bytes = 0;    // in all, frees not subtracted: a bound on the peak
  std::size_t largest = 0;  // the largest single allocation

  void Add(std::size_t size) {
    if (!counting) return;
    bytes += size;
    largest = std::max(largest, size);
  }
};

inline AllocationTally& ThreadTally() {
  static thread_local AllocationTally tally;
  return tally;
}

#ifdef HEXFLIP_COUNT_EVERY_ALLOCATION
inline void CountMalloc(const volatile void*, std::size_t size) {
  ThreadTally().Add(size);
}
inline void IgnoreFree(const volatile void*) {}
inline void InstallAllocationCounting() {
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(CountMalloc, IgnoreFree);
  (void)installed;
}
#else
struct SdlAllocator {
  SDL_malloc_func malloc;
  SDL_calloc_func calloc;
  SDL_realloc_func realloc;
  SDL_free_func free;
};
inline SdlAllocator& OriginalSdlAllocator() {
  static SdlAllocator original;
  return original;
}
inline void* CountingMalloc(std::size_t size) {
  ThreadTally().Add(size);
  return OriginalSdlAllocator().malloc(size);
}
inline void* CountingCalloc(std::size_t count, std::size_t size) {
  ThreadTally().Add(count * size);
  return OriginalSdlAllocator().calloc(count, size);
}
inline void* CountingRealloc(void* block, std::size_t size) {
  ThreadTally().Add(size);
  return OriginalSdlAllocator().realloc(block, size);
}
inline void InstallAllocationCounting() {
  static const bool installed = [] {
    SdlAllocator& original = OriginalSdlAllocator();
    SDL_GetOriginalMemoryFunctions(&original.malloc, &original.calloc, &original.realloc,
                                   &original.free);
    // Blocks made before or after are freed by the same underlying allocator.
    return SDL_SetMemoryFunctions(CountingMalloc, CountingCalloc, CountingRealloc, original.free) ==
           0;
  }();
  (void)installed;
}
#endif

class AllocationCounter {
 public:
  AllocationCounter() {
    InstallAllocationCounting();
    ThreadTally() = AllocationTally();
    ThreadTally().counting = true;
  }
  ~AllocationCounter() { ThreadTally().counting = false; }
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  std::size_t Bytes() const { return ThreadTally().bytes; }
  std::size_t Largest() const { return ThreadTally().largest; }
};

}  // namespace platform_test
