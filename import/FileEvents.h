#pragma once

#include "import/ImportRunOptions.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ambrel::import {

// The source file being read, as its Variable fields give it (UTF-8).
struct SourceFileInfo {
    std::string full;   // the full name
    std::string name;   // the name with its extension
    std::string folder; // the folder, with its closing separator
};

// What reading one source file gives, in the file's order: the finished
// records (all columns except RecordNo, which the run numbers), the
// warnings and the unmatched lines.
class FileEvents {
public:
    virtual ~FileEvents() = default;
    // values holds one UTF-8 value per column; recordKind indexes
    // ModelPlan::recordNoColumns. The callee may take the strings' contents.
    virtual void record(std::vector<std::string>& values, std::size_t recordKind) = 0;
    virtual void warning(Warning warning) = 0;
    virtual void unmatched(std::int64_t line, std::string_view text) = 0;
    // True once the run needs no more records (limit reached or cancelled).
    virtual bool stopped() const = 0;
};

} // namespace ambrel::import
