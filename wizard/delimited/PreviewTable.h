#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ambrel {

class AmBuf;

// The source lines as the preview shows them: one row per line, one cell per
// value, tabs inside values replaced by character 127. A row may hold fewer
// cells than the table has columns; the missing cells read as empty.
// The cells lie back to back in one text, so a table of 2000 lines of many
// values is a few allocations, not one per cell.
class PreviewTable {
public:
    int rowCount() const { return static_cast<int>(rowStarts_.size()) - 1; }
    // The number of values of the longest line; at least 1.
    int columnCount() const { return columnCount_; }
    std::string_view cell(int row, int col) const;

    // Empties the table, keeping its storage for the next fill.
    void clear();
    // Room for rows holding textBytes of cell text in all.
    void reserve(std::size_t rows, std::size_t textBytes);
    // Appends a row of values; no values gives a row of one empty cell.
    // mayHoldTabs false says that no value holds a tab, which skips the search.
    void addRow(const std::vector<std::string>& values, int count, bool mayHoldTabs = true);

private:
    std::string text_;
    // Where each cell ends in text_; a cell starts where the one before it ends.
    std::vector<std::size_t> cellEnds_;
    // The index in cellEnds_ of each row's first cell, and one past the last.
    std::vector<std::size_t> rowStarts_{0};
    int columnCount_ = 1;
};

// Fills table anew with the first lineCount lines of buf (fewer when the file
// ends first), split by the delimiter and qualifier characters. A line that
// gives no value (empty delimiter) is one empty cell.
void SplitPreviewLines(AmBuf& buf, std::int32_t lineCount, const std::string& delimiter,
                       const std::string& qualifier, PreviewTable& table);

} // namespace ambrel
