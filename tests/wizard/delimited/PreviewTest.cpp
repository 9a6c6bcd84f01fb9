/*
 * Tests how file lines are split into a preview table and how the Qt model shows them.
 * SplitPreviewLines reads an AmBuf up to a line count, splits each line on a delimiter with a text
 * qualifier, and fills a PreviewTable; PreviewModel runs the same split and serves captions,
 * display text, alignment and flags to a view. Each open call writes a new numbered file into the
 * temporary folder and reopens the one shared buffer on it.
 */
#include "tests/support/GuiApplication.h"
#include "tests/support/TempFolder.h"

#include "platform/qt/Cp1252.h"
#include "source/AmBuf.h"
#include "wizard/delimited/PreviewModel.h"
#include "wizard/delimited/PreviewTable.h"

#include <gtest/gtest.h>

namespace ambrel {
namespace {

using Cells = std::vector<std::vector<std::string>>;

Cells cellsOf(const PreviewTable& table) {
    Cells cells;
    // Reads every cell up to the table's column count, so shorter lines show as padded rows and
    // whole tables compare in one expectation.
    for (int row = 0; row < table.rowCount(); ++row) {
        std::vector<std::string>& line = cells.emplace_back();
        for (int col = 0; col < table.columnCount(); ++col)
            line.emplace_back(table.cell(row, col));
    }
    return cells;
}

class PreviewTest : public testing::GuiTest {
protected:
    AmBuf& open(const std::string& text) {
        // The counter gives each text its own file; 2000 is the line window passed to FileOpen.
        buf.FileOpen(folder.write("lines" + std::to_string(++files) + ".txt", text), 2000, 0);
        return buf;
    }

    PreviewTable split(const std::string& text, std::int32_t lineCount) {
        PreviewTable table;
        SplitPreviewLines(open(text), lineCount, ",", "\"", table);
        return table;
    }

    testing::TempFolder folder;
    AmBuf buf;
    int files = 0;
};

TEST_F(PreviewTest, SplitsUpToTheLineCountOrTheEndOfTheFile) {
    // A line count of 2 stops before "last"; the table is as wide as its widest line, three
    // columns, and reads outside it return "".
    const PreviewTable table = split("a,b\r\n\"x,y\",z,w\r\nlast\r\n", 2);
    EXPECT_EQ(cellsOf(table), (Cells{{"a", "b", ""}, {"x,y", "z", "w"}}));
    EXPECT_EQ(table.cell(0, 3), "");
    EXPECT_EQ(table.cell(2, 0), "");

    // A file that ends with a line end has an empty last line.
    EXPECT_EQ(cellsOf(split("a,b\r\nc\r\n", 2000)), (Cells{{"a", "b"}, {"c", ""}, {"", ""}}));
    EXPECT_EQ(cellsOf(split("", 2000)), (Cells{{""}}));
    // Trailing delimiters count as fields, so "a,," gives three cells, and the second line's
    // leading tab comes back as the byte 0x7f.
    EXPECT_EQ(cellsOf(split("a,,\r\n\tx", 2000)), (Cells{{"a", "", ""}, {"\x7fx", "", ""}}));

    // A table filled again holds only the new lines.
    PreviewTable reused = split("1,2,3,4\r\n5", 2000);
    // Splitting into a used table drops its old four columns and rows.
    SplitPreviewLines(open("x\r\ny"), 2000, ",", "\"", reused);
    EXPECT_EQ(cellsOf(reused), (Cells{{"x"}, {"y"}}));
}

TEST_F(PreviewTest, ModelShowsCaptionsAndLeftAlignedCellsEmptyPastALinesValues) {
    PreviewModel model;
    model.splitLines(open("a,b,c\r\nd"), 2000, ",", "\"");
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 3);
    // Captions number fields from 1, so column 0 reads "Field No: 1".
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Field No: 1");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Field No: 3");
    EXPECT_EQ(model.index(1, 0).data().toString(), "d");
    EXPECT_EQ(model.index(1, 2).data().toString(), "");
    const auto alignment = model.index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    EXPECT_TRUE(alignment & Qt::AlignLeft);
    // Read-only: the view offers no editing.
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(PreviewTest, BytesAboveAsciiShowAsTheirWindows1252Characters) {
    PreviewModel model;
    model.splitLines(open("caf\xe9,\x80"), 2000, ",", "\"");
    EXPECT_EQ(model.index(0, 0).data().toString(), QString::fromUtf8("caf\u00e9"));
    EXPECT_EQ(model.index(0, 1).data().toString(), QString::fromUtf8("\u20ac"));
    // Only the display text is converted; cellText still returns the file's raw bytes.
    EXPECT_EQ(model.cellText(0, 0), "caf\xe9");
}

} // namespace
} // namespace ambrel
