/*
 * Path helpers. SplitFileName cuts a path into its folder and its name without extension.
 * FileExists asks MatchingFiles whether a name or pattern matches any file.
 */
#include "FileMatch.h"
#include "basAm.h"

#include <exception>

namespace ambrel {

// On this platform both "\" and "/" separate folders.
std::string SplitFileName(const std::string& path, bool wantFolder, bool wantName) {
    const auto cut = path.find_last_of("\\/");
    const std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
    const std::string fileName = cut == std::string::npos ? path : path.substr(cut + 1);
    // Only the last dot starts the extension: C:\m\a.b.amm gives the name a.b and the folder
    // C:\m\.
    const auto dot = fileName.rfind('.');
    const std::string name = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    return (wantFolder ? folder : std::string()) + (wantName ? name : std::string());
}

bool FileExists(const std::string& name) {
    if (name.empty())
        return false;
    try {
        return !MatchingFiles(name).empty();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace ambrel
