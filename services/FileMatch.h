#pragma once

#include <string>
#include <vector>

namespace ambrel {

// The names (without folder) of the ordinary files that match a name or a
// wildcard pattern (* and ?) in its folder, in the order the file system lists
// them. Both "/" and "\" separate folders. Throws AmError when the folder
// cannot be read.
std::vector<std::string> MatchingFiles(const std::string& pattern);

// A file name for the file system of this platform: backslashes become slashes.
std::string NativePath(std::string name);

} // namespace ambrel
