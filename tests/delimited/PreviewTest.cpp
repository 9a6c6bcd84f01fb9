/*
 * Tests the delimited wizard's preview: SplitPreviewLines cuts the first lines of a file into
 * values, and PreviewModel shows that table to a Qt view. The fixture writes the given text to a
 * temporary file, opens it in an AmBuf and splits it with a comma delimiter and a double-quote
 * qualifier.
 */
#include "GuiApplication.h"
#include "TempFolder.h"

#include "platform/qt/Cp1252.h"
#include "source/AmBuf.h"
#include "wizard/delimited/PreviewModel.h"
#include "wizard/delimited/PreviewTable.h"

#include <gtest/gtest.h>

namespace ambrel {
namespace {

using Cells = std::vector<std::vector<std::string>>;

class PreviewTest : public testing::GuiTest {
protected:
    PreviewTable split(const std::string& text, std::int32_t lineCount) {
        AmBuf buf;
        buf.FileOpen(folder.write("lines.txt", text), 2000, 0);
        // lineCount caps how many lines are split; fewer come back when the file ends first.
        return SplitPreviewLines(buf, lineCount, ",", "\"");
    }

    testing::TempFolder folder;
};

TEST_F(PreviewTest, SplitsUpToTheLineCountOrTheEndOfTheFile) {
    const PreviewTable table = split("a,b\r\n\"x,y\",z,w\r\nlast\r\n", 2);
    EXPECT_EQ(table.rows, (Cells{{"a", "b"}, {"x,y", "z", "w"}}));
    // columnCount is the width of the widest row, three here from the second line.
    EXPECT_EQ(table.columnCount, 3);

    // A file that ends with a line end has an empty last line.
    EXPECT_EQ(split("a,b\r\nc\r\n", 2000).rows, (Cells{{"a", "b"}, {"c"}, {""}}));
    const PreviewTable empty = split("", 2000);
    // An empty file still gives one line that holds one empty value.
    EXPECT_EQ(empty.rows, (Cells{{""}}));
    EXPECT_EQ(empty.columnCount, 1);
}

TEST_F(PreviewTest, ModelShowsCaptionsAndLeftAlignedCellsEmptyPastALinesValues) {
    PreviewModel model;
    model.setTable(split("a,b,c\r\nd", 2000));
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Field No: 1");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Field No: 3");
    EXPECT_EQ(model.index(1, 0).data().toString(), "d");
    // The second row has only one value, so its later columns show empty text.
    EXPECT_EQ(model.index(1, 2).data().toString(), "");
    const auto alignment = model.index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    EXPECT_TRUE(alignment & Qt::AlignLeft);
    // Read-only: the view offers no editing.
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(PreviewTest, BytesAboveAsciiShowAsTheirWindows1252Characters) {
    PreviewModel model;
    // Bytes above 0x7F are decoded as Windows-1252 for display, while cellText keeps the bytes as
    // they were read.
    model.setTable(split("caf\xe9,\x80\r\n", 2000));
    EXPECT_EQ(model.index(0, 0).data().toString(), QString::fromUtf8("caf\u00e9"));
    EXPECT_EQ(model.index(0, 1).data().toString(), QString::fromUtf8("\u20ac"));
    EXPECT_EQ(model.cellText(0, 0), "caf\xe9");
}

} // namespace
} // namespace ambrel
