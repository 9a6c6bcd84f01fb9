#pragma once

#include <string>

namespace ambrel {

// A file name for the file system of this platform: backslashes become slashes.
std::string NativePath(std::string name);

} // namespace ambrel
