#pragma once

#include "import/FieldValues.h"
#include "import/FileEvents.h"
#include "import/ImportRunOptions.h"
#include "import/ModelPlan.h"
#include "import/SourceReader.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ambrel::import {

// Makes one record of every non-empty line of a delimited source, cut as
// ConvertDelimited cuts. A qualified value still open at a line's end goes
// on over the next lines, line breaks included. The file's first record is
// dropped when it holds the field names (or as the caller forces).
class DelimitedAssembler {
public:
    DelimitedAssembler(const ModelPlan& plan, const SourceFileInfo& file, FileEvents& events,
                       HeaderLine header, std::size_t maxLineLength);

    void add(const SourceLine& line);
    void finish();

private:
    // Cuts text into cut_ and makes its record.
    void makeRecord(std::string_view text, std::int64_t lineNo);
    // True when text is cut and ends outside any qualified value.
    bool cutClosedLine(std::string_view text, std::int64_t lineNo);
    void warnTooManyValues(std::int64_t lineNo);
    // The record of the values in cut_, unless it is the header line.
    void emitRecord(std::int64_t lineNo);
    bool isHeaderLine() const;

    const ModelPlan& plan_;
    FileEvents& events_;
    FieldValues values_;
    HeaderLine header_;
    std::size_t maxLineLength_;
    bool firstRecord_ = true;
    bool bitmaskCuts_ = false;
    std::optional<char> bitmaskQualifier_;

    // A record whose qualified value goes on over further lines.
    std::string joined_;
    std::int64_t joinedLine_ = 0;
    bool joining_ = false;

    std::vector<std::string> cut_;
    std::size_t filled_ = 0;
    std::vector<std::string> record_;
};

// True when text, cut as ConvertDelimited cuts, ends inside a qualified value
// that no closing qualifier ends.
bool endsInsideQualifiedValue(std::string_view text, std::string_view delimiter,
                              std::string_view qualifier);

} // namespace ambrel::import
