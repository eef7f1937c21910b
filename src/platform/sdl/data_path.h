// Where the game's data files are found. The game names them by relative
// paths such as "image/grid.img"; an installed game finds them beside its
// executable or in its share folder instead of the working directory.
#pragma once

#include <string>
#include <vector>

namespace sdlkit {

// True for a relative path that cannot leave the folder it is joined to:
// not empty, not absolute, no ".." segment.
bool IsContainedPath(const std::string& path);

// The path itself when it names a regular file (relative to the working
// directory); else the first folders[i] + "/" + path that does, for contained
// paths only; else "".
std::string ResolveDataPath(const std::string& path, const std::vector<std::string>& folders);

// The fallback folders: beside the executable, then the install's share folder.
const std::vector<std::string>& DataFolders();

// ResolveDataPath with DataFolders().
std::string FindDataFile(const char* path);

// True when a folder of that relative path is where FindDataFile looks.
bool HasDataFolder(const char* path);

}  // namespace sdlkit
