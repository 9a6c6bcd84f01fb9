/*
 * Tests the source viewer that the fixed wizard window shows on its start page, opened through
 * FixedWindowTest with openStart. Each test opens a text, sometimes after setting the active
 * marker's string on the controller, then reads back rows through lineText, label and colour and
 * finds the scroll bars by object name. Between them they check row text and padding, match and
 * line colours, where the first match lands, scroll ranges and horizontal offsets, the fixed
 * controls and frame lines, and the signals the line boxes emit. openWithMarker sets the marker
 * before openStart, because the viewer places itself when it starts.
 */
#include "tests/support/FixedWindowSupport.h"

#include "wizard/grid/Twips.h"
#include "wizard/viewer/SourceViewer.h"

#include <QFontInfo>
#include <QScrollBar>
#include <QSignalSpy>

#include <vector>

namespace ambrel::testing {
namespace {

const std::string Padding(494, ' '); // "line n" padded to 500 columns, for n < 10

// For example, "only line" has 9 characters and gets 491 spaces, which makes 500.
std::string padded(const std::string& line) {
    return line + std::string(500 - line.size(), ' ');
}

class SourceViewerTest : public FixedWindowTest {
protected:
    SourceViewer& viewer() { return window.viewer(); }
    // Both bars are looked up by object name on every call, so a test reads them as they are now.
    QScrollBar* vertical() { return child<QScrollBar>("FileSel_vscr"); }
    QScrollBar* horizontal() { return child<QScrollBar>("FileSel_hscr"); }

