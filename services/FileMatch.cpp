/*
 * Lists the files in one folder whose names match a pattern. MatchingFiles normalises separators
 * with NativePath and splits the folder from the name pattern. A plain name is checked directly. A
 * wildcard pattern walks the folder and keeps the ordinary files that wildcardMatch accepts.
 */
#include "FileMatch.h"

#include <ambrel/AmError.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace ambrel {

namespace {

// Classic wildcard matching: * any run of characters, ? any one character.
bool wildcardMatch(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // Remembers the star and the name position where its match began, so a later mismatch
            // can retry with the star taking one more character.
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // Backtracks to just after the last star and lets the star take one more name
            // character. For example, "a*c" against "abbc" retries twice before the 'c' lines up.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest, so "abc*" accepts "abc".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool isOrdinaryFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

} // namespace

std::vector<std::string> MatchingFiles(const std::string& pattern) {
    const std::string normalized = NativePath(pattern);
    const auto cut = normalized.rfind('/');
    const std::string folder =
        cut == std::string::npos ? std::string() : normalized.substr(0, cut + 1);
    const std::string namePattern =
        cut == std::string::npos ? normalized : normalized.substr(cut + 1);
    // A pattern that ends in a separator names no file, so it matches nothing.
    if (namePattern.empty())
        return {};

    const fs::path folderPath = folder.empty() ? fs::path(".") : fs::path(folder);
    std::vector<std::string> names;
    if (namePattern.find_first_of("*?") == std::string::npos) {
        if (isOrdinaryFile(folderPath / namePattern))
            names.push_back(namePattern);
        return names;
    }

    // "*.*" means every file, also names without a dot.
    const std::string effective = namePattern == "*.*" ? "*" : namePattern;
    std::error_code ec;
    fs::directory_iterator it(folderPath, ec);
    if (ec)
        throw AmError(ErrorNumber::PathNotFound, "Path not found: " + folder);
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        if (wildcardMatch(effective, name) && isOrdinaryFile(entry.path()))
            names.push_back(name);
    }
    return names;
}

} // namespace ambrel
