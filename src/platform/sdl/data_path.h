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

// The fallback folders: beside the executable, the share folder of an
// installed tree moved elsewhere (bin/ or games/ beside share/), then the
// share folder it was installed to.
const std::vector<std::string>& DataFolders();

// The file in the folder given to SetDataFolder when it is there, else
// ResolveDataPath with DataFolders().
std::string FindDataFile(const char* path);

// The file's bytes when it has 1 to maxBytes of them; false (and no reading
// past maxBytes) otherwise.
bool ReadWholeFile(const std::string& path, long maxBytes, std::vector<unsigned char>* bytes);

// One line naming the data folders ("image", "sound") found in none of the
// folders, and the folders looked in; before it, one line for each data
// folder found (the first of its name) that cannot be read; "" when each is
// there and readable.
std::string MissingDataMessage(const std::vector<std::string>& folders);

// Prints MissingDataMessage for the working directory and DataFolders() on
// standard error: without its data the game runs dark and silent, and says
// why. Returns what it printed.
std::string ReportMissingData();

// One line on standard error naming a data file the kit refuses and why:
// "hexflip: FILE: WHY". A refused file draws nothing or stays silent, and
// the player can tell which and why.
void SayRefused(const std::string& file, const std::string& why);

// True when a folder of that relative path is where FindDataFile looks: in
// the folder given to SetDataFolder, the working directory or DataFolders().
bool HasDataFolder(const char* path);

}  // namespace sdlkit
