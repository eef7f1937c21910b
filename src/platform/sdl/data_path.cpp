#include "platform/sdl/data_path.h"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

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
  if (char* base = SDL_GetBasePath()) {
    std::string folder = base;
    SDL_free(base);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    folders.push_back(folder);
    // An installed tree moved elsewhere as a whole: bin/hexflip, share/hexflip/.
    folders.push_back(folder + "/../share/hexflip");
  }
#ifdef HEXFLIP_DATA_DIR
  folders.push_back(HEXFLIP_DATA_DIR);
#endif
  return folders;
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
  if (!IsContainedPath(path)) return "";
  for (const std::string& folder : folders) {
    if (folder.empty()) continue;
    std::string candidate = folder + "/" + path;
    if (IsRegularFile(candidate)) return candidate;
  }
  return "";
}

const std::vector<std::string>& DataFolders() {
  static const std::vector<std::string> folders = FindDataFolders();
  return folders;
}

std::string FindDataFile(const char* path) {
  if (!path) return "";
  return ResolveDataPath(path, DataFolders());
}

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

std::string MissingDataMessage(const std::vector<std::string>& folders) {
  std::string missing;
  for (const char* data : {"image", "sound"}) {
    bool found = false;
    for (const std::string& folder : folders) found = found || IsDirectory(folder + "/" + data);
    if (!found)
      missing += missing.empty() ? data + std::string("/") : std::string(" or ") + data + "/";
  }
  if (missing.empty()) return "";
  std::string looked;
  for (const std::string& folder : folders) looked += (looked.empty() ? "" : ", ") + folder;
  return "hexflip: no " + missing + " folder in " + looked + "; running without them\n";
}

void ReportMissingData() {
  std::vector<std::string> folders = {WorkingDirectory()};
  folders.insert(folders.end(), DataFolders().begin(), DataFolders().end());
  std::fputs(MissingDataMessage(folders).c_str(), stderr);
}

bool HasDataFolder(const char* path) {
  if (!path || !*path) return false;
  if (IsDirectory(path)) return true;
  if (!IsContainedPath(path)) return false;
  for (const std::string& folder : DataFolders()) {
    if (!folder.empty() && IsDirectory(folder + "/" + path)) return true;
  }
  return false;
}

}  // namespace sdlkit
