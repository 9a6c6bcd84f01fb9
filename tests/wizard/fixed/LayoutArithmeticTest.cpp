/*
 * Checks the layout arithmetic of the source viewer and the fixed wizard's pages against worked
 * sizes in twips, for a normal window, a large window and windows too small to fit. layoutViewer
 * places the viewer's border, text area, line boxes, scroll bars and frame lines. Its border
 * height feeds layoutPages as the third argument: 3300 for the small window and 5475 for the large
 * one. horizontalSteps turns the text area, scroll bar and marker box widths into scroll bar
 * steps, and makeRulerText builds the column ruler shown above the lines.
 */
#include "wizard/fixed/PageLayout.h"
#include "wizard/viewer/ViewerLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace ambrel {
namespace {

// The window sizes are inner sizes in twips: the client area of the normal
// 9400 x 7000 window, and a large screen where the viewer stops at 18 lines.
constexpr int SmallW = 9280;
constexpr int SmallH = 6600;
constexpr int LargeW = 19200;
constexpr int LargeH = 14400;

TEST(ViewerLayout, SmallWindowGivesTheViewerHalfTheHeight) {
    const ViewerLayout l = layoutViewer(SmallW, SmallH);
    // The border is inset 60 on each side, 9280 − 120 = 9160 wide, and takes half of the 6600
    // height.
    EXPECT_EQ(l.border, (TwipRect{60, 0, 9160, 3300}));
    EXPECT_EQ(l.textArea, (TwipRect{1080, 240, 7725, 2940}));
    // With no box width given, the marker box is 60000 wide.
    EXPECT_EQ(l.markerBox, (TwipRect{-40, 255, 60000, 285}));
    EXPECT_EQ(l.markerLabelTop, 555);
    EXPECT_EQ(l.lineBoxTop[0], 540);
    // Line boxes are 240 apart starting at 540, so 540 + 17 × 240 = 4620, even though the last
    // boxes fall below the text area.
    EXPECT_EQ(l.lineBoxTop[17], 4620);
    EXPECT_EQ(l.horizontalBar, (TwipRect{0, 2685, 7725, 255}));
    EXPECT_EQ(l.verticalBar, (TwipRect{8805, 780, 255, 2145}));
    EXPECT_EQ(l.labelStrip.top, 780);
    EXPECT_EQ(l.labelStrip.height, 2145);
    // The four sides are checked top, right, bottom, left, which are rectangle entries 2, 0, 3 and
    // 1.
    EXPECT_EQ(l.rectangle[2], (TwipLine{1070, 230, 9070, 230}));
    EXPECT_EQ(l.rectangle[0], (TwipLine{9070, 230, 9070, 3180}));
    EXPECT_EQ(l.rectangle[3], (TwipLine{9070, 3180, 1070, 3180}));
    EXPECT_EQ(l.rectangle[1], (TwipLine{1070, 3180, 1070, 230}));
}

TEST(ViewerLayout, LargeWindowCutsTheTextAreaToEighteenLines) {
    const ViewerLayout l = layoutViewer(LargeW, LargeH);
    // 18 lines of 240, the ruler, the horizontal bar and the marker string box.
    EXPECT_EQ(l.textArea, (TwipRect{1080, 240, 17645, 5115}));
    // The border stops at 5475 instead of half of 14400, while the text area is 17645 wide, 9920
    // more than in the small window, as the window is 9920 twips wider.
    EXPECT_EQ(l.border, (TwipRect{60, 0, 19080, 5475}));
    EXPECT_EQ(l.horizontalBar, (TwipRect{0, 4860, 17645, 255}));
    EXPECT_EQ(l.verticalBar, (TwipRect{18725, 780, 255, 4320}));
    EXPECT_EQ(l.rectangle[3], (TwipLine{18990, 5355, 1070, 5355}));
}

TEST(ViewerLayout, TooSmallAWindowGivesNoNegativeSizes) {
    const ViewerLayout l = layoutViewer(1000, 300);
    // Only the 120 of side insets comes off the 1000 width; sizes that would drop below zero are
    // held at zero.
    EXPECT_EQ(l.border.width, 880);
    EXPECT_EQ(l.textArea.width, 0);
    EXPECT_EQ(l.textArea.height, 0);
    EXPECT_EQ(l.verticalBar.height, 0);
}

TEST(ViewerLayout, BoxWidthIsTheOneGiven) {
    EXPECT_EQ(layoutViewer(SmallW, SmallH, 54200).markerBox.width, 54200);
}

TEST(RulerText, MarksEveryFifthColumnWithItsNumberBeforeTheBar) {
    const std::string ruler = makeRulerText();
    ASSERT_EQ(ruler.size(), 500u);
    // Columns count from 1: column 1 holds 1, every fifth column holds a bar, and each number ends
    // just before its bar.
    EXPECT_EQ(ruler.substr(0, 20), "1  5|  10|  15|  20|");
    EXPECT_EQ(ruler.substr(489), "| 495| 500|");
    // Column 100 holds the bar, columns 97 to 99 its digits, column 96 a space.
    EXPECT_EQ(ruler.substr(94, 6), "| 100|");
}

struct StepsCase {
    int textAreaWidth;
    int barWidth;
    int boxWidth;
    HorizontalSteps expected;
};

// The expected values fit largeChange = textAreaWidth × 0.09, smallChange = the rounded
// largeChange / 10, and maximum = (boxWidth − barWidth) / 10, each rounded half to even; for 7725
// this gives 695.25 → 695, 69.5 → 70 and (60000 − 7725) / 10 = 5227.5 → 5228.
TEST(HorizontalSteps, NineTenthsPerPageNineHundredthsPerArrowHalvesToEven) {
    const StepsCase cases[] = {
        {7725, 7725, 60000, {695, 70, 5228}},     // 695.25; 69.5 and 5227.5 go up to even
        {17645, 17645, 60000, {1588, 159, 4236}}, // 158.8; 4235.5 goes up to even
        {50, 15, 60000, {4, 0, 5998}},            // 4.5 and 5998.5 go down to even
        {7725, 7725, 54200, {695, 70, 4648}},     // 4647.5 with a measured box width
    };
    for (const StepsCase& c : cases) {
        // Tags any failure with the case's text area width, since all four cases share the same
        // checks.
        SCOPED_TRACE(c.textAreaWidth);
        const HorizontalSteps steps = horizontalSteps(c.textAreaWidth, c.barWidth, c.boxWidth);
        EXPECT_EQ(steps.largeChange, c.expected.largeChange);
        EXPECT_EQ(steps.smallChange, c.expected.smallChange);
        EXPECT_EQ(steps.maximum, c.expected.maximum);
    }
}

TEST(PageLayout, SmallWindow) {
    // 3300 is the small viewer's border height. The start frame is centred in the room from 3300
    // to 6600: centre 4950, less half of 1215, gives 4342.5, expected as 4343.
    const PageLayout l = layoutPages(SmallW, SmallH, 3300);
    // Centred across, and centred in the room below the viewer.
    EXPECT_EQ(l.startFrame, (TwipRect{440, 4343, 8400, 1215}));
    // The start buttons sit in the bottom right corner: 9280 − 3345 = 5935 across and 6600 − 495 =
    // 6105 down.
    EXPECT_EQ(l.startButtons, (TwipRect{5935, 6105, 3345, 495}));
    // Five buttons: "Pre&view" and the page's four.
    EXPECT_EQ(l.markerButtons, (TwipRect{3745, 6105, 5535, 495}));
    // The legend ends at the 6600 bottom, and the marker grid frame runs from 120 below the
    // viewer, 3420, down to the legend top: 3420 + 1500 = 4920.
    EXPECT_EQ(l.markerLegend, (TwipRect{0, 4920, 7200, 1680}));
    EXPECT_EQ(l.fieldButtons, (TwipRect{3745, 6105, 5535, 495}));
    // The field hint takes the 3745 left of the buttons, and the field grid frame reaches the
    // button row: 3420 + 2685 = 6105.
    EXPECT_EQ(l.fieldHint, (TwipRect{0, 6105, 3745, 495}));
    EXPECT_EQ(l.markerGridFrame, (TwipRect{60, 3420, 9160, 1500}));
    // Each grid is 1440 narrower and 360 shorter than its frame: 9160 − 7720 and 1500 − 1140.
    EXPECT_EQ(l.markerGrid, (TwipRect{1320, 240, 7720, 1140}));
    EXPECT_EQ(l.fieldGridFrame, (TwipRect{60, 3420, 9160, 2685}));
    EXPECT_EQ(l.fieldGrid, (TwipRect{1320, 240, 7720, 2325}));
}

TEST(PageLayout, LargeWindow) {
    const PageLayout l = layoutPages(LargeW, LargeH, 5475);
    // Here the room below the viewer is 5475 to 14400: 9937.5 − 607.5 = 9330.
    EXPECT_EQ(l.startFrame, (TwipRect{5400, 9330, 8400, 1215}));
    EXPECT_EQ(l.startButtons, (TwipRect{15855, 13905, 3345, 495}));
    EXPECT_EQ(l.markerButtons, (TwipRect{13665, 13905, 5535, 495}));
    EXPECT_EQ(l.markerLegend, (TwipRect{0, 12720, 7200, 1680}));
    EXPECT_EQ(l.fieldHint, (TwipRect{0, 13905, 13665, 495}));
    EXPECT_EQ(l.markerGridFrame, (TwipRect{60, 5595, 19080, 7125}));
    EXPECT_EQ(l.markerGrid, (TwipRect{1320, 240, 17640, 6765}));
    EXPECT_EQ(l.fieldGridFrame, (TwipRect{60, 5595, 19080, 8310}));
    EXPECT_EQ(l.fieldGrid, (TwipRect{1320, 240, 17640, 7950}));
}

TEST(PageLayout, TooSmallAWindowGivesNoNegativeSizes) {
    const PageLayout l = layoutPages(2000, 1000, 500);
    EXPECT_EQ(l.markerGridFrame.height, 0);
    // The grid keeps 2000 − 120 − 1440 = 440 of width, while its height is held at zero.
    EXPECT_EQ(l.markerGrid.width, 440);
    EXPECT_EQ(l.markerGrid.height, 0);
    EXPECT_EQ(l.fieldHint.width, 0);
}

} // namespace
} // namespace ambrel
