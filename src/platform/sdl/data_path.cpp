#include "platform/sdl/data_path.h"

#include <SDL.h>
#include <sys/stat.h>

#include "platform/platform.h"

namespace sdlkit {

namespace {

bool IsRegularFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::vector<std::string> FindDataFolders() {
  std::vector<std::string> folders;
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
  if (folder.empty() || !IsContainedPath(path)) return "";
  std::string candidate = folder + "/" + path;
  return IsRegularFile(candidate) ? candidate : "";
}

}  // namespace

bool IsContainedPath(const std::string& path) {
  if (path.empty() || path[0] == '/') return false;
  size_t start = 0;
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

std::string FindDataFile(const char* path) {
  if (!path) return "";
  std::string chosen = InFolder(path, ChosenFolder());
  return chosen.empty() ? ResolveDataPath(path, DataFolders()) : chosen;
}

}  // namespace sdlkit

int SetDataFolder(const char* folder) {
  sdlkit::ChosenFolder() = folder ? folder : "";
  return 0;
}
