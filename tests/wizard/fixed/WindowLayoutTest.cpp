/*
 * Checks that the fixed window's widgets sit exactly where the layout functions place them.
 * layoutViewer and layoutPages work in twips, so each test converts the window's pixel size to
 * twips, asks for the expected rectangles, and compares them with the child geometries after
 * converting back to pixels. Each check runs at a normal and at a large window size. Extra checks
 * with one or two pixels of slack cover rounding in the twip conversion.
 */
#include "tests/support/FixedWindowSupport.h"

#include "wizard/fixed/PageLayout.h"
#include "wizard/grid/Twips.h"
#include "wizard/viewer/TwipGeometry.h"

#include <QGroupBox>

namespace ambrel::testing {
namespace {

struct Size {
    int width;
    int height;
};

// The normal 9400 x 7000 twips window and a large one, in pixels.
const Size Sizes[] = {{627, 467}, {1280, 960}};

// Adds resizing, geometry lookup by object name, and the page layout expected for the window's
// current size.
class WindowLayoutTest : public FixedWindowTest {
protected:
    // The window opens maximised, so it is restored before resizing. The width check reports a
    // size the window did not take.
    void resizeTo(const Size& size) {
        window.showNormal();
        window.resize(size.width, size.height);
        ASSERT_EQ(window.width(), size.width);
    }

    QRect at(const char* name) { return child(name)->geometry(); }

    // The viewer's height and the start frame's width are read from the live window, so the
    // expected pages are laid out around the viewer as it was actually sized.
    PageLayout expected() {
        return layoutPages(pixelsToTwips(window.width()), pixelsToTwips(window.height()),
                           window.viewer().heightTwips(), window.startFrameWidth());
    }
};

// Each size compares the viewer's border, text area, scroll bar, label strip and eighteenth line
// box with layoutViewer, and the viewer's reported height must equal its border height.
TEST_F(WindowLayoutTest, ViewerTakesHalfTheWindowAndAtMostEighteenLines) {
    openStart();
    for (const Size& size : Sizes) {
        SCOPED_TRACE(size.width);
        resizeTo(size);
        const ViewerLayout l = layoutViewer(pixelsToTwips(size.width), pixelsToTwips(size.height),
                                            window.viewer().boxWidthTwips());
        EXPECT_EQ(at("FileSel_fraBorder"), toPixels(l.border));
        EXPECT_EQ(at("FileSel_fra"), toPixels(l.textArea));
        EXPECT_EQ(at("FileSel_vscr"), toPixels(l.verticalBar));
        EXPECT_EQ(at("FileSel_fraLabel"), toPixels(l.labelStrip));
        EXPECT_EQ(child("FileSel_txt(17)")->y(), twipsToPixels(l.lineBoxTop[17]));
        EXPECT_EQ(window.viewer().heightTwips(), l.border.height);
    }
    // The large window's viewer is cut to 18 lines, so all 18 rows are visible.
    QWidget* textArea = child("FileSel_fra");
    QWidget* lastRow = child("FileSel_txt(17)");
    // The +1 lets the last line box overlap the horizontal scroll bar by one pixel of rounding.
    EXPECT_LE(lastRow->geometry().bottom(), child("FileSel_hscr")->y() + 1);
    EXPECT_LT(textArea->height(), window.height() / 2);
}

TEST_F(WindowLayoutTest, StartPageAtTwoSizes) {
    openStart();
    for (const Size& size : Sizes) {
        SCOPED_TRACE(size.width);
        resizeTo(size);
        const PageLayout l = expected();
        EXPECT_EQ(at("StartBottom_fra"), toPixels(l.startFrame));
        EXPECT_EQ(at("StartBottom_fraButtons"), toPixels(l.startButtons));
        // The strip stands in the bottom right corner.
        const QRect strip = at("StartBottom_fraButtons");
        // right() + 1 is the first pixel past the strip, which must match the window width within
        // one pixel, and likewise the bottom against the height.
        EXPECT_LE(std::abs(strip.right() + 1 - size.width), 1);
        EXPECT_LE(std::abs(strip.bottom() + 1 - size.height), 1);
        // The option frame is centred below the viewer.
        const QRect options = at("StartBottom_fra");
        EXPECT_LE(std::abs(options.center().x() - size.width / 2), 1);
        const int viewerBottom = at("FileSel_fraBorder").bottom();
        // The frame's vertical centre must lie midway between the viewer's bottom and the window's
        // bottom. Two pixels are allowed because both ends are rounded.
        EXPECT_LE(std::abs(options.center().y() - (viewerBottom + size.height) / 2), 2);
    }
}

TEST_F(WindowLayoutTest, MarkerPageAtTwoSizes) {
    openStart();
    window.ShowPage(2);
    for (const Size& size : Sizes) {
        SCOPED_TRACE(size.width);
        resizeTo(size);
        const PageLayout l = expected();
        EXPECT_EQ(at("MarkerBottom_fra"), toPixels(l.markerButtons));
        EXPECT_EQ(at("MarkerBottom_fraHint"), toPixels(l.markerLegend));
        EXPECT_EQ(at("MarkerGrid_fra"), toPixels(l.markerGridFrame));
        EXPECT_EQ(at("MarkerGrid"), toPixels(l.markerGrid));
        // The grid frame reaches from below the viewer to the legend.
        EXPECT_GT(at("MarkerGrid_fra").top(), at("FileSel_fraBorder").bottom());
        // The grid frame's last pixel must touch the legend's first within one pixel, so there is
        // no gap and no overlap.
        EXPECT_LE(std::abs(at("MarkerGrid_fra").bottom() + 1 - at("MarkerBottom_fraHint").top()),
                  1);
    }
}

TEST_F(WindowLayoutTest, FieldPageAtTwoSizes) {
    openModify();
    for (const Size& size : Sizes) {
        SCOPED_TRACE(size.width);
        resizeTo(size);
        const PageLayout l = expected();
        EXPECT_EQ(at("FieldBottom_fra"), toPixels(l.fieldButtons));
        EXPECT_EQ(at("FieldBottom_lblHint"), toPixels(l.fieldHint));
        EXPECT_EQ(at("FieldGrid_fra"), toPixels(l.fieldGridFrame));
        EXPECT_EQ(at("FieldGrid"), toPixels(l.fieldGrid));
        // The hint label ends where the button strip begins, at the same top.
        EXPECT_EQ(at("FieldBottom_lblHint").top(), at("FieldBottom_fra").top());
        EXPECT_LE(std::abs(at("FieldBottom_lblHint").right() + 1 - at("FieldBottom_fra").left()),
                  1);
    }
}

// While the window is minimised, a resize must not move the widgets. Restoring it lays them out
// for the 1280 x 960 size, and the final inequality shows that this layout really differs.
TEST_F(WindowLayoutTest, MinimisingLeavesTheLayoutAndRestoringLaysItOutAgain) {
    openStart();
    window.ShowPage(2);
    resizeTo(Sizes[0]);
    const QRect before = at("MarkerGrid_fra");
    window.setWindowState(Qt::WindowMinimized);
    window.resize(Sizes[1].width, Sizes[1].height);
    EXPECT_EQ(at("MarkerGrid_fra"), before);
    window.setWindowState(Qt::WindowNoState);
    EXPECT_EQ(at("MarkerGrid_fra"), toPixels(expected().markerGridFrame));
    EXPECT_NE(at("MarkerGrid_fra"), before);
}

} // namespace
} // namespace ambrel::testing
