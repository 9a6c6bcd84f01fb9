#include "wizard/delimited/DelimitedLayout.h"

#include <gtest/gtest.h>

namespace ambrel {
namespace {

TEST(DelimitedLayout, ControlsFollowTheWindowSize) {
    const DelimitedLayout layout = layOutDelimitedPage(9400, 7000);
    // "Pre&view" left of the designed 3315 twips of "&Help", "Cancel" and "&Ok".
    EXPECT_EQ(layout.buttonRow, (TwipRect{5025, 6505, 4375, 495}));
    EXPECT_EQ(layout.topBand, (TwipRect{50, 0, 9300, 675}));
    EXPECT_EQ(layout.preview, (TwipRect{50, 720, 9300, 2825}));
    EXPECT_EQ(layout.fieldFrame, (TwipRect{50, 3645, 9300, 2860}));
    EXPECT_EQ(layout.fieldGrid, (TwipRect{840, 240, 8360, 2520}));
}

TEST(DelimitedLayout, ATinyWindowClampsNegativeSizesAtZero) {
    const DelimitedLayout layout = layOutDelimitedPage(500, 400);
    EXPECT_EQ(layout.preview.height, 0);
    EXPECT_EQ(layout.fieldFrame.height, 0);
    EXPECT_EQ(layout.fieldGrid.width, 0);
    EXPECT_EQ(layout.fieldGrid.height, 0);
    EXPECT_EQ(layout.buttonRow.left, 500 - 4375);

    const DelimitedLayout none = layOutDelimitedPage(0, 0);
    EXPECT_EQ(none.topBand.width, 0);
    EXPECT_EQ(none.preview.width, 0);
}

struct ColumnWidthCase {
    int previewWidth;
    int columns;
    int width;
};

TEST(DelimitedLayout, PreviewColumnsShareTheWidthOfAtMostSixColumns) {
    const ColumnWidthCase cases[] = {
        {9300, 3, 2967},                               // 8900 / 3 rounded
        {9300, 6, 1483}, {9300, 8, 1483},              // seven and more: as for six
        {1000, 0, 600},                                // the preview has at least one column
        {403, 2, 2},     {405, 2, 2},     {407, 2, 4}, // halves go to the even neighbour
        {300, 1, 0},     {0, 7, 0},                    // narrower than 400: no negative width
    };
    for (const ColumnWidthCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.previewWidth << " / " << c.columns);
        EXPECT_EQ(previewColumnWidth(c.previewWidth, c.columns), c.width);
    }
}

} // namespace
} // namespace ambrel
