/*
 * Finds the game's data on disk, reads files within a size limit and reports missing folders on
 * standard error. Lookups try the player's chosen folder first, then the path as given, then the
 * fixed list of folders around the executable and, if compiled in, HEXFLIP_DATA_DIR. The chosen
 * folder is shared state that SetDataFolder writes and later lookups read afresh, whereas the
 * fixed list is built once and kept. An empty string stands for "not found" or "no folder"
 * throughout.
 */
#include "platform/sdl/data_path.h"

#include <SDL.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"

namespace sdlkit {

namespace {

bool IsRegularFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string WorkingDirectory() {
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) ? buffer : ".";
}

std::vector<std::string> FindDataFolders() {
  std::vector<std::string> folders;
  // SDL hands over an allocated string, freed here once copied. When it is null, the three folders
  // derived from it are left out.
  if (char* base = SDL_GetBasePath()) {
    std::string folder = base;
    SDL_free(base);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    folders.push_back(folder);
    // An installed tree moved elsewhere as a whole: bin/hexflip with
    // share/hexflip/, or Debian's games/hexflip with share/games/hexflip/.
    folders.push_back(folder + "/../share/hexflip");
    folders.push_back(folder + "/../share/games/hexflip");
  }
#ifdef HEXFLIP_DATA_DIR
  folders.push_back(HEXFLIP_DATA_DIR);
#endif
  return folders;
}

std::string& ChosenFolder() {
  static std::string folder;
  return folder;
}

// folder/path when that is a regular file and path cannot leave the folder.
std::string InFolder(const std::string& path, const std::string& folder) {
  // An empty folder must be refused here: joined with "/", it would turn a relative path into one
  // from the filesystem root.
  if (folder.empty() || !IsContainedPath(path)) return "";
  std::string candidate = folder + "/" + path;
  return IsRegularFile(candidate) ? candidate : "";
}

// True when folder/path is a folder and path cannot leave the folder.
bool HasFolderIn(const std::string& path, const std::string& folder) {
  return !folder.empty() && IsContainedPath(path) && IsDirectory(folder + "/" + path);
}

}  // namespace

// Checks the text alone, component by component, without touching the disk. "a/../b" fails at its
// second component, while "..a/b" passes because only a component of exactly two dots is refused.
bool IsContainedPath(const std::string& path) {
  if (path.empty() || path[0] == '/') return false;
  size_t start = 0;
  // With a trailing slash, start equals the size for one last, empty component; the next step goes
  // past the end and stops the loop.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

std::string ResolveDataPath(const std::string& path, const std::vector<std::string>& folders) {
  if (path.empty()) return "";
  if (IsRegularFile(path)) return path;
  for (const std::string& folder : folders) {
    std::string found = InFolder(path, folder);
    if (!found.empty()) return found;
  }
  return "";
}

const std::vector<std::string>& DataFolders() {
  static const std::vector<std::string> folders = FindDataFolders();
  return folders;
}

// The chosen folder is tried before ResolveDataPath, so its copy of a file wins even over one in
// the working directory.
std::string FindDataFile(const char* path) {
  if (!path) return "";
  std::string chosen = InFolder(path, ChosenFolder());
  return chosen.empty() ? ResolveDataPath(path, DataFolders()) : chosen;
}

// The size is checked before the buffer grows, so an empty file or one above maxBytes leaves
// *bytes untouched. After a short read *bytes is already resized, so its content counts only when
// true is returned.
bool ReadWholeFile(const std::string& path, long maxBytes, std::vector<unsigned char>* bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  long size = ok ? std::ftell(file) : -1;
  ok = ok && size > 0 && size <= maxBytes && std::fseek(file, 0, SEEK_SET) == 0;
  if (ok) {
    bytes->resize(static_cast<size_t>(size));
    ok = std::fread(bytes->data(), 1, bytes->size(), file) == bytes->size();
  }
  std::fclose(file);
  return ok;
}

// Takes the first folder holding each of image and sound, and tests only that one for reading.
// With both absent, missing becomes "image/ or sound/". The result is empty when both open.
std::string MissingDataMessage(const std::vector<std::string>& folders) {
  std::string missing, unreadable;
  for (const char* data : {"image", "sound"}) {
    std::string found;
    for (const std::string& folder : folders) {
      if (found.empty() && IsDirectory(folder + "/" + data)) found = folder + "/" + data;
    }
    if (found.empty()) {
      missing += missing.empty() ? data + std::string("/") : std::string(" or ") + data + "/";
    } else if (DIR* listing = opendir(found.c_str())) {
      closedir(listing);
    } else {
      unreadable += "hexflip: cannot read the folder " + found + ": " + std::strerror(errno) + "\n";
    }
  }
  if (missing.empty()) return unreadable;
  std::string looked;
  for (const std::string& folder : folders) looked += (looked.empty() ? "" : ", ") + folder;
  return unreadable + "hexflip: no " + missing + " folder in " + looked +
         "; running without them\n";
}

std::string ReportMissingData() {
  std::vector<std::string> folders = {WorkingDirectory()};
  // Put ahead of the working directory so the message lists folders in the order FindDataFile
  // searches them.
  if (!ChosenFolder().empty()) folders.insert(folders.begin(), ChosenFolder());
  folders.insert(folders.end(), DataFolders().begin(), DataFolders().end());
  const std::string message = MissingDataMessage(folders);
  std::fputs(message.c_str(), stderr);
  return message;
}

void SayRefused(const std::string& file, const std::string& why) {
  std::fprintf(stderr, "hexflip: %s: %s\n", file.c_str(), why.c_str());
}

bool HasDataFolder(const char* path) {
  if (!path || !*path) return false;
  if (HasFolderIn(path, ChosenFolder()) || IsDirectory(path)) return true;
  for (const std::string& folder : DataFolders()) {
    if (HasFolderIn(path, folder)) return true;
  }
  return false;
}

}  // namespace sdlkit

int SetDataFolder(const char* folder) {
  // Null is stored as an empty string, which InFolder and HasFolderIn take as no chosen folder.
  sdlkit::ChosenFolder() = folder ? folder : "";
  return 0;
}
