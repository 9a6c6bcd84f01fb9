/*
 * Turns either the caller's paths or the model's source file list into checked SourceFile entries.
 * Model items are made native and joined to the model file's folder when relative. Items holding *
 * or ? are expanded into sorted matches, and a path named by more than one item is kept only at
 * its first place. Each path is then described: it must exist, be a regular file and have no NUL
 * byte in its first 64 KiB. Its absolute name, file name and folder are recorded in UTF-8. Any
 * failure throws AmError (ImportFailed) naming the path.
 */
#include "import/SourceFiles.h"

#include "model/AmModel.h"
#include "model/SourceFileItems.h"
#include "services/Cp1252Utf8.h"
#include "services/FileMatch.h"

#include <ambrel/AmError.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace ambrel::import {

namespace {

[[noreturn]] void sourceError(const std::string& message) {
    throw AmError(ErrorNumber::ImportFailed, message);
}

// Checks only the structure: each lead byte announces a length and the announced count of
// continuation bytes must follow. A lone byte E9 fails, for example, because it announces three
// bytes and none follow.
bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte patterns are 0xxxxxxx for 1 byte, 110xxxxx for 2, 1110xxxx for 3 and
        // 11110xxx for 4; a continuation byte or a byte from F8 up in lead position gives 0 and
        // fails the check.
        const std::size_t length = byte < 0x80           ? 1
                                   : (byte >> 5) == 0x6  ? 2
                                   : (byte >> 4) == 0xE  ? 3
                                   : (byte >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

// File names on this system are usually UTF-8 already; others are taken as
// Windows-1252, like model texts.
std::string nameToUtf8(const std::string& name) {
    return isValidUtf8(name) ? name : cp1252ToUtf8(name);
}

bool hasWildcard(const std::string& name) {
    return name.find_first_of("*?") != std::string::npos;
}

// A text file holds no NUL byte in its first block; UTF-16 and binary files do.
void checkReadableText(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        sourceError("Cannot open source file '" + path + "': " + std::strerror(errno));
    char block[65536];
    const ssize_t got = ::read(fd, block, sizeof block);
    // errno is saved before close, because close may overwrite it.
    const int readError = errno;
    ::close(fd);
    if (got < 0)
        sourceError("Cannot read source file '" + path + "': " + std::strerror(readError));
    // Only the first block is checked; an empty file (got == 0) passes.
    if (std::memchr(block, '\0', static_cast<std::size_t>(got)) != nullptr)
        sourceError("Source file '" + path +
                    "' is not a text file (it holds NUL bytes, as binary and UTF-16 files do).");
}

SourceFile describe(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // A status error and a missing file give the same message.
    if (ec || !fs::exists(status))
        sourceError("Source file '" + path + "' not found.");
    if (fs::is_directory(status))
        sourceError("Source file '" + path + "' is a folder, not a file.");
    if (!fs::is_regular_file(status))
        sourceError("Source file '" + path + "' is not an ordinary file.");
    checkReadableText(path);
    SourceFile file;
    file.path = path;
    file.size = fs::file_size(path, ec);
    // lexically_normal drops "." and ".." parts without touching the file system, so
    // "/data/in/../a.txt" becomes "/data/a.txt".
    const fs::path absolute = fs::absolute(path, ec).lexically_normal();
    file.info.full = nameToUtf8(absolute.string());
    file.info.name = nameToUtf8(absolute.filename().string());
    file.info.folder = nameToUtf8(absolute.parent_path().string());
    // The folder always ends in '/'; "/data/a.txt" gives "/data/", and "/a.txt" keeps "/" as it
    // is.
    if (file.info.folder.empty() || file.info.folder.back() != '/')
        file.info.folder += '/';
    return file;
}

// The files one item of the model's list names, in name order.
std::vector<std::string> itemFiles(const std::string& item, const std::string& baseFolder) {
    std::string pattern = NativePath(item);
    // The base folder is joined as plain text; an empty pattern is left as it is.
    if (!pattern.empty() && pattern.front() != '/')
        pattern = baseFolder + pattern;
    // A name without a wildcard is not checked here; describe reports it later when it is missing.
    if (!hasWildcard(pattern))
        return {pattern};
    std::vector<std::string> names;
    try {
        names = MatchingFiles(pattern);
    } catch (const AmError& e) {
        sourceError("Cannot list the source files '" + pattern + "': " + e.description());
    }
    if (names.empty())
        sourceError("No source file matches '" + pattern + "'.");
    // The matches are treated as names within the pattern's folder, so they are sorted first and
    // then given that folder as a prefix.
    std::sort(names.begin(), names.end());
    const std::string folder = FolderOfName(pattern);
    for (std::string& name : names)
        name = folder + name;
    return names;
}

} // namespace

std::vector<SourceFile> resolveSourceFiles(const AmModel& model,
                                           const std::vector<std::string>& given) {
    std::vector<std::string> paths;
    if (!given.empty()) {
        // Given paths are used as they stand: no base folder, no wildcard expansion and no removal
        // of duplicates.
        paths = given;
    } else {
        const std::vector<std::string> items = SourceFileItems(model.SourceFile);
        if (items.empty())
            sourceError("The model names no source file; name one to read.");
        const std::string baseFolder = NativePath(FolderOfName(model.ModelFile));
        for (const std::string& item : items) {
            for (std::string& path : itemFiles(item, baseFolder)) {
                // Paths are compared as exact strings, so "a/./b" and "a/b" both stay; a file
                // matched by two items is kept once, at its first place.
                if (std::find(paths.begin(), paths.end(), path) == paths.end())
                    paths.push_back(std::move(path));
            }
        }
    }
    std::vector<SourceFile> files;
    files.reserve(paths.size());
    // Every path is described before the list is returned, so one bad file fails the whole call
    // before anything is read.
    for (const std::string& path : paths)
        files.push_back(describe(path));
    return files;
}

} // namespace ambrel::import
