#pragma once

#include "platform/NativePath.h"

#include <string>
#include <vector>

namespace ambrel {

// The names (without folder) of the ordinary files that match a name or a
// wildcard pattern (* and ?) in its folder, in the order the file system lists
// them. Both "/" and "\" separate folders. Throws AmError when the folder
// cannot be read.
std::vector<std::string> MatchingFiles(const std::string& pattern);

} // namespace ambrel
