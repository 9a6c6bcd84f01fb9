/*
 * Exercises the fixed wizard window's marker page through its widgets. These are the marker grid
 * with its New, Delete, Copy and Order buttons, the marker string box under the ruler, the legend,
 * the Test button that paints matching lines, and the buttons that store the markers and move on.
 * Each test begins with openNewModel, so the window shows SmallReport on the marker page with one
 * blank Record marker. Message boxes are answered by the scripted platform and compared as
 * recorded texts. The model and the active marker are read back from the controller.
 */
#include "PageTestSupport.h"

#include "wizard/grid/Twips.h"

#include <QScrollBar>

namespace ambrel::testing {
namespace {

// Shown when a tested marker string matches no line of the report.
const RecordedMessage NoMatches{"Found no matches for the marker string.", "Ambrel",
                                MessageButtons::Ok};
// Shown when the marker number editor commits a value the grid refuses.
const RecordedMessage InvalidValue{"Invalid property value", "Ambrel", MessageButtons::Ok};

class MarkerPageTest : public PageTest {
protected:
    MarkerPageTest() { openNewModel(); }

    MarkerPage& page() { return window.markerPage(); }
    PropertyGrid& grid() { return page().grid(); }
    GridControl& control() { return *grid().grid(); }
    Rows rows() { return grid().dataRows(); }
    void clickCell(int row, int col) { clickGridCell(control(), row, col); }
    QLineEdit* editor() { return child<QLineEdit>("MarkerGrid_txt"); }
    QComboBox* list() { return child<QComboBox>("MarkerGrid_cbo"); }
    // Commits an open editor by moving the focus away, as a click elsewhere does.
    void leaveEditor() { child<QPushButton>("MarkerBottom_cmdHelp")->setFocus(); }

    // Selecting the cell's existing text first makes the typed text replace it; moving the focus
    // then commits it.
    void typeIntoCell(int row, int col, const QString& text) {
        clickCell(row, col);
        editor()->selectAll();
        QTest::keyClicks(editor(), text);
        leaveEditor();
    }