    // Opens the start page with the active marker set to str before the viewer starts.
    void openWithMarker(const std::string& text, const std::string& str) {
        controller.ActiveMarker().Str = str;
        openStart(text);
    }
};

TEST_F(SourceViewerTest, ShortFileShowsItsLinesThenEmptyUnlabelledGreyRows) {
    openStart(numberedLines(5, 1)); // a blank active marker matches every line
    for (int row = 0; row < 18; ++row) {
        SCOPED_TRACE(row);
        if (row < 5) {
            EXPECT_EQ(lineText(row), "line " + std::to_string(row + 1) + Padding);
            EXPECT_EQ(label(row), std::to_string(row + 1));
            EXPECT_EQ(colour(row), QColor(255, 255, 127));
        } else {
            EXPECT_EQ(lineText(row), "");
            EXPECT_EQ(label(row), "");
            EXPECT_EQ(colour(row), QColor(239, 239, 239));
        }
    }
    EXPECT_EQ(vertical()->minimum(), 0);
    // The maximum is the line count less one, so 5 lines give 4; the page step of 17 is one less
    // than the 18 rows.
    EXPECT_EQ(vertical()->maximum(), 4);
    EXPECT_EQ(vertical()->pageStep(), 17);
    EXPECT_EQ(vertical()->singleStep(), 1);
    EXPECT_EQ(vertical()->value(), 0);
}

TEST_F(SourceViewerTest, RowColoursAreWhatIsDrawn) {
    openWithMarker(numberedLines(20, 1), "line 9"); // the view starts at line 7
    auto drawn = [this](int row) {
        QLineEdit* box = lineBox(row);
        // The pixel is 4 pixels in from the right edge at mid-height, inside the padding where no
        // glyph is drawn, so it has the row's background.
        return box->grab().toImage().pixelColor(box->width() - 4, box->height() / 2);
    };
    EXPECT_EQ(drawn(2), SourceViewer::MatchColour);
    EXPECT_EQ(drawn(1), SourceViewer::LineColour);
    EXPECT_EQ(drawn(17), SourceViewer::LineColour); // past the end of the file
    // The caption is blue; the line labels stay in the window's text colour.
    EXPECT_EQ(child("FileSel_fraBorder")->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_TRUE(child("FileSel_fraBorder")->font().bold());
    EXPECT_EQ(child("FileSel_lbl(0)")->palette().color(QPalette::WindowText),
              window.palette().color(QPalette::WindowText));
    EXPECT_FALSE(child("FileSel_lbl(0)")->font().bold());
}

TEST_F(SourceViewerTest, OneLineFileGivesTheVerticalBarAMaximumOfZero) {
    // A last line without a line break still counts, so one line gives a maximum of 0.
    openStart("only line");
    EXPECT_EQ(vertical()->maximum(), 0);
    EXPECT_EQ(lineText(0), padded("only line"));
    EXPECT_EQ(lineText(1), "");
}

TEST_F(SourceViewerTest, WithoutMatchesEveryRowIsGreyAndOffsetsAreLineNumbers) {
    openWithMarker(numberedLines(5, 1), "zzz");
    // Page 3 labels rows relative to the match; with no match the labels stay line numbers.
    window.ShowPage(3);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(colour(row), SourceViewer::LineColour) << row;
        EXPECT_EQ(label(row), std::to_string(row + 1)) << row;
    }
}

TEST_F(SourceViewerTest, TwoThousandLineFileScrollsToItsMatchAndToItsEnd) {
    openWithMarker(numberedLines(2000, 1), "line 1500");
    EXPECT_EQ(controller.FileLineCount, 2000);
    // The range holds every line, 0 to 1999, even though 18 rows are shown at a time.
    EXPECT_EQ(vertical()->maximum(), 1999);
    // Two lines of context above the match.
    EXPECT_EQ(vertical()->value(), 1497);
    EXPECT_EQ(lineText(2), padded("line 1500"));
    EXPECT_EQ(label(2), "1500");
    EXPECT_EQ(colour(2), SourceViewer::MatchColour);
    EXPECT_EQ(colour(1), SourceViewer::LineColour);
    EXPECT_EQ(colour(3), SourceViewer::LineColour);

    window.ShowPage(3);
    // Row 0 is two rows above the match, so it is labelled -2, and the match row 0.
    EXPECT_EQ(label(0), "-2");
    EXPECT_EQ(label(2), "0");
    EXPECT_EQ(label(3), "1");

    window.ShowPage(2);
    vertical()->setValue(1990);
    EXPECT_EQ(lineText(0), padded("line 1991"));
    EXPECT_EQ(label(9), "2000");
    EXPECT_EQ(lineText(9), padded("line 2000"));
    for (int row = 10; row < 18; ++row) {
        EXPECT_EQ(lineText(row), "") << row;
        EXPECT_EQ(label(row), "") << row;
        EXPECT_EQ(colour(row), SourceViewer::LineColour) << row;
    }
}

struct FirstMatchCase {
    int matchLine;
    int topLine;
};

TEST_F(SourceViewerTest, FirstMatchStandsOnTheThirdRowWhenThereIsRoomAbove) {
    // The match is at a zero-based line index. Indexes 0 to 2 put it on the top row; from index 3
    // on the top line is two above it, e.g. 30 gives 28.
    const FirstMatchCase cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {30, 28}};
    for (const FirstMatchCase& c : cases) {
        SCOPED_TRACE(c.matchLine);
        std::string text;
        for (int line = 0; line < 40; ++line)
            text += (line == c.matchLine ? "TOTAL" : "item") + std::string("\r\n");
        controller.ActiveMarker().Str = "TOTAL";
        openStart(text);
        EXPECT_EQ(vertical()->value(), c.topLine);
        const int row = c.matchLine - c.topLine;
        EXPECT_EQ(colour(row), SourceViewer::MatchColour);
        EXPECT_EQ(label(row), std::to_string(c.matchLine + 1));
        EXPECT_EQ(window.viewer().ScrollToActiveMarker(), 1);
    }
}

TEST_F(SourceViewerTest, TestingAMarkerWithoutMatchesKeepsThePosition) {
    openWithMarker(numberedLines(100, 1), "line 50");
    EXPECT_EQ(vertical()->value(), 47);
    controller.ActiveMarker().Str = "nothing";
    EXPECT_EQ(viewer().ScrollToActiveMarker(), 0);
    EXPECT_EQ(vertical()->value(), 47);
    // Row 2 held the match before; it is drawn grey now, even though the view has not moved.
    EXPECT_EQ(colour(2), SourceViewer::LineColour);
}

TEST_F(SourceViewerTest, LinesAreShownInFullAndShorterOnesPaddedTo500) {
    const std::string longLine(600, 'a');
    const std::string exact(500, 'b');
    // The longest line is 600, so lines are not cut at 500. Trailing spaces count: "short   " is 8
    // characters and gets 492 more.
    openStart(longLine + "\r\n" + exact + "\r\nshort   ");
    EXPECT_EQ(lineText(0), longLine);
    EXPECT_EQ(lineText(1), exact);
    EXPECT_EQ(lineText(2), padded("short   "));
}

TEST_F(SourceViewerTest, HorizontalScrollMovesRulerAndLinesButNotTheMarkerBox) {
    openStart();
    window.ShowPage(2);
    QWidget* ruler = child("FileSel_lblTop");
    QWidget* markerBox = child("MarkerGrid_txtMarkerStr");
    const int markerLeft = markerBox->x();
    EXPECT_EQ(ruler->x(), 0);
    horizontal()->setValue(150);
    const int shifted = -twipsToPixels(1500);
    EXPECT_EQ(ruler->x(), shifted);
    for (int row = 0; row < 18; ++row)
        EXPECT_EQ(lineBox(row)->x(), shifted) << row;
    EXPECT_EQ(markerBox->x(), markerLeft);

    // At the last position the end of the ruler meets the right edge of the text area.
    horizontal()->setValue(horizontal()->maximum());
    const int rulerRight = ruler->x() + ruler->width();
    // Two pixels of leeway allow for rounding when twips are turned into pixels.
    EXPECT_LE(std::abs(rulerRight - horizontal()->width()), 2);
}

TEST_F(SourceViewerTest, HorizontalStepsComeFromTheWidthsWhenTheWindowOpens) {
    openStart();
    QWidget* textArea = child("FileSel_fra");
    // The expected steps come from the text area, the bar and the box width, all in twips, as they
    // are when the window opens.
    const HorizontalSteps steps =
        horizontalSteps(pixelsToTwips(textArea->width()), pixelsToTwips(horizontal()->width()),
                        viewer().boxWidthTwips());
    EXPECT_EQ(horizontal()->pageStep(), steps.largeChange);
    EXPECT_EQ(horizontal()->singleStep(), steps.smallChange);
    EXPECT_EQ(horizontal()->maximum(), steps.maximum);
    // A resize leaves them as they are.
    window.showNormal();
    window.resize(700, 500);
    EXPECT_EQ(horizontal()->pageStep(), steps.largeChange);
    EXPECT_EQ(horizontal()->maximum(), steps.maximum);
}

TEST_F(SourceViewerTest, OpeningAgainStartsAtTheFirstLineAndTheLeftEdge) {
    openWithMarker(numberedLines(100, 1), "zzz");
    vertical()->setValue(60);
    horizontal()->setValue(30);
    // Hiding ends the run; the same window and viewer are opened again on the same text.
    window.hide();
    openStart(numberedLines(100, 1));
    EXPECT_EQ(vertical()->value(), 0);
    EXPECT_EQ(horizontal()->value(), 0);
    EXPECT_EQ(child("FileSel_lblTop")->x(), 0);
    EXPECT_EQ(lineBox(0)->x(), 0);
    EXPECT_EQ(lineText(0), padded("line 1"));
}

TEST_F(SourceViewerTest, FixedControlsOfTheViewer) {
    openStart();
    auto* ruler = child<QLineEdit>("FileSel_lblTop");
    EXPECT_EQ(fromQString(ruler->text()), makeRulerText());
    EXPECT_TRUE(ruler->isReadOnly());
    // The ruler is disabled as well as read-only.
    EXPECT_FALSE(ruler->isEnabled());
    EXPECT_EQ(child<QLabel>("FileSel_lblPos")->text(), "POS");
    EXPECT_EQ(child<QLabel>("MarkerGrid_lblMarkerStr")->text(), "MRK");
    EXPECT_TRUE(QFontInfo(ruler->font()).fixedPitch());
    for (int row = 0; row < 18; ++row) {
        EXPECT_TRUE(lineBox(row)->isReadOnly()) << row;
        EXPECT_FALSE(lineBox(row)->hasFrame()) << row;
        EXPECT_TRUE(QFontInfo(lineBox(row)->font()).fixedPitch()) << row;
        // Each label is a child of the label frame, not of the text area.
        EXPECT_EQ(child(QStringLiteral("FileSel_lbl(%1)").arg(row))->parentWidget(),
                  child("FileSel_fraLabel"));
    }
    // A read-only line still lets the user select in it.
    lineBox(0)->setSelection(0, 4);
    EXPECT_EQ(lineBox(0)->selectedText(), "line");
}

TEST_F(SourceViewerTest, RectangleSurroundsTheTextAreaAndTheVerticalBar) {
    openStart();
    const QRect text = child("FileSel_fra")->geometry();
    const QRect bar = child("FileSel_vscr")->geometry();
    // The index of each frame line does not follow its position: (2) is the top, (0) the right,
    // (1) the left and (3) the bottom.
    const QRect top = child("FileSel_Line1(2)")->geometry();
    const QRect right = child("FileSel_Line1(0)")->geometry();
    const QRect bottom = child("FileSel_Line1(3)")->geometry();
    const QRect left = child("FileSel_Line1(1)")->geometry();
    EXPECT_LT(top.top(), text.top());
    EXPECT_GE(bottom.top(), text.bottom());
    EXPECT_LT(left.left(), text.left());
    // The right line lies past the vertical bar, so the bar is inside the rectangle.
    EXPECT_GT(right.left(), bar.right());
    EXPECT_EQ(top.left(), left.left());
    EXPECT_EQ(top.right(), right.right());
    EXPECT_EQ(left.bottom(), bottom.bottom());
}

TEST_F(SourceViewerTest, LineBoxesReportDoubleClicksAndReleasesWithTheirIndex) {
    openStart();
    QSignalSpy doubles(&viewer(), &SourceViewer::lineDoubleClicked);
    QSignalSpy releases(&viewer(), &SourceViewer::lineReleased);

    // A press alone emits nothing; the release is still reported after the pointer moves from x 10
    // to 40 inside the box.
    QTest::mousePress(lineBox(5), Qt::LeftButton, {}, {10, 5});
    EXPECT_EQ(releases.count(), 0);
    QTest::mouseRelease(lineBox(5), Qt::LeftButton, {}, {40, 5});
    ASSERT_EQ(releases.count(), 1);
    EXPECT_EQ(releases.takeFirst().at(0).toInt(), 5);

    // Any button counts.
    QTest::mouseClick(lineBox(7), Qt::RightButton, {}, {10, 5});
    ASSERT_EQ(releases.count(), 1);
    EXPECT_EQ(releases.takeFirst().at(0).toInt(), 7);

    // Press, release, double click, release: two releases and one double click.
    QTest::mouseClick(lineBox(3), Qt::LeftButton, {}, {10, 5});
    QTest::mouseDClick(lineBox(3), Qt::LeftButton, {}, {10, 5});
    QTest::mouseRelease(lineBox(3), Qt::LeftButton, {}, {10, 5});
    ASSERT_EQ(doubles.count(), 1);
    EXPECT_EQ(doubles.takeFirst().at(0).toInt(), 3);
    EXPECT_EQ(releases.count(), 2);
    for (const auto& released : releases)
        EXPECT_EQ(released.at(0).toInt(), 3);
}

} // namespace
} // namespace ambrel::testing
