#include "platform/sdl/runtime_libraries.h"

#include <dlfcn.h>

#include <cstdio>
#include <future>
#include <mutex>
#include <string>
#include <system_error>

#include "platform/sdl/sdl_kit.h"

namespace sdlkit {

namespace {

// What opening a library gave: its functions, or why they cannot be used.
template <typename Functions>
struct Opened {
  Functions functions;
  std::string problem;  // empty when every function was found
};

// Fills a table's slots by name; remembers the first name the library lacks.
class FunctionFinder {
 public:
  explicit FunctionFinder(void* library) : library_(library) {}
  template <typename Function>
  void Find(const char* name, Function* slot) {
    *slot = reinterpret_cast<Function>(dlsym(library_, name));
    if (!*slot && missing_.empty()) missing_ = name;
  }
  const std::string& Missing() const { return missing_; }

 private:
  void* library_;
  std::string missing_;
};

// Finds PREFIX##NAME for the slot NAME; the explicit type refuses, at compile
// time, a slot whose type is not the declared function's.
#define HEXFLIP_FIND(finder, table, prefix, name) \
  (finder).Find<decltype(&prefix##name)>(#prefix #name, &(table)->name)

void FindAll(FunctionFinder& finder, MixerLibrary* mixer) {
  HEXFLIP_FIND(finder, mixer, Mix_, OpenAudio);
  HEXFLIP_FIND(finder, mixer, Mix_, CloseAudio);
  HEXFLIP_FIND(finder, mixer, Mix_, Quit);
  HEXFLIP_FIND(finder, mixer, Mix_, AllocateChannels);
  HEXFLIP_FIND(finder, mixer, Mix_, SetSoundFonts);
  HEXFLIP_FIND(finder, mixer, Mix_, LoadWAV_RW);
  HEXFLIP_FIND(finder, mixer, Mix_, FreeChunk);
  HEXFLIP_FIND(finder, mixer, Mix_, PlayChannel);
  HEXFLIP_FIND(finder, mixer, Mix_, HaltChannel);
  HEXFLIP_FIND(finder, mixer, Mix_, LoadMUS);
  HEXFLIP_FIND(finder, mixer, Mix_, FreeMusic);
  HEXFLIP_FIND(finder, mixer, Mix_, PlayMusic);
  HEXFLIP_FIND(finder, mixer, Mix_, HaltMusic);
}

void FindAll(FunctionFinder& finder, ImageLibrary* image) {
  HEXFLIP_FIND(finder, image, IMG_, LoadTGA_RW);
  HEXFLIP_FIND(finder, image, IMG_, Quit);
}

#undef HEXFLIP_FIND

template <typename Functions>
Opened<Functions> Open(const std::string& file) {
  Opened<Functions> opened;
  // Never closed: a library once opened stays for the life of the process.
  // Bound lazily, as a linked library is: binding every symbol of the twenty
  // libraries SDL_mixer brings costs a few milliseconds, under the dynamic
  // linker's lock, that the display's start then waits for.
  void* library = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    opened.problem = why ? why : file + ": cannot be opened";
    return opened;
  }
  FunctionFinder finder(library);
  FindAll(finder, &opened.functions);
  if (!finder.Missing().empty()) opened.problem = file + " has no " + finder.Missing();
  return opened;
}

// A library opened once, on a thread of its own or on first use.
template <typename Functions>
class RuntimeLibrary {
 public:
  explicit RuntimeLibrary(const char* usualFile) : usualFile_(usualFile), file_(usualFile) {}

  void StartOpening() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (finished_ || opening_.valid()) return;
    try {
      opening_ = std::async(std::launch::async, Open<Functions>, file_);
    } catch (const std::system_error&) {
      // No thread to be had: Wait opens it itself.
    }
  }

  // The functions, or null; *problem (when given) says why, on the first
  // wait only.
  const Functions* Wait(std::string* problem = nullptr) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!finished_) {
      opened_ = opening_.valid() ? opening_.get() : Open<Functions>(file_);
      finished_ = true;
      if (problem) *problem = opened_.problem;
    }
    return Usable();
  }

  // The functions when the library has been opened, without opening it.
  const Functions* IfOpened() {
    std::lock_guard<std::mutex> lock(mutex_);
    return finished_ ? Usable() : nullptr;
  }

  void UseFile(const char* file) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (opening_.valid()) opening_.get();
    finished_ = false;
    opened_ = Opened<Functions>();
    file_ = file ? file : usualFile_;
  }

 private:
  const Functions* Usable() const { return opened_.problem.empty() ? &opened_.functions : nullptr; }

  std::mutex mutex_;
  const std::string usualFile_;
  std::string file_;
  std::future<Opened<Functions>> opening_;
  bool finished_ = false;
  Opened<Functions> opened_;
};

RuntimeLibrary<MixerLibrary>& MixerFile() {
  static RuntimeLibrary<MixerLibrary> library("libSDL2_mixer-2.0.so.0");
  return library;
}

RuntimeLibrary<ImageLibrary>& ImageFile() {
  static RuntimeLibrary<ImageLibrary> library("libSDL2_image-2.0.so.0");
  return library;
}

}  // namespace

void StartOpeningMixer() {
  MixerFile().StartOpening();
}

const MixerLibrary* Mixer() {
  std::string problem;
  const MixerLibrary* mixer = MixerFile().Wait(&problem);
  if (!problem.empty() && LogEnabled())
    std::fprintf(stderr, "hexflip: no sound: %s\n", problem.c_str());
  return mixer;
}

const ImageLibrary* ImageReader() {
  return ImageFile().Wait();
}

void QuitImageReader() {
  if (const ImageLibrary* image = ImageFile().IfOpened()) image->Quit();
}

void UseMixerLibraryFile(const char* file) {
  MixerFile().UseFile(file);
}

void UseImageLibraryFile(const char* file) {
  ImageFile().UseFile(file);
}

}  // namespace sdlkit