    // Each click deletes one row, and the loop runs until the grid reports no data rows.
    void deleteEveryRow() {
        while (grid().dataRowCount() > 0)
            click("MarkerGrid_cmdDel");
    }
};

// Grid row 0 holds the captions and row 2 the first data row, so a new model's one marker is
// current at row 2 with its string cell highlighted.
TEST_F(MarkerPageTest, NewModelArrivesWithOneBlankRecordRowCurrentAndHighlighted) {
    EXPECT_EQ(window.currentPage(), frmNewF30::MarkerPageNo);
    EXPECT_EQ(rows(), (Rows{{"1", "Record", ""}}));
    EXPECT_EQ(grid().currentRow(), 2);
    EXPECT_EQ(control().cellBackground(2, 2), PropertyGrid::Highlight);
    EXPECT_TRUE(markerBox()->isVisible());
    EXPECT_EQ(markerBox()->text(), "");
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(MarkerPageTest, GridHasThreeCaptionedColumnsSizedFromTheGridWidth) {
    EXPECT_EQ(control().cols(), 3);
    EXPECT_EQ(control().cellText(0, 0), "Marker No");
    EXPECT_EQ(control().cellText(0, 1), "Type");
    EXPECT_EQ(control().cellText(0, 2), "Marker String");
    EXPECT_EQ(control().columnWidth(0), control().columnWidth(1));
    // The string column is about 7.5 times as wide as the first, allowing a difference of up to 8.
    EXPECT_NEAR(control().columnWidth(2), 7.5 * control().columnWidth(0), 8);
    EXPECT_TRUE(control().isLeftAligned(2, 2));
}

TEST_F(MarkerPageTest, LegendShowsTheMarkerStringCharactersInOrder) {
    const Texts expected = {"Marker String Characters",
                            "_",
                            "Matches space",
                            "?",
                            "Matches non space",
                            "@",
                            "Matches alpha A-Z,a-z",
                            "#",
                            "Matches digits 0-9",
                            "Space",
                            "Matches any char",
                            "Other",
                            "Matches same character",
                            "Marker Strings",
                            "<NEW PAGE>",
                            "Matches a page break char",
                            "<NEW LINE>",
                            "Matches a blank line"};
    Texts shown;
    // The legend is 18 plain-text labels numbered 0 to 17; labels 0 and 13 are bold titles, and
    // label 1, the first symbol, is blue.
    for (int i = 0; i < 18; ++i) {
        auto* label =
            child<QLabel>(QStringLiteral("MarkerBottom_Label2(%1)").arg(i).toUtf8().constData());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        shown.push_back(fromQString(label->text()));
    }
    EXPECT_EQ(shown, expected);
    for (int title : {0, 13})
        EXPECT_TRUE(
            child<QLabel>(QStringLiteral("MarkerBottom_Label2(%1)").arg(title).toUtf8().constData())
                ->font()
                .bold())
            << title;
    EXPECT_EQ(child<QLabel>("MarkerBottom_Label2(1)")->palette().color(QPalette::WindowText),
              QColor(Qt::blue));
}

TEST_F(MarkerPageTest, NewNumbersOneAboveTheLargestAndTypesOnlyMarkerOneAsRecord) {
    // With marker 3 in the grid, New numbers the next row 4 and types it Header, because only
    // marker 1 is Record.
    typeIntoCell(2, 0, "3");
    click("MarkerGrid_cmdNew");
    EXPECT_EQ(rows().back(), (Texts{"4", "Header", ""}));
    EXPECT_EQ(grid().currentRow(), 3);

    // Deleting the largest number frees it again; gaps below it stay.
    click("MarkerGrid_cmdDel");
    click("MarkerGrid_cmdNew");
    EXPECT_EQ(rows(), (Rows{{"3", "Record", ""}, {"4", "Header", ""}}));

    // With no rows left, New starts again at 1 and, being marker 1, types it Record.
    deleteEveryRow();
    EXPECT_FALSE(grid().hasCurrentRow());
    click("MarkerGrid_cmdNew");
    EXPECT_EQ(rows(), (Rows{{"1", "Record", ""}}));
}

TEST_F(MarkerPageTest, NewMarkerTakesTheTextWithoutTrailingSpaces) {
    // The new row is numbered 2, one above the blank marker 1, and its string shows in the box as
    // it becomes current.
    page().NewMarker("Page ###   ");
    EXPECT_EQ(rows().back(), (Texts{"2", "Header", "Page ###"}));
    EXPECT_EQ(markerBox()->text(), "Page ###");
}

TEST_F(MarkerPageTest, CopyDuplicatesNumberTypeAndString) {
    markerBox()->setText("Page ###");
    // The box text is already in row 2's cell, so Copy gives two equal rows and makes the copy
    // current at row 3.
    click("MarkerGrid_cmdCopy");
    EXPECT_EQ(rows(), (Rows{{"1", "Record", "Page ###"}, {"1", "Record", "Page ###"}}));
    EXPECT_EQ(grid().currentRow(), 3);
}

TEST_F(MarkerPageTest, MarkerNumberIsCheckedWhenItsEditorCommits) {
    struct Case {
        const char* typed;
        const char* stored;
        bool refused;
    };
    // The cases run in order on the same cell: " 12 " is trimmed and stored, and each refused
    // entry after it leaves 12 in place and shows InvalidValue once.
    for (const Case& c : {Case{" 12 ", "12", false}, Case{"0", "12", true}, Case{"abc", "12", true},
                          Case{"40000", "12", true}}) {
        platform.messages.clear();
        typeIntoCell(2, 0, c.typed);
        EXPECT_EQ(control().cellText(2, 0), c.stored) << c.typed;
        EXPECT_EQ(platform.messages, c.refused ? std::vector<RecordedMessage>{InvalidValue}
                                               : std::vector<RecordedMessage>{})
            << c.typed;
    }
}

TEST_F(MarkerPageTest, TypeListPicksAChoiceByItsFirstLetter) {
    clickCell(2, 1);
    ASSERT_TRUE(list()->isVisible());
    EXPECT_EQ(list()->count(), 3);
    list()->lineEdit()->selectAll();
    // A typed letter picks the choice it starts with; text matching no choice, such as x, keeps
    // the current one.
    QTest::keyClicks(list(), "h");
    EXPECT_EQ(control().cellText(2, 1), "Header");
    list()->setEditText("x");
    EXPECT_EQ(list()->currentText(), "Header");
    EXPECT_EQ(control().cellText(2, 1), "Header");
    list()->setEditText("footer");
    EXPECT_EQ(control().cellText(2, 1), "Footer");
}

TEST_F(MarkerPageTest, MarkerStringBoxAndCellMirrorEachOther) {
    // Typing under the ruler writes the current row's cell.
    markerBox()->setFocus();
    QTest::keyClicks(markerBox(), "Page");
    EXPECT_EQ(control().cellText(2, 2), "Page");

    // Clicking the cell opens its editor; typing there shows in the box.
    clickCell(2, 2);
    ASSERT_TRUE(editor()->isVisible());
    EXPECT_EQ(editor()->text(), "Page");
    // Opening the editor selects its whole text, so the keys typed next replace Page instead of
    // appending to it.
    EXPECT_EQ(editor()->selectedText(), "Page");
    QTest::keyClicks(editor(), "Customer @");
    EXPECT_EQ(markerBox()->text(), "Customer @");
    leaveEditor();
    EXPECT_EQ(control().cellText(2, 2), "Customer @");

    // Another row brings its own string into the box.
    page().NewMarker("Total");
    EXPECT_EQ(markerBox()->text(), "Total");
    clickCell(2, 0);
    EXPECT_EQ(markerBox()->text(), "Customer @");
}

TEST_F(MarkerPageTest, SelectingARowSetsTheActiveMarkerNumberButNotItsString) {
    testMarker(PageMarker);
    page().NewMarker("Customer");
    EXPECT_EQ(controller.ActiveMarker().Section, 2);
    EXPECT_EQ(controller.ActiveMarker().Str, PageMarker);
    EXPECT_TRUE(yellow(2));
    EXPECT_FALSE(yellow(3));
}

TEST_F(MarkerPageTest, DoubleClickedLineBecomesTheMarkerStringWithoutTrailingBlanks) {
    doubleClick(*lineBox(3), {10, 5});
    EXPECT_EQ(markerBox()->text(), "Page 001");
    EXPECT_TRUE(markerBox()->hasFocus());
    EXPECT_EQ(control().cellText(2, 2), "Page 001");
    EXPECT_EQ(grid().dataRowCount(), 1);
}

TEST_F(MarkerPageTest, DoubleClickWithoutCurrentRowChangesNothing) {
    page().NewMarker("Total");
    control().setCursor(0, 0);
    grid().handleClick(); // a caption click leaves no current row
    ASSERT_FALSE(grid().hasCurrentRow());
    const Rows before = rows();

    // With no current row the double click has nowhere to write, so the box stays empty and the
    // rows are unchanged.
    doubleClick(*lineBox(3), {10, 5});

    EXPECT_EQ(markerBox()->text(), "");
    EXPECT_EQ(rows(), before);
}

TEST_F(MarkerPageTest, TestMarkerPaintsMatchesAndScrollsToTheFirstWithTwoLinesAbove) {
    testMarker(PageMarker);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(child<QScrollBar>("FileSel_vscr")->value(), 1);
    EXPECT_EQ(controller.ActiveMarker().Str, PageMarker);
    std::vector<bool> expected(18, false);
    expected[2] = expected[6] = true; // lines 3 and 7
    EXPECT_EQ(yellowRows(), expected);
    EXPECT_EQ(label(0), "2"); // line numbers on the marker page
}

TEST_F(MarkerPageTest, TestWithEmptyStringPaintsEveryLineAndSaysNothing) {
    // An empty marker string matches every line, so all ten report lines, rows 0 to 9, are painted
    // and no message appears.
    testMarker("");
    EXPECT_TRUE(platform.messages.empty());
    for (int row = 0; row < 10; ++row)
        EXPECT_TRUE(yellow(row)) << row;
}

TEST_F(MarkerPageTest, TestWithoutMatchesSaysSoAndLeavesTheView) {
    testMarker(PageMarker);

    // A string with no match keeps the scroll position from the earlier test but clears its
    // painting.
    testMarker("Invoice #");

    EXPECT_EQ(platform.messages, std::vector<RecordedMessage>{NoMatches});
    EXPECT_EQ(child<QScrollBar>("FileSel_vscr")->value(), 1);
    EXPECT_EQ(yellowRows(), std::vector<bool>(18, false));
}

TEST_F(MarkerPageTest, MarkerStringTheMatcherRefusesIsReportedAndChangesNothing) {
    testMarker(PageMarker);
    const std::vector<bool> painted = yellowRows();
    // 256 '#' characters, one more than the 255 significant characters the matcher accepts.
    const std::string tooLong(256, '#');

    testMarker(tooLong);

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0],
              (RecordedMessage{"The marker string has more than 255 significant characters.",
                               "Ambrel", MessageButtons::Ok}));
    EXPECT_EQ(controller.ActiveMarker().Str, PageMarker);
    EXPECT_EQ(yellowRows(), painted);
    EXPECT_EQ(child<QScrollBar>("FileSel_vscr")->value(), 1);
    // The string itself is kept where the user typed it, not cut short.
    EXPECT_EQ(control().cellText(2, 2), tooLong);

