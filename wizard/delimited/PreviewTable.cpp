/*
 * Builds and reads the preview's table of split lines. All cell text is packed into one string,
 * with the end offset of each cell and the index of each row's first cell. SplitPreviewLines
 * measures the lines, clears and reserves the table, then splits each line into a row.
 */
#include "PreviewTable.h"

#include "source/AmBuf.h"
#include "source/ConvertDelimited.h"

#include <algorithm>

namespace ambrel {

namespace {
// A tab inside a value would split it into two cells of a tab-separated row.
constexpr char TabStandIn = '\x7f';
} // namespace

std::string_view PreviewTable::cell(int row, int col) const {
    if (row < 0 || row >= rowCount() || col < 0)
        return {};
    // rowStarts_ has one more entry than there are rows. For example, rows of 3 cells and 1 cell
    // give {0, 3, 4}; cell(1, 1) gives index 4, which is not below 4, so it reads as empty.
    const std::size_t index = rowStarts_[static_cast<std::size_t>(row)] + col;
    if (index >= rowStarts_[static_cast<std::size_t>(row) + 1])
        return {};
    const std::size_t start = index == 0 ? 0 : cellEnds_[index - 1];
    return std::string_view(text_).substr(start, cellEnds_[index] - start);
}

void PreviewTable::clear() {
    text_.clear();
    cellEnds_.clear();
    rowStarts_.assign(1, 0);
    columnCount_ = 1;
}

void PreviewTable::reserve(std::size_t rows, std::size_t textBytes) {
    rowStarts_.reserve(rows + 1);
    text_.reserve(textBytes);
}

void PreviewTable::addRow(const std::vector<std::string>& values, int count, bool mayHoldTabs) {
    if (count <= 0) {
        // A line without values still gets an end offset, so every row owns at least one cell.
        cellEnds_.push_back(text_.size());
    } else {
        for (int k = 0; k < count; ++k) {
            const std::size_t start = text_.size();
            text_ += values[static_cast<std::size_t>(k)];
            if (mayHoldTabs)
                std::replace(text_.begin() + static_cast<std::ptrdiff_t>(start), text_.end(), '\t',
                             TabStandIn);
            cellEnds_.push_back(text_.size());
        }
    }
    columnCount_ = std::max(columnCount_, count);
    rowStarts_.push_back(cellEnds_.size());
}

void SplitPreviewLines(AmBuf& buf, std::int32_t lineCount, const std::string& delimiter,
                       const std::string& qualifier, PreviewTable& table) {
    // The values of a line are at most its text, so the lines' lengths bound
    // the table's text.
    std::int32_t lines = 0;
    std::size_t textBytes = 0;
    for (; lines < lineCount && !buf.BufEOF(lines); ++lines)
        textBytes += buf.Buffer(lines).size();
    table.clear();
    table.reserve(static_cast<std::size_t>(lines), textBytes);
    std::vector<std::string> values;
    for (std::int32_t i = 0; i < lines; ++i) {
        const std::string& line = buf.Buffer(i);
        std::int16_t count = 0;
        ConvertDelimited(line, delimiter, qualifier, values, count);
        table.addRow(values, count, line.find('\t') != std::string::npos);
    }
}

} // namespace ambrel
