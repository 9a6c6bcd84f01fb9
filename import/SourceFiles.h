#pragma once

#include "import/FileEvents.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ambrel {
class AmModel;
}

namespace ambrel::import {

struct SourceFile {
    std::string path; // as the file system takes it
    std::uint64_t size = 0;
    SourceFileInfo info;
};

// The files a run reads: the given ones, or else the model's source file
// list (relative names taken from the model file's folder; the matches of a
// wildcard in name order). Every file is checked before anything is read:
// a missing file, a folder, an unreadable or a binary file, or a wildcard
// that matches nothing is an AmError (ImportFailed) naming it.
std::vector<SourceFile> resolveSourceFiles(const AmModel& model,
                                           const std::vector<std::string>& given);

} // namespace ambrel::import
