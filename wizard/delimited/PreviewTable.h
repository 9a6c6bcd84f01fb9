#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ambrel {

class AmBuf;

// The source lines as the preview shows them: one row per line, one cell per
// value, tabs inside values replaced by character 127. A row may hold fewer
// cells than the table has columns; the missing cells read as empty.
struct PreviewTable {
    std::vector<std::vector<std::string>> rows;
    // The number of values of the longest line; at least 1.
    int columnCount = 1;
};

// Splits the first lineCount lines of buf (fewer when the file ends first)
// by the delimiter and qualifier characters. A line that gives no value
// (empty delimiter) is one empty cell.
PreviewTable SplitPreviewLines(AmBuf& buf, std::int32_t lineCount, const std::string& delimiter,
                               const std::string& qualifier);

} // namespace ambrel
