#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ambrel {
class AmModel;
}

namespace ambrel::import {

// A warning of the run placed on the record cell whose value it concerns.
struct CellWarning {
    std::size_t row = 0;
    std::size_t column = 0;
    std::string text;    // the raw text taken, UTF-8
    std::string message; // why it did not convert
};

// A line that no marker matched; line counts from 0, text in UTF-8.
struct PreviewLine {
    std::int64_t line = 0;
    std::string text;
};

// The records a model makes of a few lines held in memory, as an import of a
// file of just those lines makes them.
struct RecordPreview {
    std::vector<std::string> columns;           // one per field, UTF-8
    std::vector<std::vector<std::string>> rows; // one UTF-8 value per column
    std::vector<std::int64_t> rowLines;         // per row: the line (from 0) that made the record
    std::vector<CellWarning> cellWarnings;      // by row, then column
    std::vector<PreviewLine> unmatched;
    std::uint64_t warnings = 0; // every warning, on a cell or not
    std::string error;          // why the model gives no records at all (UTF-8), or empty
};

// lines: the source lines from line 0, without their endings; sourceFile: the
// file they come from (for the file name fields). Never throws for a bad model:
// the model's error goes into the result.
RecordPreview previewRecords(const AmModel& model, std::span<const std::string> lines,
                             const std::string& sourceFile);

} // namespace ambrel::import