    // 255 significant characters, spread with blanks, are still accepted.
    std::string longest;
    // 510 characters of which 255 are '#'; the blanks between them are not counted, so this string
    // is accepted and only reports no matches.
    for (int i = 0; i < 255; ++i)
        longest += "# ";
    platform.messages.clear();
    testMarker(longest);
    EXPECT_EQ(platform.messages, std::vector<RecordedMessage>{NoMatches});
    EXPECT_EQ(controller.ActiveMarker().Str, longest);
}

TEST_F(MarkerPageTest, StoreReplacesTheModelMarkersInGridOrder) {
    // The model already holds a marker, so a MarkerCount of 2 shows that storing replaces the
    // model's markers instead of adding to them.
    controller.model().AddMarker(AmModelMarker{});
    markerBox()->setText(PageMarker);
    page().NewMarker("Customer @####");
    // Row 3's type is changed to Footer through the type list, then Order(0) is clicked with row 3
    // current, and the model below stores marker 2 first.
    clickCell(3, 1);
    list()->lineEdit()->selectAll();
    QTest::keyClicks(list(), "F");
    click("MarkerGrid_cmdOrder(0)");

    page().StoreMarkers();

    const AmModel& model = controller.model();
    // Types are stored in the model as their first letter, F and R.
    ASSERT_EQ(model.MarkerCount, 2);
    EXPECT_EQ(model.Markers(0)->Section, 2);
    EXPECT_EQ(model.Markers(0)->Typ, "F");
    EXPECT_EQ(model.Markers(0)->Str, "Customer @####");
    EXPECT_EQ(model.Markers(1)->Section, 1);
    EXPECT_EQ(model.Markers(1)->Typ, "R");
    EXPECT_EQ(model.Markers(1)->Str, PageMarker);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(MarkerPageTest, LeavingWithEveryRowDeletedAddsTheBlankMarkerAndSaysSo) {
    testMarker(PageMarker);
    deleteEveryRow();

    // Leaving for the field page with no rows adds marker 1 as a blank Record, reports it, and
    // makes the blank string the active marker.
    click("MarkerBottom_cmdFields");

    const RecordedMessage blankAdded{"A model needs at least one marker, a blank marker has been "
                                     "added. This marker will match every line.",
                                     "Ambrel", MessageButtons::Ok};
    EXPECT_EQ(platform.messages, std::vector<RecordedMessage>{blankAdded});
    const AmModel& model = controller.model();
    ASSERT_EQ(model.MarkerCount, 1);
    EXPECT_EQ(model.Markers(0)->Section, 1);
    EXPECT_EQ(model.Markers(0)->Typ, "R");
    EXPECT_EQ(model.Markers(0)->Str, "");
    EXPECT_EQ(controller.ActiveMarker().Str, "");
    EXPECT_EQ(window.currentPage(), frmNewF30::FieldPageNo);
    EXPECT_EQ(label(0), "0");
}

TEST_F(MarkerPageTest, OkStoresTheMarkersAndEndsWithSave) {
    markerBox()->setText(PageMarker);
    // OK stores the grid into the model, sets NextForm to FixedSave and hides the window.
    click("MarkerBottom_cmdSave");
    EXPECT_EQ(controller.NextForm, "FixedSave");
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(controller.model().MarkerCount, 1);
    EXPECT_EQ(controller.model().Markers(0)->Str, PageMarker);
}

} // namespace
} // namespace ambrel::testing
